// The colours menu: a working pair of colours is chosen by name and then
// applied to the screen as the displayed pair.
#include <cstdio>
#include <cstring>

#include "input/keyboard.h"
#include "options/menu_frame.h"
#include "options/options_menus.h"
#include "screen/line_input.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "screen/terminal.h"

namespace {

const char colours_text[] = "Palette  Working  Foreground  Background  Apply  Query : ";
// The answer and its prompt fit on the message line of the narrowest screen.
constexpr int colour_answer_room = 78;

struct colour_pair {
    int foreground;
    int background;
};

void show_pair(const char* which, colour_pair pair) {
    char foreground[16];
    char background[16];
    colour_name(pair.foreground, foreground);
    colour_name(pair.background, background);
    char status[128];
    std::snprintf(status, sizeof status, "%s%s %s %s, %s %s", "> ", which, "foreground color is",
                  foreground, "background color is", background);
    menu_show_info(colours_text, status);
}

void show_displayed() { show_pair("Displayed", {options.foreground, options.background}); }

// Reads a colour name into *colour; an empty answer keeps it.  False when
// the name is not on the palette.
bool read_colour(const char* prompt, int* colour) {
    char answer[colour_answer_room];
    int limit = colour_answer_room - static_cast<int>(std::strlen(prompt));
    if (prompt_input(0, 0, prompt, input_after_prompt, input_after_prompt, answer, limit) == 0)
        colour_name(*colour, answer);
    int found = colour_by_name(answer);
    if (found < 0) return false;
    *colour = found;
    return true;
}

}  // namespace

void colours_menu() {
    colour_pair working = {options.foreground, options.background};
    menu_open(colours_text);
    show_displayed();
    for (;;) {
        int k = menu_read_key();
        if (k == key_enter) break;
        // What the information row shows after the key.
        enum { displayed, working_pair, palette, unrecognised, must_differ } shown = displayed;
        switch (k) {
        case 'P': shown = palette; break;
        case 'W': shown = working_pair; break;
        case 'F':
            shown = read_colour("Enter new foreground (text) color: ", &working.foreground)
                        ? working_pair
                        : unrecognised;
            break;
        case 'B':
            shown = read_colour("Enter new background color: ", &working.background) ? working_pair
                                                                                     : unrecognised;
            break;
        case 'A':
            if (working.foreground == working.background) {
                shown = must_differ;
                break;
            }
            options.foreground = static_cast<int16_t>(working.foreground);
            options.background = static_cast<int16_t>(working.background);
            term_apply_colours();
            break;
        case 'Q': break;
        default: ring_bell(); break;
        }
        show_notice(colours_text);
        char line[96];
        switch (shown) {
        case displayed: show_displayed(); break;
        case working_pair: show_pair("Working", working); break;
        case palette:
            std::snprintf(line, sizeof line, "> %s", colour_names());
            menu_show_info(colours_text, line);
            break;
        case unrecognised:
            menu_show_info(colours_text, "Unrecognized color - must be on palette");
            break;
        case must_differ:
            menu_show_info(colours_text, "> Foreground and Background colors must be different");
            break;
        }
    }
    menu_close();
}
