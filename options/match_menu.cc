// The match menu: the characters that find and replace take for the start
// and the end of a line, and whether they tell upper from lower case (for
// the run: the options file keeps no such setting).
#include <cstdio>

#include "input/keyboard.h"
#include "options/menu_frame.h"
#include "options/options_menus.h"
#include "screen/line_input.h"
#include "screen/options_record.h"
#include "screen/status_line.h"

namespace {

const char match_text[] = "Start-of-line  End-of-line  Case  Query : ";

void show_match_status() {
    char status[128];
    std::snprintf(status, sizeof status, "%s %c %s %c %s", "> Find/Replace uses",
                  options.start_of_line_match, "to match Start-ofline, and",
                  options.end_of_line_match, "to match End-of-line");
    menu_show_info(match_text, status);
}

// The first character of a non-empty answer replaces *c.
void read_match_character(const char* prompt, char* c) {
    char answer[10];
    if (prompt_input(0, 0, prompt, input_after_prompt, input_after_prompt, answer, sizeof answer) >
        0)
        *c = answer[0];
}

// Nothing is ever refused.  Case switches Match case and says which way it
// now stands until the next key; Query only shows the status again.
void switch_match_case(keymap_turn& t) {
    run_settings.match_case = !run_settings.match_case;
    t.info =
        run_settings.match_case ? "> Find/Replace matches case" : "> Find/Replace ignores case";
}
constexpr keymap_row match_keys[] = {
    {'S',
     [](keymap_turn&) {
         read_match_character("Enter char to match start-of-line: ", &options.start_of_line_match);
     },
     true},
    {'E',
     [](keymap_turn&) {
         read_match_character("Enter char to match end-of-line: ", &options.end_of_line_match);
     },
     true},
    {'C', switch_match_case, true},
    {'Q', nullptr, true},
};

}  // namespace

void match_menu() { menu_run(match_text, show_match_status, match_keys); }
