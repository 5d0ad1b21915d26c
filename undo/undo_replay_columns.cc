// Replay of a pasted column area (undo_pasted_columns): the pasted columns are cut out
// of the lines again, line by line from the current line down.
#include <cstdio>

#include "edit/deletions.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "undo/undo_replay.h"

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
        if (pasted->length > widest) widest = pasted->length;
        if (line != nullptr && pasted->length > 0)
            delete_range(line, r->column, r->column + pasted->length - 1, view.cursor_row + lines);
        ++lines;
        if (line != nullptr) line = next_line(line);
    }
    goto_column(r->column);
    char message[64];
    std::snprintf(message, sizeof message, "%d %s %d %s", widest, "columns x", lines,
                  "lines deleted");
    show_message(message);
    replay_end_action(guard, true);
}
