// The command line: which arguments are file names, the start line of
// "name -l N" and "+N name", the "-h"/"--help", "-b" and "--version" start
// options, "--clipboard" and "--no-clipboard", "-" for standard input, and
// "--utf8" and "--cp437", which give the files named that view, and the
// refusal of anything else that looks like an option.  The start options
// count only as the first argument (the clipboard and view options, which
// go with any other, are taken from anywhere and do not count); "--" ends the
// options, so that a file whose name starts with '-' can be named after it.
#pragma once
#include <cstdint>
#include <vector>

#include "files/file_view.h"
#include "platform/clipboard.h"

struct command_line {
    int32_t start_line = 1;     // 1-based line for the cursor in the first file
    bool show_help = false;     // "-h" or "--help": the help panel first
    bool browse = false;        // "-b": start in the file selector
    bool show_version = false;  // "--version": the product label on standard output
    clipboard_choice clipboard = clipboard_choice::automatic;  // the last clipboard option
    view_choice view = view_choice::by_content;                // the last of --utf8, --cp437
    const char* refused = nullptr;  // the argument that made the line unusable, or null
    const char* refusal = nullptr;  // why, for the message beside it
    // The program's name, then the names: what file_open_arguments takes.
    std::vector<char*> names;
    // The index in names of the "-" that stands for standard input, or 0.
    int standard_input_at = 0;
    // 1 + the number of names: 1 for no names.
    int argument_count() const { return static_cast<int>(names.size()); }
};

// Reads argc/argv.  An option Trel does not know, a start option that is
// not the first argument, a "-l" before any name or a second "-" sets
// `refused` and `refusal`.
command_line command_line_parse(int argc, char** argv);

// The start line of "-l N": N as a decimal integer, or 1 when it cannot be
// read or is below 1.
int32_t command_line_start_line(const char* text);

// The one-line usage, written to standard error with the refused argument.
extern const char command_line_usage[];
