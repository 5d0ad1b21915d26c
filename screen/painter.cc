// The painter of the text rows.  The view says which line each row shows:
// the top line on the first text row and the current line on the cursor
// row, each followed by the lines after it, down to the bottom line; the
// rows below it are blank.  Rows that moved with their lines are moved
// first; then the marked cells of each marked row are laid out from the
// view's left column, in the text colours.
#include "screen/painter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "screen/damage.h"
#include "screen/line_layout.h"
#include "screen/options_record.h"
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

// Draws the marked rows from..to (inclusive), line standing on row from;
// the rows left for a layer that holds them stay marked.
void paint_rows(int from, int to, const line_record* line, uint8_t attribute) {
    for (int row = from; row <= to; ++row) {
        row_damage& mark = damage.rows[row];
        if (mark.marked) {
            if (held_by_box(row)) {
                damage.any = true;
                damage.first = std::min(damage.first, row);
                damage.last = std::max(damage.last, row);
            } else {
                // The terminal window spans the grid's rows whole.
                int32_t left = terminal.view_left;
                int first = std::clamp<int64_t>(int64_t{mark.from} - left, 0, screen_columns);
                int end = std::clamp<int64_t>(int64_t{mark.to} - left, first, screen_columns);
                lay_out_line(line, left + first, &video_at(first, row), end - first, attribute);
                mark.marked = false;
            }
        }
        if (line != nullptr && row < to)
            line = line == view.bottom_line ? nullptr : next_line(line);
    }
}

// Moves the rows that still show a line they showed to its new row; the
// rows they leave are marked.
void move_rows() {
    int moved = damage.moved;
    damage.moved = 0;
    int top = damage.moved_from;
    int rows = screen_rows - top;
    if (moved == 0 || top < first_text_row || std::abs(moved) >= rows) return;
    int from = moved > 0 ? top + moved : top;
    int to = moved > 0 ? top : top - moved;
    std::memmove(&video_at(0, to), &video_at(0, from),
                 sizeof(video_cell) * static_cast<size_t>(screen_columns) *
                     static_cast<size_t>(rows - std::abs(moved)));
}

}  // namespace

void paint_text_rows() {
    if (!damage.any || terminal.terminal_window < 0 || video_grid == nullptr) return;
    if (!terminal.scrolling_enabled) return;
    if (damage.moved != 0) move_rows();
    const uint8_t attribute = win_attribute(options.foreground, options.background);
    const int first = std::max(damage.first, first_text_row);
    const int last = std::min(damage.last, screen_rows - 1);
    // Marks left below a screen that has grown shorter name no row now.
    for (int row = std::max(screen_rows, 0); row <= damage.last; ++row)
        damage.rows[row].marked = false;
    damage.any = false;
    damage.first = video_max_rows;
    damage.last = -1;
    // The rows above the cursor row from the top line, the rest from the
    // current line, which the view keeps on the cursor row.
    const bool lines_shown = current_text_state.lines.count > 0;
    int split = std::clamp(view.cursor_row, first_text_row, last + 1);
    if (first < split) paint_rows(first_text_row, split - 1, shown_top_line(), attribute);
    if (last >= split) paint_rows(split, last, lines_shown ? current_line : nullptr, attribute);
}

void paint_marker(int32_t column, int row, char marker) {
    paint_text_rows();
    if (column < terminal.view_left || column > terminal.view_right) return;
    const char text[2] = {marker, 0};
    if (win_move(terminal.terminal_window, column - terminal.view_left, row) == win_ok)
        win_put_string_attr(terminal.terminal_window, text, highlight_colour(), options.background);
}
