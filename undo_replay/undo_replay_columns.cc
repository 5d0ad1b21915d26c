// Replay of the column records: a pasted column area (undo_pasted_columns)
// is cut out of the lines again, a removed column area
// (undo_removed_columns) is pasted back.
#include <algorithm>

#include "blocks/block_messages.h"
#include "blocks/column_block.h"
#include "screen/damage.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/view_columns.h"
#include "undo_replay/undo_replay.h"

namespace {

// Takes out of a line what a paste put in at byte offset at: the bytes by
// which the paste made it longer than length, its length before; its row
// changes from there.
void take_out_pasted(line_record* line, int32_t at, int32_t length, int row) {
    int32_t added = line->length - length;
    if (added <= 0 || at < 0 || at + added > line->length) return;
    line_record_remove(line, at, added);
    if (row >= screen_rows) return;
    damage_row_from(row, at);
}

// The display columns of a line of the list, in the current file's view.
int32_t columns_of(const line_record* line) {
    return view_width(current_text_state.view, line->text, line->length);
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
    for (const line_record* pasted = saved != nullptr && saved->count > 0 ? saved->first : nullptr;
         pasted != nullptr; pasted = next_line(pasted)) {
        int row = view.cursor_row + lines;
        widest = std::max(widest, columns_of(pasted));
        if (line != nullptr && pasted->length > 0 && r->line_lengths != nullptr &&
            r->line_starts != nullptr)
            take_out_pasted(line, r->line_starts[lines], r->line_lengths[lines], row);
        ++lines;
        if (line != nullptr) line = next_line(line);
    }
    goto_column(r->column);
    show_column_count(widest, lines, " deleted");
    replay_end_action(guard, true);
}

// The saved text goes back in where it was taken out, from the record's
// line down, as a paste would put it (never under the Insert rule, which
// would leave out lines cut back to that column).
void replay_removed_columns(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    replay_go_to(r->line_index, r->column);
    line_commit();
    line_block area = {};
    area.first_line = area.last_line = current_line;
    area.line_count = 1;
    area.operation_letter = column_paste;
    if (line_list* saved = undo_saved_lines(r)) paste_columns_back(saved, &area, r->line_starts);
    replay_end_action(guard, true);
}
