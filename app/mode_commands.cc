// Insert and Overwrite.
#include "app/mode_commands.h"

#include "input/input_mode.h"
#include "screen/status_line.h"
#include "text/lines.h"

void insert_command() {
    if (input_modes.text_entry_mode == mode_insert) {
        line_load();
        // Only the lengths are compared; when they differ, the line is stored and loaded again
        // while insert mode is still set.
        if (current_line != nullptr && current_line->length != line_buffer.length) {
            line_commit();
            line_load();
        }
        input_modes.text_entry_mode = input_modes.input_mode = mode_overwrite;
    } else {
        input_modes.text_entry_mode = input_modes.input_mode = mode_insert;
    }
    report(redraw_row, error_none, input_modes.text_entry_mode);
}

void overwrite_command() {
    // Does not toggle, so repeating it stays in overwrite, and the line buffer is left as it is.
    input_modes.text_entry_mode = input_modes.input_mode = mode_overwrite;
    report(redraw_row, error_none, mode_overwrite);
}
