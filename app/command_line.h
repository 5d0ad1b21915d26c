// The command line: which arguments are file names, the start line of
// "name -l N" and "+N name", the "-h"/"--help", "-b" and "--version" start
// options, and the refusal of anything else that looks like an option.
// The start options count only as the first argument; "--" ends the options,
// so that a file whose name starts with '-' can be named after it.
#pragma once
#include <cstdint>
#include <vector>

struct command_line {
    int32_t start_line;   // 1-based line for the cursor in the first file; 1 by default
    bool show_help;       // "-h" or "--help": the help panel first
    bool browse;          // "-b": start in the file selector
    bool show_version;    // "--version": the product label on standard output
    const char* refused;  // the argument that made the line unusable, or null
    // The program's name, then the names: what file_open_arguments takes.
    std::vector<char*> names;
    // 1 + the number of names: 1 for no names.
    int argument_count() const { return static_cast<int>(names.size()); }
};

// Reads argc/argv.  An option Trel does not know, a start option that is
// not the first argument, or a "-l" before any name sets `refused`.
command_line command_line_parse(int argc, char** argv);

// The start line of "-l N": N as a decimal integer, or 1 when it cannot be
// read or is below 1.
int32_t command_line_start_line(const char* text);

// The one-line usage, written to standard error with the refused argument.
extern const char command_line_usage[];
