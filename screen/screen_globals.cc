// Globals of the screen subsystem and their resets: the window table, the
// terminal layer's size and view, the text view and its damage mark, the
// status line, the prompt stack, the options record (reset by
// options_set_defaults) and what a resize draws again.
#include <cstdlib>
#include <cstring>

#include "screen/damage.h"
#include "screen/options_record.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"

cell_window window_table[window_slots] = {};

int screen_columns = 0;
int screen_rows = 0;
terminal_state terminal;

view_state view = {};
int indicator_view_at_start = indicator_start_value;
damage_state damage;

status_line_state status_line;

pointer_stack prompt_stack = {};
char rule_character = default_rule_character;

options_record options;
run_settings_state run_settings;

screen_layer* top_screen_layer = nullptr;
shown_box box_on_show = {};

void window_init_globals() {
    for (cell_window& win : window_table) {
        std::free(win.saved_cells);
        win = cell_window{};
    }
}

void terminal_init_globals() {
    screen_columns = 0;
    screen_rows = 0;
    terminal = {};
}

void view_init_globals() {
    view = {};
    indicator_view_at_start = indicator_start_value;
}

void status_line_init_globals() {
    status_line = {};
    // The geometry follows the screen the terminal layer opened.
    compute_status_geometry();
}

void prompts_init_globals() {
    pointer_stack_setup(&prompt_stack, prompt_stack_capacity);
    rule_character = default_rule_character;
}

void resize_init_globals() {
    top_screen_layer = nullptr;
    box_on_show = {};
}
