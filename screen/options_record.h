// The options record: tab handling, auto indent, wrap and margins, screen
// colours and the two match characters.  The record is also, byte for byte
// (little-endian), the content of the options file (options/options.h
// reads and writes it; the menus that change it are in options/).
#pragma once
#include <bit>
#include <cstdint>

#include "storage/text_file.h"

struct options_record {
    char version[3];  // '3', '5', 'g': from the product label
    char zero1;
    int32_t tabstop;        // tab width, 1..max_tabstop
    int32_t input_xlate;    // 0/1: expand tabs when reading and typing
    int32_t output_xlate;   // 0/1: compress blanks to tabs when writing
    int32_t auto_indent;    // 0/1
    int32_t text_wrapping;  // 0/1: automatic wrap while typing
    int32_t reserved1;
    int32_t left_margin;       // negative: keep each paragraph's indentation
    int32_t right_margin;      // above the left margin, at most max_right_margin
    int32_t right_justify;     // 0/1
    int16_t background;        // colour code of the colour table
    int16_t foreground;        // colour code, different from the background
    char start_of_line_match;  // '^'
    char end_of_line_match;    // '$'
    char zero2[2];
    int32_t reserved2;  // 1
};
static_assert(sizeof(options_record) == 52, "the options file holds 52 bytes");
static_assert(std::endian::native == std::endian::little,
              "the options file is the record's memory image, little-endian");

extern options_record options;

// Settings that hold for the run and are kept in no file.
struct run_settings_state {
    bool match_case = true;  // find and replace tell upper from lower case (the Match menu)
};
extern run_settings_state run_settings;

// Tab widths the tab routines can work with: a width beyond the longest line
// means nothing, and larger ones overflow the tab-stop arithmetic.
constexpr int32_t max_tabstop = 382;
// Wrapped and justified lines are as long as the right margin; a line holds
// at most 381 typed characters.
constexpr int32_t max_right_margin = 381;

// The record with every option at its built-in default.
options_record default_options();
// Gives every option its built-in default, the run's settings too.
void options_set_defaults();

// Whether a tab width, a margin pair, a colour pair or a match character is
// one the program can use (the menus accept exactly these values, apart from
// the screen-width limit on the right margin that only the menu applies).
bool tabstop_usable(int32_t tabstop);
bool margins_usable(int32_t left, int32_t right);
bool colours_usable(int foreground, int background);
bool match_character_usable(char c);
// Puts the built-in default in place of every value of the record that the
// program could not use; a record that the menus produced stays unchanged.
void options_make_usable(options_record* record);

// The Input xlate and Output xlate options with the Tabstop, as a read and
// a write of the storage layer take them.
tab_reading reading_tabs();
tab_writing writing_tabs();
