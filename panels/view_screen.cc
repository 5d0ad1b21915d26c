// ViewScreen ('v'): redraws the whole editing screen.
#include "input/input_mode.h"
#include "panels/panels.h"
#include "screen/view.h"
#include "text/lines.h"

void view_screen() {
    line_commit();
    // The status line is drawn for the mode the command returns to, so that
    // the file name (not the command-mode "%") stands at column 0.
    redraw_editing_screen(input_modes.text_entry_mode);
}
