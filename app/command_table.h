// The command table: the 60 one-character commands, the names the help
// panel shows, their routines and their flags.  A command's number is its
// index in the table.  The dispatcher and Again read this one table.
#pragma once
#include <cstdint>

#include "input/command_args.h"

constexpr int command_count = 60;

struct command_entry {
    char character;
    const char* name;         // as the help panel shows it
    command_routine routine;  // null: runs as nothing (not built yet, or Again)
    bool repeatable;          // Again may replay it
    bool keeps_undo;          // false: the undo queue is flushed after it
};

extern const command_entry command_table[command_count];

// The number of a command character, or -1.
int command_number(char c);
