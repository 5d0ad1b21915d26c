// The damage mark over the text rows.
#include "screen/damage.h"

#include <algorithm>

#include "screen/terminal.h"
#include "screen/view.h"

namespace {

// The text rows that a mark can name: first_text_row up to the last row.
int last_marked_row() { return std::min(screen_rows, video_max_rows) - 1; }

}  // namespace

void damage_row(int row) {
    if (row < first_text_row || row > last_marked_row()) return;
    damage.rows[row] = true;
    damage.any = true;
}

void damage_rows_from(int row) {
    for (int r = std::max(row, first_text_row); r <= last_marked_row(); ++r) damage.rows[r] = true;
    damage.any = damage.any || row <= last_marked_row();
}

void damage_text_rows() { damage_rows_from(first_text_row); }

bool row_damaged(int row) { return row >= 0 && row < video_max_rows && damage.rows[row]; }

void damage_init_globals() { damage = {}; }
