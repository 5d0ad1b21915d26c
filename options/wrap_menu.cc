// The wrap menu: automatic wrap on or off, the margins, Right Justify.
#include <cstdio>

#include "edit/wrap.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "options/menu_frame.h"
#include "options/options_menus.h"
#include "screen/line_input.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "screen/terminal.h"

namespace {

const char wrap_text[] = "Enable  Disable  Left  Right  Justify : ";

void show_wrap_status() {
    char status[128];
    std::snprintf(status, sizeof status, "%s, %s, %s %d, %s %d",
                  options.text_wrapping ? "Text wrapping ON" : "Text wrapping OFF",
                  options.right_justify ? "Right Justify ON" : "Right Justify OFF",
                  "Left margin:", options.left_margin, "Right margin:", options.right_margin);
    menu_show_info(wrap_text, status);
}

// The right margin may not pass the screen's right edge either.
bool margins_valid() {
    return margins_usable(options.left_margin, options.right_margin) &&
           options.right_margin <= screen_columns;
}

// Reads one margin after the prompt, whose length is the input column.
// Returns the refusal to show, or null when the margins are valid.
const char* read_margin(const char* prompt, int input_column, int32_t* margin,
                        const char* refusal) {
    char answer[10];
    if (prompt_input(0, 0, prompt, input_column, 0, answer, sizeof answer) == 0) return nullptr;
    const int32_t left = options.left_margin;
    const int32_t right = options.right_margin;
    int32_t value = 0;
    number_reading reading = read_decimal(answer, &value);
    if (reading == number_read) *margin = value;
    if (reading != number_out_of_range && margins_valid()) return nullptr;
    options.left_margin = left;
    options.right_margin = right;
    return refusal;
}

// Insert mode, then the forced wrap of the paragraph at the cursor.
void wrap_now() {
    input_modes.text_entry_mode = mode_insert;
    input_modes.input_mode = mode_insert;
    auto_wrap(1);
}

void enable_wrapping(keymap_turn&) {
    options.text_wrapping = 1;
    options.auto_indent = 0;
    wrap_now();
}
void read_right_margin(keymap_turn& t) {
    t.info = read_margin("Right Margin: ", 14, &options.right_margin, "Invalid right margin");
}
void read_left_margin(keymap_turn& t) {
    t.info = read_margin("Left Margin: ", 13, &options.left_margin, "Invalid left margin");
    if (options.text_wrapping) wrap_now();
}
constexpr keymap_row wrap_keys[] = {
    {'E', enable_wrapping, true},
    {'D', [](keymap_turn&) { options.text_wrapping = 0; }, true},
    {'R', read_right_margin, true},
    {'L', read_left_margin, true},
    {'J', [](keymap_turn&) { options.right_justify = !options.right_justify; }, true},
};

}  // namespace

void wrap_menu() { menu_run(wrap_text, show_wrap_status, wrap_keys); }
