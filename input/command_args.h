// What the dispatcher gives a command routine: its count, this run's place
// in it, and how the command was reached.  A routine returns whether the
// repetition goes on; the dispatcher alone counts the runs.
#pragma once
#include <cstdint>

struct command_args {
    int32_t count = 1;    // runs asked for (the "*" count stands for a large one); >= 1
    int32_t index = 1;    // this run, 1..count
    bool star = false;    // the count was "*"
    char key = 0;         // the command character as typed (before Again and the plain variant)
    bool again = false;   // the command runs through Again
    char previous = 'I';  // the character of the command that ran before this one
};

enum class repetition : bool { stop, go_on };

using command_routine = repetition (*)(const command_args&);

// The routine of a row whose routine neither reads its arguments nor ends
// a repetition early.
template <void (*routine)()>
repetition each_run(const command_args&) {
    routine();
    return repetition::go_on;
}
