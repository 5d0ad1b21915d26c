// The three translation tables of the keyboard layer: control keys, DOS
// scan codes of extended keys, and key codes.  Plain data; keyboard.cc walks
// them.
#pragma once
#include <cstdint>

struct control_key_entry {
    char result;   // command character, or 9 / 13 themselves
    bool bell;     // unassigned: ring the bell first
    bool command;  // sets the input mode to command
};
// Indexed by the raw value 1..26, Ctrl-A to Ctrl-Z (entry 0 unused).
constexpr int control_key_rows = 27;
extern const control_key_entry control_key_table[control_key_rows];

struct scan_code_entry {
    uint8_t scan;   // second byte of an extended key
    int16_t value;  // key code, or a plain character for Alt keys
};
constexpr int scan_code_rows = 72;
extern const scan_code_entry scan_code_table[scan_code_rows];

struct key_code_entry {
    int16_t code;
    char plain;         // result in insert or overwrite mode
    char after_escape;  // result in command mode
};
constexpr int key_code_rows = 35;
extern const key_code_entry key_code_table[key_code_rows];

// The table value of scan code s, or -1 when the table does not hold it.
int scan_code_value(int s);
// The row of key code k, or null.
const key_code_entry* key_code_find(int32_t k);
