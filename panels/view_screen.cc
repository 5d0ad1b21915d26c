// ViewScreen ('v'): redraws the whole editing screen.
#include "app/app_globals.h"
#include "panels/panels.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/lines.h"

void view_screen() {
    line_commit();
    term_clear_below(0);
    // The status line is drawn for the mode the command returns to, so that
    // the file name (not the command-mode "%") stands at column 0.
    if (pointer_stack_empty(&prompt_stack))
        report(redraw_row, error_none, app.text_entry_mode);
    else
        show_notice(static_cast<const char*>(pointer_stack_top(&prompt_stack)));
    draw_rule(1);
    view.cursor_row = recompute_view(view.cursor_row);
    redraw_text();
}
