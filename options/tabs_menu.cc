// The tabs menu: Input xlate, Output xlate and the tab width.
#include <cstdio>

#include "app/keyboard.h"
#include "options/menu_frame.h"
#include "options/options.h"
#include "options/options_menus.h"
#include "screen/status_line.h"

namespace {

const char tabs_text[] = "Input  Output  Tabstop : ";

void show_tabs_status() {
    char status[96];
    std::snprintf(status, sizeof status, "%s %s, %s %s, %s %d", "> Input xlate",
                  options.input_xlate ? "ON" : "OFF", "Output xlate",
                  options.output_xlate ? "ON" : "OFF", "Tabstop =", options.tabstop);
    menu_show_info(tabs_text, status);
}

// Reads a new tab width; an answer without a number keeps the old one.
// Returns the message to show when the width is refused, else null.
const char* read_tabstop() {
    static char refused[48];
    char answer[10];
    prompt_input(0, 0, "Tabstop: ", -1, -1, answer, sizeof answer);
    int32_t value = 0;
    number_reading reading = read_decimal(answer, &value);
    if (reading == no_number) return nullptr;
    if (reading == number_read && tabstop_usable(value)) {
        options.tabstop = value;
        return nullptr;
    }
    std::snprintf(refused, sizeof refused, "Invalid tabstop (1 to %d)", max_tabstop);
    return refused;
}

}  // namespace

void tabs_menu() {
    menu_open(tabs_text);
    show_tabs_status();
    for (;;) {
        int k = menu_read_key();
        if (k == 13) break;
        const char* refused = nullptr;
        switch (k) {
            case 'I': options.input_xlate = !options.input_xlate; break;
            case 'O': options.output_xlate = !options.output_xlate; break;
            case 'T': refused = read_tabstop(); break;
            default: ring_bell(); break;
        }
        show_notice(tabs_text);
        // A refusal stays visible until the next key.
        if (refused) menu_show_info(tabs_text, refused);
        else show_tabs_status();
    }
    menu_close();
}
