// Copying and deleting a column area (menu letters C, D and K), and the
// copy that the undo record of a cut borrows.
#include <algorithm>
#include <cstring>

#include "blocks/block_messages.h"
#include "blocks/column_block.h"
#include "edit/deletions.h"
#include "screen/view.h"
#include "undo/undo.h"

namespace {

// A new record holding the line's columns first..last, clipped to its end
// (empty when it ends at or before first); nothing is padded.
line_record* columns_of(const line_record* line, int32_t first, int32_t last) {
    int32_t end = std::min<int32_t>(last + 1, line->length);
    int32_t length = std::max(end - first, 0);
    return line_record_of(line->text + first, length);
}

}  // namespace

void copy_columns(line_list* list, line_block* area) {
    char letter = area->operation_letter;
    bool copy_only = area->copy_only_mark == column_copy_only;
    bool copies = copy_only || letter == column_copy || letter == column_delete;
    bool deletes = !copy_only && (letter == column_delete || letter == column_kill);
    int32_t first = area->left_column;
    int32_t last = area->right_column;
    if (letter == column_copy || letter == column_delete) erase_columns(list);
    if (deletes && undo_state != undo_replaying)
        push_undo_col_cut(area, current_line_number(), first);

    int32_t lines = 0;
    int row = view.cursor_row;
    for (line_record* line = area->first_line; line != nullptr && lines < area->line_count;
         line = next_line(line)) {
        if (copies) list_append(list, columns_of(line, first, last));
        if (deletes) delete_range(line, first, last, row++);
        ++lines;
        if (line == area->last_line) break;
    }
    if (copy_only) return;

    const char* done =
        copies ? (deletes ? " copied, deleted" : " copied") : (deletes ? " deleted" : "");
    show_column_count(last - first + 1, lines, done);
}
