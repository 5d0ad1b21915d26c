// Copying and deleting a column area (menu letters C, D and K), and the
// copy that the undo record of a cut borrows.
#include <algorithm>
#include <cstring>

#include "blocks/block_messages.h"
#include "blocks/column_block.h"
#include "edit/deletions.h"
#include "screen/view.h"
#include "text/view_columns.h"
#include "undo/undo.h"

void copy_columns(line_list* list, line_block* area, int32_t* starts) {
    char letter = area->operation_letter;
    bool copy_only = area->copy_only_mark == column_copy_only;
    bool copies = copy_only || letter == column_copy || letter == column_delete;
    bool deletes = !copy_only && (letter == column_delete || letter == column_kill);
    const text_view shown = current_text_state.view;
    int32_t first = area->left_column;
    int32_t last = area->right_column;
    if (letter == column_copy || letter == column_delete) erase_columns(list);
    if (deletes && undo_state != undo_replaying) {
        const line_record* top = area->first_line;
        push_undo_col_cut(area, current_line_number(),
                          view_offset_of_column(shown, top->text, top->length, first));
    }

    int32_t lines = 0;
    int row = view.cursor_row;
    for (line_record* line = area->first_line; line != nullptr && lines < area->line_count;
         line = next_line(line)) {
        // Nothing is padded: a line that ends inside the columns gives what
        // it has.
        byte_range taken = view_columns_bytes(shown, line->text, line->length, first, last);
        if (starts != nullptr) starts[lines] = taken.from;
        if (copies)
            list_append(list, line_record_of(line->text + taken.from, taken.to - taken.from));
        if (deletes && taken.to > taken.from) delete_range(line, taken.from, taken.to - 1, row);
        if (deletes) ++row;
        ++lines;
        if (line == area->last_line) break;
    }
    if (copy_only) return;

    const char* done =
        copies ? (deletes ? " copied, deleted" : " copied") : (deletes ? " deleted" : "");
    show_column_count(last - first + 1, lines, done);
}
