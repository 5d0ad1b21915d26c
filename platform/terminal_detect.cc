// Rules for the terminal's colours, background erase, synchronized output
// and keypad mode.
#include "platform/terminal_detect.h"

#include <cstring>

namespace {

bool contains(const char* text, const char* part) { return text && std::strstr(text, part); }

bool starts_with(const char* text, const char* prefix) {
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Terminal families that draw the bright colours of SGR 90-97 and 100-107
// even where their terminfo entry claims only 8 colours.
const char* const sixteen_colour_names[] = {
    "xterm", "tmux",    "screen-256", "256color", "rxvt",    "kitty", "alacritty",
    "foot",  "wezterm", "konsole",    "gnome",    "vte",     "st-",   "iterm",
    "putty", "ghostty", "contour",    "mlterm",   "16color",
};

// Families known to fill erased cells with the current background.
const char* const erase_background_names[] = {
    "xterm", "tmux", "rxvt", "linux", "kitty", "alacritty", "foot", "wezterm", "konsole",
};

}  // namespace

bool terminal_is_linux_console(const char* term) {
    return starts_with(term, "linux") || starts_with(term, "con");
}

terminal_profile terminal_detect(const terminal_facts& facts) {
    terminal_profile p;
    bool linux_console = terminal_is_linux_console(facts.term);

    bool sixteen =
        facts.terminfo_colours >= 16 || facts.inside_tmux || (facts.colorterm && *facts.colorterm);
    for (const char* name : sixteen_colour_names) sixteen = sixteen || contains(facts.term, name);
    if (linux_console) sixteen = contains(facts.term, "16color");
    p.caps.sixteen_colours = sixteen;

    if (facts.terminfo_bce >= 0) {
        p.caps.erase_background = facts.terminfo_bce == 1;
    } else {
        bool bce = false;
        for (const char* name : erase_background_names) bce = bce || contains(facts.term, name);
        p.caps.erase_background = bce;
    }

    // Terminals that do not know DECSET 2026 ignore it; the Linux console is
    // left out all the same, as it has no use for it.
    p.caps.synchronized = !linux_console;
    // On the console the application keypad sends SS3 P..S, which are F1..F4 elsewhere.
    p.keypad_application = !linux_console;
    return p;
}
