// Replay of the column records: a pasted column area (undo_pasted_columns)
// is cut out of the lines again, a removed column area
// (undo_removed_columns) is pasted back.
#include <algorithm>

#include "blocks/block_messages.h"
#include "blocks/column_block.h"
#include "edit/deletions.h"
#include "screen/damage.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "undo_replay/undo_replay.h"

namespace {

// Gives a line its length from before a paste that padded it with blanks
// up to the column; its row changes where the cut shows.
void cut_back_to(line_record* line, int32_t length, int row) {
    if (length < 0 || length >= line->length) return;
    line_record_remove(line, length, line->length - length);
    if (row >= screen_rows || length > terminal.view_right) return;
    damage_row_from(row, length);
}

}  // namespace

void replay_pasted_columns(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    replay_go_to(r->line_index, r->column);
    line_commit();
    const auto* saved = undo_saved_lines(r);
    int32_t lines = 0;
    int32_t widest = 0;
    line_record* line = current_line;
    for (const list_node* n = saved != nullptr && saved->count > 0 ? saved->first : nullptr; n;
         n = n->next) {
        const auto* pasted = static_cast<const line_record*>(n);
        int row = view.cursor_row + lines;
        if (pasted->length > widest) widest = pasted->length;
        if (line != nullptr && pasted->length > 0) {
            delete_range(line, r->column, r->column + pasted->length - 1, row);
            if (r->line_lengths != nullptr) cut_back_to(line, r->line_lengths[lines], row);
        }
        ++lines;
        if (line != nullptr) line = next_line(line);
    }
    goto_column(r->column);
    show_column_count(widest, lines, " deleted");
    replay_end_action(guard, true);
}

// The saved text goes back in at the record's column from its line down, as
// an ordinary paste would put it (never under the Insert rule, which would
// leave out lines cut back to that column).
void replay_removed_columns(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    replay_go_to(r->line_index, r->column);
    line_commit();
    line_block area = {};
    area.first_line = area.last_line = current_line;
    area.line_count = 1;
    area.left_column = area.right_column = r->column;
    area.operation_letter = column_paste;
    if (list_header* saved = undo_saved_lines(r)) paste_columns(saved, &area);
    replay_end_action(guard, true);
}
