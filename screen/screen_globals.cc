// Globals of the screen subsystem and their resets: the window table and
// the start-up texts, the terminal layer's size and view, the text view, the
// status line and the prompt stack.
#include <cstdlib>
#include <cstring>

#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"

cell_window window_table[window_slots] = {};
char product_label[64] = "";
char options_file_name[32] = "";
char options_saved_message[128] = "";
char options_not_saved_message[128] = "";

int screen_columns = 0;
int screen_rows = 0;
int pad_width = 512;
int view_left = 0;
int view_right = -1;
int view_width = 0;
int scrolling_enabled = 1;
char tab_display_character = '?';
int terminal_window = -1;
int saved_border_colour = 0;
view_columns saved_view_columns = {};

view_state view = {};
int indicator_view_at_start = 1;

char message_text[message_width + 1] = " ";
int message_pending = 1;
int shown_mode = 99;
int mode_column = 0;
int name_width = 0;
int message_column = 0;
char current_file_name[current_file_name_size] = "";

pointer_stack prompt_stack = {};
char rule_character = '-';

void window_init_globals() {
    for (cell_window& win : window_table) {
        std::free(win.saved_cells);
        win = cell_window{};
    }
    product_label[0] = '\0';
    options_file_name[0] = '\0';
    options_saved_message[0] = '\0';
    options_not_saved_message[0] = '\0';
}

void terminal_init_globals() {
    screen_columns = 0;
    screen_rows = 0;
    pad_width = 512;
    view_width = 0;
    view_left = 0;
    view_right = -1;
    scrolling_enabled = 1;
    tab_display_character = '?';
    terminal_window = -1;
    saved_border_colour = 0;
    saved_view_columns = {};
}

void view_init_globals() {
    view = {};
    indicator_view_at_start = 1;
    commit_follower_top = &view.top_line;
    commit_follower_bottom = &view.bottom_line;
}

void status_line_init_globals() {
    std::strcpy(message_text, " ");
    message_pending = 1;
    shown_mode = 99;
    current_file_name[0] = '\0';
    // The geometry follows the screen the terminal layer opened.
    compute_status_geometry();
}

void prompts_init_globals() {
    pointer_stack_setup(&prompt_stack, prompt_stack_capacity);
    rule_character = '-';
}
