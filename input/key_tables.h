// The three translation tables of the keyboard layer: control keys, DOS
// scan codes of extended keys, and key codes.  Plain data; keyboard.cc walks
// them.  The scan codes are the keyboard's own; the control keys and key
// codes are bound to commands by the command table's rows, which the
// program hands over as bound_keys when it is put together.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "input/keys.h"

struct control_key_entry {
    char result;   // command character, or 9 / 13 themselves
    bool bell;     // unassigned: ring the bell first
    bool command;  // sets the input mode to command
};
// Indexed by the raw value 1..26, Ctrl-A to Ctrl-Z (entry 0 unused).
constexpr int control_key_rows = 27;
// A control key that no command is bound to: TAB and ENTER stay themselves,
// any other rings the bell and gives Insert in command mode.
constexpr control_key_entry unbound_control_key(int k) {
    if (k == key_tab || k == key_enter) return {static_cast<char>(k), false, false};
    return {'I', true, true};
}

struct scan_code_entry {
    uint8_t scan;   // second byte of an extended key
    int16_t value;  // key code, or a plain character for Alt keys
};
constexpr int scan_code_rows = 72;
extern const std::array<scan_code_entry, scan_code_rows> scan_code_table;

struct key_code_entry {
    int16_t code;
    char plain;         // result in insert or overwrite mode
    char after_escape;  // result in command mode
};

// The key codes from DEL to the last one, each at its code's place less
// key_code_first; a place whose code is 0 holds no key.
constexpr int key_code_first = key_rubout;
constexpr int key_code_places = key_commit_line - key_code_first + 1;

// The control keys (control_key_rows rows) and the key codes (key_code_places,
// as above) that reach commands.  With none set, every key is unbound.
struct key_tables {
    std::span<const control_key_entry> control_keys;
    std::span<const key_code_entry> key_codes;
};
extern key_tables bound_keys;

// The table value of scan code s, or -1 when the table does not hold it.
int scan_code_value(int s);
// What control key k (1..26) gives.
control_key_entry control_key_find(int32_t k);
// The row of key code k, or null.
const key_code_entry* key_code_find(int32_t k);
