// The view's horizontal scroll rules: which display column the text rows
// start at (terminal.view_left, within the 512-column line space), decided from
// the text cursor and how it moved.  Nothing here draws: a change of the
// view damages every text row for the painter.
#pragma once
#include <cstdint>

// How the text cursor came to its column, which says how the view follows.
enum cursor_move {
    cursor_placed,   // put anywhere: a view that does not show it jumps, 10 columns past it
    cursor_stepped,  // one column on (a cursor step, a typed character): the view scrolls one
};

// The view's left column that shows the display columns column to right:
// the present one when it shows them already, otherwise one that puts them
// 10 columns inside.
int view_left_showing(int column, int right = 0);
// The view follows the text cursor's display column (at most the line
// space's last), and the whole of a wide character under it, by the rule
// for how it moved there.
void view_follow_cursor(cursor_move move);
// The view shows display column column, as it would for a cursor placed
// there.
void view_show_column(int32_t column);
// The view from new_left, brought into 0..pad_width - view_width.
void hscroll_to(int new_left);
// Scroll by screen_columns * percentage / 100, within the line space.
void scroll_view_left(int percentage);
void scroll_view_right(int percentage);
