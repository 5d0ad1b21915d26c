// Executing a macro: the name, the playback copy, the repeat count and the
// undo group that makes the whole execution one undo step, and the end of
// the playback.
#include <cstring>

#include "input/input_mode.h"
#include "input/keyboard.h"
#include "macros/macro.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/lines.h"
#include "undo/undo.h"

void macro_playback_ended(bool stopped) {
    pop_undo_macro();
    if (stopped) show_message(macro_stopped);
    report(redraw_row, error_none, input_modes.text_entry_mode);
    // The macro's last keys may have opened a menu or a prompt, which drew
    // nothing of row 0 while they played.
    draw_open_layers();
}

void macro_start_playback(macro_record* m, int32_t passes) {
    bool replacing = macro_keys.read_state == read_playing;
    // A macro that executes itself (or another) plays on in the same undo
    // group; between two of its executions the user may stop it.
    if (replacing && keyboard_stop_requested()) {
        macro_keys.macro_stop_pending = true;
        return;
    }
    std::memcpy(static_cast<void*>(&macro_keys.playing_macro), m, sizeof macro_keys.playing_macro);
    macro_keys.current_macro = &macro_keys.playing_macro;
    macro_globals.last_macro = m;
    macro_keys.play_index = 0;
    macro_keys.macro_repeats_left = passes > 0 ? passes - 1 : 0;
    if (replacing) return;
    status_line.shown_mode = no_mode_shown;  // the mode field is drawn again
    report(redraw_changes, error_none, input_modes.text_entry_mode);
    macro_keys.read_state = read_playing;
    push_undo_macro(current_line_number(), view.cursor_column);
}

repetition macro_execute(const command_args& a) {
    // The count is the macro's passes, never a repetition of the command:
    // a name that no macro has is asked for once.
    if (macro_keys.read_state == read_recording) {
        show_message(cannot_nest_macros);
        macro_drop_command_keys();
        return repetition::stop;
    }
    macro_record* m = nullptr;
    if (a.again && macro_globals.last_macro != nullptr) {
        m = macro_globals.last_macro;
    } else {
        char name[macro_name_size];
        macro_ask_name(name);
        m = macro_find(name);
        if (m == nullptr) {
            show_message(no_such_macro);
            return repetition::stop;
        }
    }
    macro_start_playback(m, a.count);
    return repetition::stop;
}

repetition execute_macro_command(const command_args& a) {
    line_commit();
    repetition goes = macro_execute(a);
    report(redraw_row, status_line.error_code, input_modes.text_entry_mode);
    return goes;
}
