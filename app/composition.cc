// The composition root: the only file that knows every subsystem.  It puts
// the program together in three steps, in this order: the screen opened
// (open_screen), every subsystem's globals given their initial values and
// every hook installed (init_globals), and the start of the program itself
// (start_program).  Tests run many programs in one process, so every reset
// of every subsystem is said here, once.  The platform's grid belongs to the
// backend's start and stop.
#include "app/composition.h"

#include <cstdio>

#include "app/command_table.h"
#include "app/dispatch.h"
#include "app/help_text.h"
#include "app/memory_notices.h"
#include "app/status_figures.h"
#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "blocks/select.h"
#include "edit/buffers.h"
#include "edit/edit_globals.h"
#include "files/file_messages.h"
#include "files/file_selector.h"
#include "files/file_view.h"
#include "files/quit.h"
#include "files/recovery.h"
#include "files/recovery_copies.h"
#include "input/input_mode.h"
#include "input/key_tables.h"
#include "input/keyboard.h"
#include "macros/macro.h"
#include "options/options.h"
#include "platform/platform.h"
#include "screen/damage.h"
#include "screen/painter.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "search/find.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"
#include "undo/undo.h"

namespace {

// A motion during marking runs its command routine once, as the command
// table gives it, with a count of 1.
void run_marking_motion(char key) { command_table[command_number(key)].routine({.key = key}); }

// A display that cannot hold the screen: say so, wait for a key, give the
// display back and end with status 0.  The text goes into the grid; a
// terminal that was refused shows no grid, so it gets the text as plain
// lines too.
[[noreturn]] void refuse_display(int fit, bool on_terminal) {
    const char* text = fit == video_too_small ? display_too_small_text : display_too_large_text;
    const char* ask = "press any key to exit";
    term_print(0, 0, cursor_stays, text);
    term_print(0, 2, cursor_stays, ask);
    if (on_terminal) {
        std::printf("%s\n\n%s\n", text, ask);
        std::fflush(stdout);
    }
    video_flush();
    keyboard_read_byte();
    term_end();
    process_exit(0);
}

}  // namespace

int open_screen() {
    // A run that ended without closing its windows leaves saved cells
    // behind; they belong to no screen now.
    window_init_globals();
    terminal_init_globals();
    return term_init();
}

void init_globals() {
    // Floor by floor, lowest first.
    text_init_globals();
    file_list_init_globals();
    text_file_init_globals();
    input_mode_init_globals();
    keyboard_init_globals();
    macro_keys_init_globals();
    view_init_globals();
    damage_init_globals();
    status_line_init_globals();  // its geometry follows the screen open_screen opened
    prompts_init_globals();
    resize_init_globals();
    options_set_defaults();
    undo_init_globals();
    edit_init_globals();
    buffers_init_globals();
    file_view_init_globals();
    quit_init_globals();
    recovery_init_globals();
    selector_init_globals();
    recovery_copies_init_globals();
    line_block_init_globals();
    column_block_init_globals();
    find_init_globals();
    macros_init_globals();
    dispatch_init_globals();
    // The followers and hooks through which lower floors reach higher ones.
    commit_follower_top = &view.top_line;
    commit_follower_bottom = &view.bottom_line;
    line_watch[0] = &saved_column_area.first_line;
    line_watch[1] = &saved_column_area.last_line;
    marking_motion = run_marking_motion;
    bound_keys = command_key_tables();
    help_panel_lines = help_text_lines();
    reading_progress = show_reading_progress;
    input_reports = {show_message, macro_playback_ended, paint_text_rows};
    status_figures_now = status_figures_count;
    load_options();
}

void start_program(int fit, bool on_terminal) {
    int screen_fit = open_screen();
    if (fit == video_fits) fit = screen_fit;
    if (fit != video_fits) refuse_display(fit, on_terminal);
    init_globals();
    damage.first_screen_pending = 1;  // until the first screen is complete
    // These touch the process and the disk, so no test that only resets
    // gets them.
    memory_notices_install();
    screen_resize_install();
    recovery_install();
    reserve_allocate();
    // The empty screen with its rule line.
    term_clear_below(0);
    term_apply_colours();
    view.cursor_row = first_text_row;
    draw_rule(1);
    term_move(0, first_text_row);
}
