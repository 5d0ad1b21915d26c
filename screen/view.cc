// The text view: which lines the text rows show (top and bottom line),
// where the text cursor stands, the damage its changes make, and the
// horizontal-scroll indicator's bookkeeping.
#include "screen/view.h"

#include <algorithm>

#include "input/input_mode.h"
#include "screen/damage.h"
#include "screen/line_columns.h"
#include "screen/painter.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"

namespace {

const line_record* first_shown_line(const line_record* from) {
    return current_text_state.lines.count > 0 ? from : nullptr;
}

}  // namespace

const line_record* shown_top_line() { return first_shown_line(view.top_line); }

int middle_text_row() { return (screen_rows - first_text_row) / 2; }

int recompute_view(int r) {
    // The inner max keeps the upper bound from falling below the lower one on a screen of fewer
    // than three rows, which std::clamp does not allow.
    r = std::clamp(r, first_text_row, std::max(first_text_row, screen_rows - 1));
    if (!current_line || current_text_state.lines.count == 0) {
        view.top_line = view.bottom_line = nullptr;
        return first_text_row;
    }
    int status = list_ok;
    int32_t back = 0;
    // The walk stops early near the start of the list, and back holds the steps really taken.
    // Asked for row 13 on the third line, it wants 11 steps, gets 2, and the line stands on row 4.
    line_record* top =
        list_walk(&current_text_state.lines, current_line, '-', &back, r - first_text_row, &status);
    int32_t ahead = 0;
    // Fills the rows below the current line: with 25 rows and back at 2, the line is on row 4 and
    // 20 more lines reach row 24.
    line_record* bottom = list_walk(&current_text_state.lines, current_line, '+', &ahead,
                                    screen_rows - back - 3, &status);
    view.top_line = top;
    view.bottom_line = bottom;
    // The row is only returned; callers store it in view.cursor_row themselves.
    return back + first_text_row;
}

void damage_view() {
    damage_text_rows();
    restore_text_cursor();
}

void damage_view_from_cursor() {
    damage_rows_from(view.cursor_row);
    restore_text_cursor();
}

void damage_current_line_from(int32_t column) {
    // The argument is a byte offset, so it is turned into a display column before the view is
    // scrolled to it.
    view_show_column(cursor_line_column(column));
    damage_row_from(view.cursor_row, column);
    restore_text_cursor();
}

void redraw_editing_screen(int mode) {
    term_clear_below(0);
    if (pointer_stack_empty(&prompt_stack))
        report(redraw_row, error_none, mode);
    else
        show_notice(static_cast<const char*>(pointer_stack_top(&prompt_stack)));
    draw_rule(1);
    // The old cursor row is the wish, and the top and bottom lines must be settled before the rows
    // are painted from them.
    view.cursor_row = recompute_view(view.cursor_row);
    damage_view();
    paint_text_rows();
}

void redraw_editing_screen_again() {
    line_commit();
    redraw_editing_screen(input_modes.text_entry_mode);
}

void switch_current_view(text_view chosen) {
    if (current_text_state.view == chosen) return;
    current_text_state.view = chosen;
    damage_view();  // puts the cursor on the start of its character
    draw_view_mark();
}

int find_in_view(const line_record* line, int* row) {
    int r = first_text_row;
    for (const line_record* shown = shown_top_line(); shown && r < screen_rows;
         shown = next_line(shown), ++r) {
        if (shown == line) {
            *row = r;
            return 1;
        }
        // Tested after the comparison, so the bottom line itself can still be found. When nothing
        // matches, *row is left untouched.
        if (shown == view.bottom_line) break;
    }
    return 0;
}

void damage_line_end(const line_record* line) {
    int row = 0;
    if (line == nullptr || find_in_view(line, &row) == 0) return;
    int32_t length = 0;
    shown_line_text(line, &length);
    damage_row_from(row, length);
}

void goto_column(int32_t column) {
    int row = 0;
    // The column is a byte offset in current_line, which callers set beforehand. A line already in
    // view only gets the cursor; any other is centred and all rows are damaged.
    view.cursor_column = column;
    if (find_in_view(current_line, &row)) {
        view.cursor_row = row;
        restore_text_cursor();
        return;
    }
    view.cursor_row = recompute_view(middle_text_row());
    damage_view();
}

void continue_after(line_record* line, int from_cursor, int top, int n) {
    if (next_line(line)) {
        current_line = next_line(line);
    } else {
        current_line = line;
        // Here n is the screen row of line: with n at 7 the next line goes on row 8, but at the
        // end of the list line itself stays current on row 7.
        --n;
    }
    if (from_cursor) {
        view.cursor_row = recompute_view(n + 1);
        damage_view_from_cursor();
    } else {
        view.cursor_row = recompute_view(top ? first_text_row : middle_text_row());
        damage_view();
    }
}

void restore_text_cursor(cursor_move move) {
    if (utf8_view_shown()) {
        int32_t length = 0;
        const char* text = current_line != nullptr && current_text_state.lines.count > 0
                               ? shown_line_text(current_line, &length)
                               : "";
        view.cursor_column = character_start(text, length, view.cursor_column);
    }
    // The view must scroll before term_move, which subtracts view_left. For a cursor placed at
    // column 85 in an 80-column view at 0, the view moves to 16 and the cursor lands on screen
    // column 69.
    view_follow_cursor(move);
    term_move(std::min<int32_t>(cursor_display_column(), terminal.pad_width - 1), view.cursor_row);
}

int32_t vertical_motion_column() {
    // Any move to another offset or line makes this test fail, so other motions need not clear the
    // goal.
    if (view.goal_line == current_line && view.goal_offset == view.cursor_column)
        return view.goal_column;
    return cursor_display_column();
}

void land_on_column(int32_t column) {
    // Needs current_line to be the new line already. If column 41 is the second half of a wide
    // character starting at 40, the cursor goes to its start while 41 stays the goal.
    view.cursor_column = cursor_line_offset(column);
    view.goal_column = column;
    view.goal_offset = view.cursor_column;
    view.goal_line = current_line;
}

void cursor_to_view_left() {
    int32_t offset = cursor_line_offset(terminal.view_left);
    // A wide character cut by the left edge: the one after it.
    if (cursor_line_column(offset) < terminal.view_left) {
        int32_t length = 0;
        const char* text = shown_line_text(current_line, &length);
        offset = next_character(text, length, offset);
    }
    view.cursor_column = offset;
}

void update_scroll_indicator() {
    bool at_start = terminal.view_left == 0;
    // Only leaving or reaching column 0 redraws the indicator: a scroll from 0 to 16 does, one
    // from 16 to 30 does not.
    if (at_start == indicator_view_at_start) return;
    indicator_view_at_start = at_start;
    draw_scroll_indicator();
    restore_text_cursor();
}
