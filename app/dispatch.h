// Command mode: the count prefix, the repetition of a command, Again, and
// the dispatcher's state that command routines read.
#pragma once
#include <cstdint>

#include "input/command_args.h"

struct command_entry;

constexpr int count_digits_size = 8;
// The repeat count that the count "*" stands for.  Find and Replace read
// repeat_star instead and run until the search comes back to its start.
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
    int32_t repeat_count = 0;          // runs of the current command; >= 1 in a routine
    int32_t repeat_index = 0;          // the current run, 1..repeat_count
    char command_key = 0;              // the command character as typed
    bool repeat_star = false;          // the current command's count is "*"
    remembered_command again_command;  // 'I' once until a repeatable command runs
    remembered_command last_command;
};
extern dispatch_state dispatcher;

// The command character of Again: the last repeatable command once more.
constexpr char again_key = 'a';
// Whether the running command was started by Again.
inline bool running_again() { return dispatcher.command_key == again_key; }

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
