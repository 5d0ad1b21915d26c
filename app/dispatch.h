// Command mode: the count prefix, the repetition of a command, Again, and
// the commands remembered for Again and for the command after them.
#pragma once
#include <cstdint>

#include "input/command_args.h"

struct command_entry;

constexpr int count_digits_size = 8;
// The repeat count that the count "*" stands for.  The rows that run until
// they stop themselves (Find and Replace) pass it, until the search comes
// back to its start.
constexpr int32_t repeat_count_star = 32000;
// Shown when the stop key (Ctrl-C) ends a repetition before its count.
constexpr char repeat_stopped[] = "Repeat stopped";

// A command as the dispatcher remembers it.
struct remembered_command {
    char character = 'I';
    int number = 0;  // index in the command table
    int32_t repeat_count = 1;
    bool star = false;  // the count was "*"
};

struct dispatch_state {
    char count_digits[count_digits_size + 1] = {};
    int count_digits_held = 0;         // 0: no count prefix pending
    remembered_command again_command;  // 'I' once until a repeatable command runs
    remembered_command last_command;
};
extern dispatch_state dispatcher;

// The command character of Again: the last repeatable command once more.
constexpr char again_key = 'a';

// Runs the command of c (a key read in command mode) with its count prefix,
// then returns the input mode to the text entry mode.  A digit or '*'
// only extends the count prefix and keeps command mode.
void dispatch_command(char c);

// Runs a command's routine args.count times, or until the routine stops the
// repetition, memory runs out or the stop key is pressed.
void run_command(const command_entry& entry, command_args args);

// Records c as the last command run, as the dispatcher does after every
// command; tells the text store whether the cached line number holds.
void note_last_command(const remembered_command& c);

// Resets the dispatcher's state: no count, again and last command 'I' once.
void dispatch_init_globals();
