// Keyboard input: the raw key source (preset keys, macro playback and
// recording, the keyboard), translation of raw values into plain or command
// characters, Read_Char, and the two small key readers that prompts use.
#pragma once
#include <cstdint>

// Key codes (only inside the translation).
constexpr int key_down = 258, key_up = 259, key_left = 260, key_right = 261,
              key_home = 262, key_f1 = 265, key_f11 = 275, key_f12 = 276,
              key_delete = 330, key_insert = 331, key_page_down = 338,
              key_page_up = 339, key_keypad5 = 350, key_end = 360;

extern int32_t preset_keys[3];
extern int preset_keys_left;
extern int preset_key_index;

// Queues ESC q r (the "-b" start).
void queue_preset_keys(int32_t a, int32_t b, int32_t c);

int32_t read_raw_key();
int32_t translate_key(int32_t k);
int Read_Char();
void wait_for_enter();
// Rings the bell (silent on this display).
void ring_bell();
// Bells rung since the keyboard globals were reset; lets tests see refusals.
extern int bell_count;

int read_line_input(char* text, int limit, int column, int row, int clear, int keep);
int edit_line_input(char* text, int limit, int key, int* position, int* column, int* row);
int prompt_input(int column, int row, const char* prompt, int input_column, int input_row,
                 char* result, int limit);

void keyboard_init_globals();
