// The damage mark: which text rows no longer show what the text and the
// view say, on a row changed within its line which line columns, and how
// far the rows that still show their lines have moved.
// Commands mark the rows their change reaches; the painter (painter.h)
// draws the marked cells again before the next key is read and takes the
// marks off.  Nothing here draws.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// The mark of one row: whether it is marked, and which line columns of its
// line changed (from up to before to).
struct row_damage {
    bool marked;
    int32_t from, to;
};
struct damage_state {
    bool any = false;                       // some text row is marked
    int first = video_max_rows, last = -1;  // the marked rows lie between (inclusive)
    row_damage rows[video_max_rows] = {};   // by screen row
    int moved_from = 0;  // the text rows from this one on went up by moved rows since they
    int moved = 0;       // were drawn (down: negative)
    // 1 until the first screen is complete: the files opened at start-up
    // mark no damage, the start damages the whole view once.
    int first_screen_pending = 0;
};
extern damage_state damage;

// Marks one text row; a row outside the text rows is ignored.
void damage_row(int row);
// Marks the cells of row from line column column on: its line changed from
// there, and the cells left of it show what they did.
void damage_row_from(int row, int32_t column);
// Marks the cells of row that show line columns from up to before to: only
// they changed.  Line columns are bytes of the line; in the UTF-8 view, where
// bytes and columns differ, every cell of the row is marked.
void damage_row_cells(int row, int32_t from, int32_t to);
// Marks row and every text row below it.
void damage_rows_from(int row);
// Marks every text row.
void damage_text_rows();
// The text rows from row on show the lines lines further down the text
// (up: negative): the rows that still show a line they showed move with
// it, the others are marked.  Every row from row on is marked instead while
// anything else is, or a layer lies over the text rows.
void damage_rows_moved(int row, int lines);
// The same for the whole view.
void damage_scrolled(int lines);
// Whether row is marked.
bool row_damaged(int row);

void damage_init_globals();
