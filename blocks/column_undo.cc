// The push of a removed column area (undo_removed_columns), which takes the area's text
// through the column block's own copy.  It sits apart from the other pushes
// because only the column block commands call it, and they bring
// copy_columns with them.
#include <algorithm>

#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "text/memory.h"
#include "undo/undo_queue.h"

void push_undo_col_cut(line_block* area, int32_t line_index, int32_t column) {
    if (undo_state == undo_replaying) return;
    undo_record* r = undo_record_make(undo_removed_columns, 'c', line_index, column);
    undo_record_keep_spans(r, area->first_line, -1, area->line_count);
    line_list* lines = undo_new_line_list();
    auto* starts = static_cast<int32_t*>(
        alloc_or_quit(sizeof(int32_t) * static_cast<size_t>(std::max(area->line_count, 1))));
    // With the copy-only mark the copy only copies: no deletion, no undo, no
    // message.
    char mark = area->copy_only_mark;
    area->copy_only_mark = column_copy_only;
    copy_columns(lines, area, starts);
    area->copy_only_mark = mark;
    r->saved = lines;
    r->line_starts = starts;
    undo_queue_push(r);
}
