// Pasting a column list into the file at the cursor column (menu letters P,
// I and R, and the undo of a column cut).
#include <algorithm>
#include <cstring>

#include "blocks/block_messages.h"
#include "blocks/column_block.h"
#include "screen/damage.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/memory.h"
#include "text/original_bytes.h"
#include "undo/undo.h"

namespace {

// Whether the file holds at least n lines from line down.
bool lines_from(const line_record* line, int32_t n) {
    for (; line != nullptr && n > 0; line = next_line(line)) --n;
    return n <= 0;
}

// Rebuilds the line buffer as its first column characters (blanks past its
// end: line_load filled the buffer with them), the text, then the rest of
// the line from column.
void insert_into_buffer(int32_t column, const line_record* text) {
    int32_t old_length = line_buffer.length;
    if (old_length > column)
        std::memmove(line_buffer.text + column + text->length, line_buffer.text + column,
                     static_cast<size_t>(old_length - column));
    std::memcpy(line_buffer.text + column, text->text, static_cast<size_t>(text->length));
    line_buffer.length = std::max(old_length, column) + text->length;
}

}  // namespace

void paste_columns(line_list* list, line_block* area) {
    if (list->count == 0) {
        show_message("Column buffer empty - Nothing to paste");
        return;
    }
    bool sizes_fit = area->line_count > 1 ? area->line_count == list->count &&
                                                lines_from(area->first_line, list->count)
                                          : lines_from(area->first_line, list->count);
    if (!sizes_fit) {
        show_message("Column and area line sizes differ");
        return;
    }
    line_commit();
    const int32_t column = view.cursor_column;
    const bool insert_rule = area->operation_letter == column_insert;
    const bool recording = undo_state != undo_replaying;
    if (current_line != area->first_line) {
        current_line = area->first_line;
        current_line_number_count();
    }
    const int32_t index = current_line_number();
    // The commits below may replace the first line's record: the area's
    // first line is found again from the one before it.
    line_record* before = prev_line(area->first_line);
    // Each pasted line's length before the paste, for the undo record.
    auto* old_lengths =
        recording ? static_cast<int32_t*>(alloc_or_quit(sizeof(int32_t) * list->count)) : nullptr;
    // And each one's TAB spans, for the undo to give back with its text.
    line_record** spans_before = nullptr;

    int32_t widest = 0;
    for (const line_record* n = list->first; n != nullptr; n = next_line(n))
        widest = std::max<int32_t>(widest, n->length);

    int32_t handled = 0, pasted = 0;
    bool stopped = false, on_screen = true;
    int row = view.cursor_row;
    line_record* line = area->first_line;
    line_record* last_handled = line;
    for (const line_record* text = list->first; text != nullptr && line != nullptr;
         text = next_line(text)) {
        int32_t old_length = line->length;
        bool inserts = text->length > 0 && (!insert_rule || old_length > column);
        if (inserts && std::max(old_length, column) + text->length > max_line_length) {
            stopped = true;
            last_handled = line;
            ++handled;
            break;
        }
        if (inserts && recording) {
            if (line_record* snapshot = line_spans_snapshot(line)) {
                if (spans_before == nullptr) {
                    size_t bytes = sizeof(line_record*) * static_cast<size_t>(list->count);
                    spans_before = static_cast<line_record**>(alloc_or_quit(bytes));
                    std::memset(static_cast<void*>(spans_before), 0, bytes);
                }
                spans_before[pasted] = snapshot;
            }
        }
        if (inserts) {
            current_line = line;
            line_load();
            insert_into_buffer(column, text);
            line_commit();
            line = current_line;
        }
        if (old_lengths != nullptr) old_lengths[pasted] = old_length;
        ++pasted;
        ++handled;
        last_handled = line;
        if (on_screen && row < screen_rows) {
            if (inserts) damage_row_from(row, column);
            if (line == view.bottom_line)
                on_screen = false;
            else
                ++row;
        }
        line = next_line(line);
    }

    area->first_line = before != nullptr ? next_line(before) : current_text_state.lines.first;
    area->last_line = last_handled;
    area->line_count = handled;
    current_line = area->first_line;
    current_line_number_set(index + 1);
    view.cursor_column = column;
    restore_text_cursor();

    if (recording && pasted > 0) {
        push_undo_col_paste(list, pasted, old_lengths, spans_before, index, column);
    } else {
        memory_free(old_lengths);
        undo_free_snapshots(spans_before, list->count);
    }
    if (stopped) {
        // The summary would replace it at once; the skip is what the user
        // must see.
        show_message("1+ pastes skipped - line too long");
        return;
    }
    show_column_count(widest, handled, " pasted");
}
