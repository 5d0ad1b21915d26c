// init_globals: gives every subsystem's globals their initial values, then
// reads the options file over the option defaults.  Tests run many programs
// in one process, so every reset function of every subsystem is called here.
//
// The window table and the terminal layer's size and view are not reset
// here: the screen initialisation (term_init) runs just before, starting from
// window_init_globals and terminal_init_globals, and sets them.  The
// platform's grid belongs to the backend's start and stop.
#include "app/composition.h"

#include "app/command_table.h"
#include "app/dispatch.h"
#include "app/status_figures.h"
#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "blocks/select.h"
#include "edit/buffers.h"
#include "edit/edit_globals.h"
#include "files/file_messages.h"
#include "files/file_selector.h"
#include "files/file_view.h"
#include "files/recovery_copies.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "macros/macro.h"
#include "options/options.h"
#include "screen/damage.h"
#include "screen/painter.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "search/find.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

// A motion during marking runs its command routine once, as the command
// table gives it.
void run_marking_motion(char key) { command_table[command_number(key)].routine(); }

}  // namespace

void init_globals() {
    text_init_globals();
    file_list_init_globals();
    text_file_init_globals();
    file_view_init_globals();
    recovery_copies_init_globals();
    selector_init_globals();
    input_mode_init_globals();
    dispatch_init_globals();
    keyboard_init_globals();
    macro_keys_init_globals();
    macros_init_globals();
    // The undo queue itself is set up later in start-up (init_undo).
    undo_init_globals();
    view_init_globals();
    damage_init_globals();
    edit_init_globals();
    buffers_init_globals();
    line_block_init_globals();
    column_block_init_globals();
    find_init_globals();
    status_line_init_globals();
    prompts_init_globals();
    resize_init_globals();
    options_set_defaults();
    // The hooks that lower floors call up through.
    marking_motion = run_marking_motion;
    reading_progress = show_reading_progress;
    input_reports = {show_message, macro_playback_ended, paint_text_rows};
    status_figures_now = status_figures_count;
    load_options();
}
