// The command table: the 60 one-character commands with their numbers, the
// names the help panel shows, their routines and their flags.  The
// dispatcher, Again and the help text all read this one table.
#pragma once
#include <cstdint>

constexpr int command_count = 60;

using command_routine = void (*)();

struct command_entry {
    char character;
    int number;               // index in the table; also stored in undo records
    const char* name;         // as the help panel shows it
    command_routine routine;  // null: runs as nothing (not built yet, or Again)
    bool repeatable;          // Again may replay it
    bool keeps_undo;          // false: the undo queue is flushed after it
};

extern const command_entry command_table[command_count];

// The 60 command characters in number order, then ESC and "MKPH" (the last
// motion key values, never dispatched), zero-terminated.
extern const char command_characters[];

// The number of a command character, or -1 (ESC and "MKPH" included).
int command_number(char c);
