// The damage mark over the text rows.
#include "screen/damage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "screen/line_columns.h"
#include "screen/resize.h"
#include "screen/terminal.h"
#include "screen/view.h"

namespace {

// The text rows that a mark can name: first_text_row up to the last row.
int last_marked_row() { return std::min(screen_rows, video_max_rows) - 1; }

}  // namespace

void damage_row(int row) { damage_row_cells(row, 0, INT32_MAX); }

void damage_row_from(int row, int32_t column) { damage_row_cells(row, column, INT32_MAX); }

void damage_row_cells(int row, int32_t from, int32_t to) {
    // A row outside the text rows returns here, before damage.rows is indexed, so the loops and
    // callers need no check of their own.
    if (row < first_text_row || row > last_marked_row()) return;
    from = std::max<int32_t>(from, 0);
    // In the UTF-8 view a byte is no column: the row is laid out whole.
    if (utf8_view_shown()) {
        from = 0;
        to = INT32_MAX;
    }
    row_damage& mark = damage.rows[row];
    if (mark.marked) {
        // A row keeps a single range, so a second mark widens it over the gap: 2 to 5 and then 10
        // to 12 leaves 2 to 12.
        mark.from = std::min(mark.from, from);
        mark.to = std::max(mark.to, to);
    } else {
        mark = {true, from, to};
    }
    damage.any = true;
    damage.first = std::min(damage.first, row);
    damage.last = std::max(damage.last, row);
}

void damage_rows_from(int row) {
    for (int r = std::max(row, first_text_row); r <= last_marked_row(); ++r) damage_row(r);
}

void damage_text_rows() { damage_rows_from(first_text_row); }

void damage_rows_moved(int row, int lines) {
    row = std::max(row, first_text_row);
    int rows = last_marked_row() - row + 1;
    // A move is recorded only while nothing is marked, and a nonzero move marks rows itself. A
    // second move before the marks are taken off therefore ends here, with every row from row on
    // marked.
    if (damage.any || !terminal.scrolling_enabled || box_on_show.shown || std::abs(lines) >= rows) {
        damage_rows_from(row);
        return;
    }
    damage.moved_from = row;
    damage.moved = lines;
    if (lines > 0)
        damage_rows_from(last_marked_row() - lines + 1);
    else
        for (int r = row; r < row - lines; ++r) damage_row(r);
}

void damage_scrolled(int lines) { damage_rows_moved(first_text_row, lines); }

bool row_damaged(int row) { return row >= 0 && row < video_max_rows && damage.rows[row].marked; }

void damage_init_globals() { damage = {}; }
