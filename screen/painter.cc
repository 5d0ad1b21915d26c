// The painter of the text rows: the view's lines from its top line to its
// bottom line, one a row, from the view's left column, in the text colours;
// the rows below them are blank.
#include "screen/painter.h"

#include "options/options.h"
#include "screen/damage.h"
#include "screen/line_layout.h"
#include "screen/resize.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"

namespace {

// The rows a boxed prompt on show holds: the information row and the rule
// under it.
bool held_by_box(int row) {
    return box_on_show.shown && (row == information_row || row == information_row + 1);
}

}  // namespace

void paint_text_rows() {
    if (!damage.any || terminal.terminal_window < 0 || video_grid == nullptr) return;
    if (!terminal.scrolling_enabled) return;
    const uint8_t attribute = win_attribute(options.foreground, options.background);
    bool held = false;
    const line_record* line = shown_top_line();
    for (int row = first_text_row; row < screen_rows; ++row) {
        if (damage.rows[row]) {
            if (held_by_box(row)) {
                held = true;
            } else {
                // The terminal window spans the grid's rows whole.
                lay_out_line(line, terminal.view_left, &video_at(0, row), screen_columns,
                             attribute);
                damage.rows[row] = false;
            }
        }
        if (line != nullptr) line = line == view.bottom_line ? nullptr : next_line(line);
    }
    damage.any = held;
}
