// Replay of the records that need the line-block buffer: a removed line set
// (undo_removed_line_set).
#include <algorithm>

#include "screen/status_line.h"
#include "screen/view.h"
#include "undo/undo_replay.h"

// The removed lines go back where they stood: the first of them at the
// recorded index, the rest after it in order.  They are moved out of the
// record, which is freed.  When they were all the file had, the empty line
// that stood in for them goes.
void replay_removed_line_set(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    list_header* saved = undo_saved_lines(r);
    list_header* lines = &current_text_state.lines;
    line_commit();
    int32_t index = std::clamp<int32_t>(r->line_index, 0, lines->count);
    line_record* stand_in = nullptr;
    if (r->flag == undo_was_only_line && lines->count == 1 &&
        static_cast<line_record*>(lines->first)->length == 0) {
        stand_in = static_cast<line_record*>(lines->first);
        index = 0;
    }
    list_node* after = lines;
    if (index > 0) {
        replay_go_to(index - 1, r->column);
        after = current_line;
    }
    line_record* first_restored = nullptr;
    int status = list_ok;
    while (saved != nullptr && saved->count > 0) {
        list_node* line = list_unlink(saved, saved->first, &status);
        list_insert_after(lines, after, line, &status);
        if (first_restored == nullptr) first_restored = static_cast<line_record*>(line);
        after = line;
    }
    if (stand_in != nullptr && first_restored != nullptr) {
        list_unlink(lines, stand_in, &status);
        if (view.top_line == stand_in) view.top_line = nullptr;
        if (view.bottom_line == stand_in) view.bottom_line = nullptr;
        line_record_free(stand_in);
    }
    if (first_restored != nullptr) {
        current_line = first_restored;
        current_line_number_set(index + 1);
    } else {
        replay_go_to(index, r->column);
    }
    view.cursor_row = recompute_view(view.cursor_row);
    redraw_text();
    goto_column(r->column);
    replay_end_action(guard, true);
}
