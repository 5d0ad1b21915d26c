// Insert and Overwrite.
#include "app/mode_commands.h"

#include "app/app_globals.h"
#include "screen/status_line.h"
#include "text/lines.h"

void insert_command() {
    if (text_entry_mode == mode_insert) {
        line_load();
        if (current_line != nullptr && current_line->length != line_buffer.length) {
            line_commit();
            line_load();
        }
        text_entry_mode = input_mode = mode_overwrite;
    } else {
        text_entry_mode = input_mode = mode_insert;
    }
    report(redraw_row, error_none, text_entry_mode);
}

void overwrite_command() {
    text_entry_mode = input_mode = mode_overwrite;
    report(redraw_row, error_none, mode_overwrite);
}
