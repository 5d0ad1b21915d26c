// Reading the command line into a command_line record.
#include "app/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

const char command_line_usage[] =
    "usage: trel [--clipboard | --no-clipboard] [--utf8 | --cp437] [-h | --help | -b | --version] "
    "[+N] [--] [file | - ...] | trel file -l N";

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

constexpr char not_an_option[] = "not an option here";

// Takes the clipboard and view options out of the arguments before "--";
// the last of each pair counts.
std::vector<char*> without_anywhere_options(int argc, char** argv, command_line* c) {
    std::vector<char*> rest;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        char* a = argv[i];
        if (!options_ended && same(a, "--clipboard")) {
            c->clipboard = clipboard_choice::on;
            continue;
        }
        if (!options_ended && same(a, "--no-clipboard")) {
            c->clipboard = clipboard_choice::off;
            continue;
        }
        if (!options_ended && same(a, "--utf8")) {
            c->view = view_choice::utf8;
            continue;
        }
        if (!options_ended && same(a, "--cp437")) {
            c->view = view_choice::cp437;
            continue;
        }
        options_ended = options_ended || same(a, "--");
        rest.push_back(a);
    }
    return rest;
}

void refuse(command_line* c, const char* argument, const char* why) {
    c->refused = argument;
    c->refusal = why;
}

// A name, or the "-" of standard input (which can be read once).
void add_name(command_line* c, char* a, bool options_ended) {
    if (!options_ended && same(a, "-")) {
        if (c->standard_input_at != 0) {
            refuse(c, a, "standard input is read only once");
            return;
        }
        c->standard_input_at = static_cast<int>(c->names.size());
    }
    c->names.push_back(a);
}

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
    command_line c;
    c.names.push_back(argc > 0 ? argv[0] : nullptr);
    std::vector<char*> args = without_anywhere_options(argc, argv, &c);
    size_t count = args.size();
    if (count == 0) return c;
    const char* first = args[0];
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
    if (count == 3 && same(args[1], "-l") && !looks_like_option(first)) {
        add_name(&c, args[0], false);
        c.start_line = command_line_start_line(args[2]);
        return c;
    }
    bool options_ended = false;
    for (char* a : args) {
        if (!options_ended) {
            if (same(a, "--")) {
                options_ended = true;
                continue;
            }
            if (same(a, "-l")) {
                // After names it ends their list; before any it has no name to apply to.
                if (c.names.size() == 1) refuse(&c, a, not_an_option);
                break;
            }
            if (is_plus_line(a) && c.names.size() == 1) {
                c.start_line = command_line_start_line(a + 1);
                continue;
            }
            if (looks_like_option(a)) {
                refuse(&c, a, not_an_option);
                break;
            }
        }
        add_name(&c, a, options_ended);
        if (c.refused != nullptr) break;
    }
    return c;
}
