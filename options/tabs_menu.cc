// The tabs menu: Input xlate, Output xlate and the tab width.
#include <cstdio>

#include "input/keyboard.h"
#include "options/menu_frame.h"
#include "options/options_menus.h"
#include "screen/line_input.h"
#include "screen/options_record.h"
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
    prompt_input(0, 0, "Tabstop: ", input_after_prompt, input_after_prompt, answer, sizeof answer);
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

constexpr keymap_row tabs_keys[] = {
    {'I', [](keymap_turn&) { options.input_xlate = !options.input_xlate; }, true},
    {'O', [](keymap_turn&) { options.output_xlate = !options.output_xlate; }, true},
    {'T', [](keymap_turn& t) { t.info = read_tabstop(); }, true},
};

}  // namespace

void tabs_menu() { menu_run(tabs_text, show_tabs_status, tabs_keys); }
