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

// Runs a key loop over a working pair of colours that stays apart from the pair in options until
// it is applied. Each key handler changes the shared turn state and records which message is due;
// the loop then draws that message, so the handlers draw no result themselves. Leaving with Enter
// drops a working pair that was not applied, because it lives only in the loop's local state.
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
    // Prompt and answer share the 78 columns: the 28 characters of the background prompt leave a
    // limit of 50.
    int limit = colour_answer_room - static_cast<int>(std::strlen(prompt));
    // An empty answer is replaced by the current colour's own name, so the lookup below serves
    // both cases.
    if (prompt_input(0, 0, prompt, input_after_prompt, input_after_prompt, answer, limit) == 0)
        colour_name(*colour, answer);
    int found = colour_by_name(answer);
    // Returning before the assignment keeps the earlier colour when the name is unknown.
    if (found < 0) return false;
    *colour = found;
    return true;
}

// The menu's state: the working pair, and what the information row shows
// after a key.
struct colours_turn {
    colour_pair working;
    // Names the message for the loop's switch; a handler that leaves it alone gets the displayed
    // pair.
    enum { displayed, working_pair, palette, unrecognised, must_differ } shown = displayed;
};
colours_turn& state_of(keymap_turn& t) { return keymap_state<colours_turn>(t); }

void read_foreground(keymap_turn& t) {
    colours_turn& s = state_of(t);
    s.shown = read_colour("Enter new foreground (text) color: ", &s.working.foreground)
                  ? colours_turn::working_pair
                  : colours_turn::unrecognised;
}
void read_background(keymap_turn& t) {
    colours_turn& s = state_of(t);
    s.shown = read_colour("Enter new background color: ", &s.working.background)
                  ? colours_turn::working_pair
                  : colours_turn::unrecognised;
}
void apply_working_pair(keymap_turn& t) {
    colours_turn& s = state_of(t);
    // Equal colours would make text invisible, so the pair is refused before options changes; the
    // working pair stays as it is for another try.
    if (s.working.foreground == s.working.background) {
        s.shown = colours_turn::must_differ;
        return;
    }
    // Both colours are stored before the terminal call. shown is still displayed, so the loop then
    // reports the newly applied pair.
    options.foreground = static_cast<int16_t>(s.working.foreground);
    options.background = static_cast<int16_t>(s.working.background);
    term_apply_colours();
}
constexpr keymap_row colours_keys[] = {
    {'P', [](keymap_turn& t) { state_of(t).shown = colours_turn::palette; }, true},
    {'W', [](keymap_turn& t) { state_of(t).shown = colours_turn::working_pair; }, true},
    {'F', read_foreground, true},
    {'B', read_background, true},
    {'A', apply_working_pair, true},
    {'Q', nullptr, true},
};

}  // namespace

void colours_menu() {
    colours_turn state{{options.foreground, options.background}};
    // A reference, not a copy, so the pair drawn below includes what the handlers have just
    // changed.
    const colour_pair& working = state.working;
    menu_open(colours_text);
    show_displayed();
    for (;;) {
        int k = menu_read_key();
        if (k == key_enter) break;
        // Reset for each key, or a message from an earlier key, such as the palette, would come
        // back after Query or an unbound key.
        state.shown = colours_turn::displayed;
        keymap_turn turn{k, &state, false};
        if (keymap_apply(colours_keys, turn) == keymap_result::unbound) ring_bell();
        show_notice(colours_text);
        char line[96];
        switch (state.shown) {
        case colours_turn::displayed: show_displayed(); break;
        case colours_turn::working_pair: show_pair("Working", working); break;
        case colours_turn::palette:
            std::snprintf(line, sizeof line, "> %s", colour_names());
            menu_show_info(colours_text, line);
            break;
        case colours_turn::unrecognised:
            menu_show_info(colours_text, "Unrecognized color - must be on palette");
            break;
        case colours_turn::must_differ:
            menu_show_info(colours_text, "> Foreground and Background colors must be different");
            break;
        }
    }
    menu_close();
}
