// Command mode: the count prefix, the repetition of a command, Again, and
// the dispatcher's state that command routines read.
#pragma once
#include <cstdint>

constexpr int count_digits_size = 8;
// The repeat count that the count "*" stands for.  Find and Replace read
// repeat_star instead and run until the search comes back to its start.
constexpr int32_t repeat_count_star = 32000;

// A command as the dispatcher remembers it.
struct remembered_command {
    char character;
    int number;  // index in the command table
    int32_t repeat_count;
    bool star = false;  // the count was "*"
};

extern char count_digits[count_digits_size + 1];
extern int count_digits_held;  // 0: no count prefix pending
extern int32_t repeat_count;   // runs of the current command; >= 1 in a routine
extern int32_t repeat_index;   // the current run, 1..repeat_count
extern char command_key;       // the command character as typed
extern bool repeat_star;       // the current command's count is "*"
extern remembered_command again_command;
extern remembered_command last_command;

// Runs the command of c (a key read in command mode) with its count prefix,
// then returns the input mode to the text entry mode.  A digit or '*'
// only extends the count prefix and keeps command mode.
void dispatch_command(char c);

// Records c as the last command run, as the dispatcher does after every
// command; tells the text store whether the cached line number holds.
void note_last_command(const remembered_command& c);

// Resets the dispatcher's state: no count, again and last command 'I' once.
void dispatch_init_globals();
