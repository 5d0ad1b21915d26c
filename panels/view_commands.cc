// SelectLine ('z') and Info ('i'): the current line to the top of the text
// rows, and the cursor position on the message line.
#include "panels/panels.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/lines.h"

void select_line_command() {
    line_commit();
    view.cursor_row = recompute_view(first_text_row);
    damage_view();
}

void info_command() {
    line_commit();
    current_line_number_set(current_line_number() + 1);
    show_position();
}
