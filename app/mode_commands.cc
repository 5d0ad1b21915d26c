// Insert and Overwrite.
#include "app/mode_commands.h"

#include "app/app_globals.h"
#include "screen/status_line.h"
#include "text/lines.h"

// Switches the text entry mode, sets the input mode with it so that the next key is typed text,
// and reports the new mode.
void insert_command() {
    if (app.text_entry_mode == mode_insert) {
        line_load();
        // A differing length shows that the stored line needs the commit.
        if (current_line != nullptr && current_line->length != line_buffer.length) {
            line_commit();
            line_load();
        }
        app.text_entry_mode = app.input_mode = mode_overwrite;
    } else {
        app.text_entry_mode = app.input_mode = mode_insert;
    }
    report(redraw_row, error_none, app.text_entry_mode);
}

void overwrite_command() {
    app.text_entry_mode = app.input_mode = mode_overwrite;
    report(redraw_row, error_none, mode_overwrite);
}
