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
#include "text/view_columns.h"
#include "undo/undo.h"

namespace {

// Whether the file holds at least n lines from line down.
bool lines_from(const line_record* line, int32_t n) {
    for (; line != nullptr && n > 0; line = next_line(line)) --n;
    return n <= 0;
}

// Where a list line goes into a file line so that it starts at display
// column c: the start of the character that covers c (or the line's end),
// after blanks that fill the columns from there up to c (past the end, or
// beside the left half of a wide character).
struct insertion {
    int32_t at;   // byte offset in the line
    int32_t pad;  // blanks before the list line
};

insertion insertion_at(const line_record* line, int32_t c) {
    const text_view shown = current_text_state.view;
    int32_t at =
        std::min<int32_t>(view_offset_of_column(shown, line->text, line->length, c), line->length);
    return {at, c - view_column_of(shown, line->text, line->length, at)};
}

// Rebuilds the line buffer with pad blanks and the text put in at offset at.
void insert_into_buffer(insertion where, const line_record* text) {
    int32_t old_length = line_buffer.length;
    int32_t added = where.pad + text->length;
    if (old_length > where.at)
        std::memmove(line_buffer.text + where.at + added, line_buffer.text + where.at,
                     static_cast<size_t>(old_length - where.at));
    std::memset(line_buffer.text + where.at, ' ', static_cast<size_t>(where.pad));
    std::memcpy(line_buffer.text + where.at + where.pad, text->text,
                static_cast<size_t>(text->length));
    line_buffer.length = old_length + added;
}

// The display columns of a list line, in the current file's view.
int32_t columns_of(const line_record* line) {
    return view_width(current_text_state.view, line->text, line->length);
}

}  // namespace

namespace {

// The paste: each list line into one file line from the area's first line
// down, at display column c, or, given starts (an undo putting back what a
// cut took), at each line's byte offset there.
void paste_list(line_list* list, line_block* area, const int32_t* starts) {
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
    const int32_t cursor = view.cursor_column;
    const bool insert_rule = area->operation_letter == column_insert;
    const bool recording = undo_state != undo_replaying;
    if (current_line != area->first_line) {
        current_line = area->first_line;
        current_line_number_count();
    }
    const int32_t column =
        view_column_of(current_text_state.view, current_line->text, current_line->length, cursor);
    const int32_t index = current_line_number();
    // The commits below may replace the first line's record: the area's
    // first line is found again from the one before it.
    line_record* before = prev_line(area->first_line);
    // Each pasted line's length before the paste and where its text went
    // in, for the undo record.
    auto* old_lengths =
        recording ? static_cast<int32_t*>(alloc_or_quit(sizeof(int32_t) * list->count)) : nullptr;
    auto* pasted_at =
        recording ? static_cast<int32_t*>(alloc_or_quit(sizeof(int32_t) * list->count)) : nullptr;
    // And each one's TAB spans, for the undo to give back with its text.
    line_record** spans_before = nullptr;

    int32_t widest = 0;
    for (const line_record* n = list->first; n != nullptr; n = next_line(n))
        widest = std::max(widest, columns_of(n));

    int32_t handled = 0, pasted = 0;
    bool stopped = false, on_screen = true;
    int row = view.cursor_row;
    line_record* line = area->first_line;
    line_record* last_handled = line;
    for (const line_record* text = list->first; text != nullptr && line != nullptr;
         text = next_line(text)) {
        int32_t old_length = line->length;
        insertion where =
            starts != nullptr ? insertion{starts[pasted], 0} : insertion_at(line, column);
        bool inserts = text->length > 0 &&
                       (!insert_rule ||
                        view_width(current_text_state.view, line->text, line->length) > column);
        if (inserts && old_length + where.pad + text->length > max_line_length) {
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
            insert_into_buffer(where, text);
            line_commit();
            line = current_line;
        }
        if (old_lengths != nullptr) {
            old_lengths[pasted] = old_length;
            pasted_at[pasted] = where.at;
        }
        ++pasted;
        ++handled;
        last_handled = line;
        if (on_screen && row < screen_rows) {
            if (inserts) damage_row_from(row, where.at);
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
    view.cursor_column = view_offset_of_column(current_text_state.view, current_line->text,
                                               current_line->length, column);
    restore_text_cursor();

    if (recording && pasted > 0) {
        push_undo_col_paste(list, pasted, old_lengths, pasted_at, spans_before, index, cursor);
    } else {
        memory_free(old_lengths);
        memory_free(pasted_at);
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

}  // namespace

void paste_columns(line_list* list, line_block* area) { paste_list(list, area, nullptr); }

void paste_columns_back(line_list* list, line_block* area, const int32_t* starts) {
    paste_list(list, area, starts);
}
