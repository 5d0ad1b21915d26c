// The command table: the 60 one-character commands, the names the help
// panel shows, their routines and their flags.  A command's number is its
// index in the table.  The dispatcher and Again read this one table.
#pragma once
#include <cstdint>

#include "input/command_args.h"

constexpr int command_count = 60;

// When a key reaches its command: whatever came before it, only typed
// plain, or only after ESC.
enum class key_context : uint8_t { any, plain, after_escape };
// A key that reaches a command: a control key (1..26), DEL, or a key code.
struct key_binding {
    int16_t key = 0;  // 0: none
    key_context when = key_context::any;
    constexpr key_binding() = default;
    constexpr key_binding(int k, key_context w = key_context::any)
        : key(static_cast<int16_t>(k)), when(w) {}
};
constexpr int keys_per_command = 3;

struct command_entry {
    char character;
    const char* name;                         // as the help panel shows it
    command_routine routine;                  // null: runs as nothing (not built yet, or Again)
    bool repeatable;                          // Again may replay it
    bool keeps_undo;                          // false: the undo queue is flushed after it
    key_binding keys[keys_per_command] = {};  // besides the command character after ESC
    bool until_stopped = false;  // under "*" it runs until its routine stops the repetition
};

extern const command_entry command_table[command_count];

// The number of a command character, or -1.
int command_number(char c);

struct key_tables;
// The control keys and key codes that the rows bind, as the keyboard reads them.
key_tables command_key_tables();
