// The match menu: the characters that find and replace take for the start
// and the end of a line.
#include <cstdio>

#include "app/keyboard.h"
#include "options/menu_frame.h"
#include "options/options.h"
#include "options/options_menus.h"
#include "screen/status_line.h"

namespace {

const char match_text[] = "Start-of-line  End-of-line  Query : ";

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
    if (prompt_input(0, 0, prompt, -1, -1, answer, sizeof answer) > 0) *c = answer[0];
}

}  // namespace

void match_menu() {
    menu_open(match_text);
    show_match_status();
    for (;;) {
        int k = menu_read_key();
        if (k == 13) break;
        switch (k) {
            case 'S':
                read_match_character("Enter char to match start-of-line: ",
                                     &options.start_of_line_match);
                break;
            case 'E':
                read_match_character("Enter char to match end-of-line: ",
                                     &options.end_of_line_match);
                break;
            case 'Q': break;
            default: ring_bell(); break;
        }
        show_notice(match_text);
        show_match_status();
    }
    menu_close();
}
