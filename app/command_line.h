// The command line: which arguments are file names, the start line of
// "name -l N", and the "-h"/"--help" and "-b" start options.  Only the first
// argument is examined for an option.
#pragma once
#include <cstdint>

struct command_line {
    int argument_count;  // argc as start-up uses it: 1 for no names
    int32_t start_line;  // 1-based line for the cursor; 1 unless "name -l N"
    bool show_help;      // "-h" or "--help": the help panel first
    bool browse;         // "-b": start in the file selector
};

// Reads argc/argv; never fails (unreadable start lines become 1).
command_line command_line_parse(int argc, char** argv);

// The start line of "-l N": N as a decimal integer, or 1 when it cannot be
// read or is below 1.
int32_t command_line_start_line(const char* text);
