// Reading the command line into a command_line record.
#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

int32_t command_line_start_line(const char* text) {
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(text, &end, 10);
    if (end == text || n < 1) return 1;
    // Far beyond any file: the cursor goes to the last line anyway.
    if (errno == ERANGE || n > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(n);
}

command_line command_line_parse(int argc, char** argv) {
    command_line c = {argc < 1 ? 1 : argc, 1, false, false};
    if (argc < 2) return c;
    const char* first = argv[1];
    if (std::strcmp(first, "-h") == 0 || std::strcmp(first, "--help") == 0) {
        c.show_help = true;
        c.argument_count = 1;
    } else if (std::strcmp(first, "-b") == 0) {
        c.browse = true;
        c.argument_count = 1;
    } else if (argc == 4 && std::strcmp(argv[2], "-l") == 0) {
        c.start_line = command_line_start_line(argv[3]);
        c.argument_count = 2;
    }
    return c;
}
