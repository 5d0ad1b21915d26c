// The text view: which lines the text rows show, where the text cursor
// stands, and what a change of them damages.  The painter (painter.h)
// draws the text rows from it.
#pragma once
#include <cstdint>

#include "screen/view_scroll.h"
#include "text/lines.h"

struct view_state {
    line_record* top_line;     // shown on row 2
    line_record* bottom_line;  // shown on the last used text row
    int last_motion_key;       // direction of the latest motion
    int32_t cursor_column;     // the text cursor's byte offset in its line (line_columns.h)
    int cursor_row;            // screen row of the current line
    // The display column that Up and Down keep, while the cursor stands
    // where the last of them left it (goal_offset on goal_line): a wide
    // character there may have put it a column to the left.
    int32_t goal_column;
    int32_t goal_offset;
    const line_record* goal_line;
};
extern view_state view;
// Whether terminal.view_left was 0 at the previous update_scroll_indicator.
constexpr int indicator_start_value = 1;
extern int indicator_view_at_start;

// First text row and the row of the boxed prompt.
constexpr int first_text_row = 2;
constexpr int information_row = 2;

// Chooses top and bottom lines so the current line stands on row r (or as
// low as the lines above allow); returns that row.
int recompute_view(int r);
// The text rows show other lines or columns: every one is damaged, and the
// cursor goes back to the text cursor (restore_text_cursor).
void damage_view();
// The same from the cursor row down (the rows above show what they did).
void damage_view_from_cursor();
// The current line changed from line column column on: the view shows that
// column (as for a cursor placed there), the cursor row is damaged and the
// cursor goes back to the text cursor.
void damage_current_line_from(int32_t column);
// The whole editing screen drawn anew, the text rows painted at once: row 0
// (the status line for mode, or the menu on top of the prompt stack), the
// rule, the text rows around the current line.
void redraw_editing_screen(int mode);
// The current line committed and the editing screen drawn anew for the mode
// every command returns to, so that the file name (not the command-mode "%")
// stands at column 0: ViewScreen, and the panels and menus that leave.
void redraw_editing_screen_again();
// The current file's view switched to the other: no byte changes, the
// cursor goes back to the start of its character, the text rows are drawn
// again.
void switch_current_view(text_view chosen);
// 1 and the line's row in *row when the line is between top and bottom.
int find_in_view(const line_record* line, int* row);
// Whether a line goes on in the next record changed: where the line is in
// view, its row is damaged from its text's end on, where the mark stands.
void damage_line_end(const line_record* line);
// The top line, or null while the list is empty (the view may still name
// records of a list that was emptied).
const line_record* shown_top_line();
void goto_column(int32_t column);
void continue_after(line_record* line, int from_cursor, int top, int n);
// The view follows the text cursor by the rule for how it moved
// (view_scroll.h), and the cursor is put on it: the cursor's display column
// (at most the line space's last), the cursor row.  A cursor inside a
// character of the UTF-8 view goes back to the character's start first.
void restore_text_cursor(cursor_move move = cursor_placed);
// The display column a vertical motion keeps: the cursor's, or the one
// that the last vertical motion kept when the cursor stands where it left it.
int32_t vertical_motion_column();
// After a vertical motion made another line current: the cursor on the
// character covering display column column of it, the column remembered.
void land_on_column(int32_t column);
// The cursor on the first character the view shows of the current line
// from its left column on (the column itself past the end).
void cursor_to_view_left();
void update_scroll_indicator();
// The row on which goto_column and friends centre a line: (rows - 2) / 2.
int middle_text_row();

// Zeroes the view state and registers its top and bottom lines as the
// records a line commit must follow.
void view_init_globals();
