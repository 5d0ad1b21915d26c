// Reading the command line into a command_line record.
#include "app/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

const char command_line_usage[] =
    "usage: trel [-h | --help | -b | --version] [+N] [--] [file ...] | trel file -l N";

namespace {

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// "+N": a plus sign and decimal digits only.
bool is_plus_line(const char* a) {
    if (a[0] != '+' || a[1] == '\0') return false;
    for (const char* p = a + 1; *p != '\0'; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    return true;
}

// Anything but "-" alone that starts with '-' is an option (the start
// options too, once past the first argument).
bool looks_like_option(const char* a) { return a[0] == '-' && a[1] != '\0'; }

}  // namespace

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
    command_line c = {1, false, false, false, nullptr, {}};
    c.names.push_back(argc > 0 ? argv[0] : nullptr);
    if (argc < 2) return c;
    const char* first = argv[1];
    if (same(first, "-h") || same(first, "--help")) {
        c.show_help = true;
        return c;
    }
    if (same(first, "-b")) {
        c.browse = true;
        return c;
    }
    if (same(first, "--version")) {
        c.show_version = true;
        return c;
    }
    // "name -l N", exactly: only name is opened, on line N.
    if (argc == 4 && same(argv[2], "-l") && !looks_like_option(first)) {
        c.names.push_back(argv[1]);
        c.start_line = command_line_start_line(argv[3]);
        return c;
    }
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        char* a = argv[i];
        if (!options_ended) {
            if (same(a, "--")) {
                options_ended = true;
                continue;
            }
            if (same(a, "-l")) {
                // After names it ends their list; before any it has no name to apply to.
                if (c.names.size() == 1) c.refused = a;
                break;
            }
            if (is_plus_line(a) && c.names.size() == 1) {
                c.start_line = command_line_start_line(a + 1);
                continue;
            }
            if (looks_like_option(a)) {
                c.refused = a;
                break;
            }
        }
        c.names.push_back(a);
    }
    return c;
}
