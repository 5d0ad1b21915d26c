// Steps that the option menus share: opening and closing a menu on the
// prompt stack, reading a key, showing a text on the information row, the
// key loop of a settings menu, and reading a number from a line input.
#pragma once
#include <cstdint>
#include <span>

#include "input/keymap.h"

// Commits the line buffer and pushes the menu text onto the message line.
void menu_open(const char* menu);
// Restores the rows under the message line and pops the menu text.
void menu_close();
// The next key, upper-cased.
int menu_read_key();
// Shows info on the information row and puts the cursor back at the end of
// the menu text.
void menu_show_info(const char* menu, const char* info);
// Runs a settings menu until ENTER: show_status fills the information row
// at the start and after each key; every other key runs its row of keys
// (a key of none rings the bell), which may set a refusal to show in the
// status's place until the next key.
void menu_run(const char* menu, void (*show_status)(), std::span<const keymap_row> keys);

// Result of reading a decimal number the way "%d" does.
enum number_reading { no_number = 0, number_read = 1, number_out_of_range = 2 };
// Reads an optionally signed decimal number after optional blanks.
number_reading read_decimal(const char* text, int32_t* value);
