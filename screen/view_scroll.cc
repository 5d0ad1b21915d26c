// The horizontal scroll rules of the text view: the margin jump when the
// cursor is put outside the view, the one-column scroll of a step past its
// edge, the half-screen scrolls and the clamp to the line space.
#include "screen/view_scroll.h"

#include <algorithm>

#include "screen/damage.h"
#include "screen/line_columns.h"
#include "screen/terminal.h"
#include "screen/view.h"

namespace {

constexpr int scroll_margin = 10;

// A view left column brought into 0..pad_width - view_width.
int view_left_in_range(int left) {
    return std::clamp(left, 0, std::max(0, terminal.pad_width - terminal.view_width));
}

}  // namespace

int view_left_showing(int column, int right) {
    right = std::max(right, column);
    if (column >= terminal.view_left && right <= terminal.view_right) return terminal.view_left;
    int left = column < terminal.view_left ? column - scroll_margin
                                           : right - terminal.view_width + 1 + scroll_margin;
    return view_left_in_range(left);
}

void view_follow_cursor(cursor_move move) {
    int column = std::min<int32_t>(cursor_display_column(), terminal.pad_width - 1);
    // A wide character under the cursor is shown whole.
    int right = std::min<int32_t>(column + cursor_character_width() - 1, terminal.pad_width - 1);
    if (move == cursor_placed) {
        hscroll_to(view_left_showing(column, right));
    } else if (column < terminal.view_left) {
        hscroll_to(column);
    } else if (right > terminal.view_right) {
        hscroll_to(right - terminal.view_width + 1);
    }
}

void view_show_column(int32_t column) {
    hscroll_to(view_left_showing(std::min<int32_t>(column, terminal.pad_width - 1)));
}

void hscroll_to(int new_left) {
    int left = view_left_in_range(new_left);
    int right = left + terminal.view_width - 1;
    if (left != terminal.view_left || right != terminal.view_right) damage_text_rows();
    terminal.view_left = left;
    terminal.view_right = right;
}

void scroll_view_left(int percentage) {
    int d = screen_columns * percentage / 100;
    hscroll_to(terminal.view_left > d ? terminal.view_left - d : 0);
}

void scroll_view_right(int percentage) {
    int d = screen_columns * percentage / 100;
    hscroll_to(terminal.view_right < terminal.pad_width - d ? terminal.view_left + d
                                                            : terminal.pad_width - d);
}
