// ENTER's line split with auto indent, and the joining of two lines that
// DelChar and Rubout make at a line end.
#include <algorithm>
#include <cstring>

#include "edit/deletions.h"
#include "edit/edit_globals.h"
#include "edit/motion.h"
#include "edit/typing.h"
#include "screen/damage.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/bytes.h"
#include "text/original_bytes.h"
#include "undo/undo.h"

namespace {

// ENTER at column 0: an empty line above; the cursor stays on its text.
// Inside a long line the empty line ends the line before it, so that the
// line gets one line end where ENTER was pressed.
void open_line_above() {
    line_commit();
    line_list* lines = current_lines();
    line_record* before = prev_line(current_line);
    bool inside = before != nullptr && line_joins_next(before);
    if (recording_undo())
        push_undo_ins_lines('I', 1, current_line_number(), 0,
                            inside ? undo_inside_line : undo_between_lines);
    int32_t number = current_line_number_keyed();
    line_record* fresh = line_record_new(0);
    if (inside) fresh->flags = line_continued;
    int status = list_ok;
    list_insert_after(lines, before, fresh, &status);
    line_run_entered(lines, fresh, fresh);
    current_line = fresh;
    keep_line_number(number);
    // The rows from the cursor's down show the lines one row lower, below
    // the new line.
    damage_rows_moved(view.cursor_row, -1);
    cursor_down();
    view.cursor_row = recompute_view(view.cursor_row);
}

// The indent the new line of a split starts with.
int32_t split_indent() {
    int32_t indent = count_leading_blanks(&line_buffer);
    if (options.auto_indent == 0) return 0;
    // Only a line with text sets the remembered indent; an empty or all-blank line reuses the last
    // one, so blank lines between indented ones do not lose it.
    if (line_buffer.length != 0 && line_buffer.length != indent)
        editing.remembered_indent = indent;
    else
        indent = editing.remembered_indent;
    return indent;
}

}  // namespace

void split_line() {
    if (view.cursor_column == 0) {
        open_line_above();
        return;
    }
    int32_t column = view.cursor_column;
    int32_t indent = split_indent();
    int32_t indent_stored = 0;  // blanks put before the moved text
    editing.scratch_line.length = 0;
    const bool moves = column < line_buffer.length;
    const int32_t rest = line_buffer.length - column;
    if (moves) {
        if (rest > max_line_length) {
            show_message("Maximum line size reached");
            return;
        }
        // A long rest keeps every character: the indent gives way.
        indent = std::clamp<int32_t>(indent, 0, max_line_length - rest);
        indent_stored = indent;
    }
    // Recorded before the line is cut, so that the record keeps it as it
    // stood; at column the shortened line's length.
    if (recording_undo())
        push_undo_split(
            current_line_number(),
            moves ? column : (line_buffer.length > 0 ? line_buffer.length : current_line->length),
            indent_stored);
    // The TAB spans of the moved text go with it.
    tab_span spans[max_tab_spans];
    int32_t span_count = current_line_spans(spans);
    if (moves) {
        std::memset(editing.scratch_line.text, ' ', static_cast<size_t>(indent + 5));
        std::memcpy(editing.scratch_line.text + indent, line_buffer.text + column,
                    static_cast<size_t>(rest));
        editing.scratch_line.length = rest + indent;
        line_buffer.length = column;
    }
    int32_t moved = 0;
    for (int32_t i = 0; i < span_count; ++i)
        if (spans[i].start >= column)
            spans[moved++] = {static_cast<int16_t>(spans[i].start - column + indent_stored),
                              static_cast<int16_t>(spans[i].end - column + indent_stored)};
    line_commit();

    // The line ends here; what follows takes its place in a long line.
    uint8_t below = current_line->flags & line_continues;
    current_line->flags &= static_cast<uint8_t>(~line_continues);
    const scratch_line_area& scratch = editing.scratch_line;
    line_record* fresh = line_record_new_with_spans(
        scratch.text, scratch.length,
        static_cast<uint32_t>(line_checksum(scratch.text, scratch.length)), spans, moved, below);
    int status = list_ok;
    list_insert_after(current_lines(), current_line, fresh, &status);

    restore_text_cursor();
    bool last_row = view.cursor_row == last_text_row();
    cursor_down();
    // The split line stands a row above the cursor now, on the new line's
    // row; the rows below show the lines one row lower (a scroll at the
    // bottom moved them all).
    if (!last_row) damage_rows_moved(view.cursor_row, -1);
    damage_row(view.cursor_row - 1);
    damage_row(view.cursor_row);
    view.cursor_column = 0;
    restore_text_cursor();
    view.cursor_column = indent;
    restore_text_cursor();
    view.cursor_row = recompute_view(view.cursor_row);
}

int join_lines(bool first_run) {
    line_commit();
    line_record* next = next_line(current_line);
    if (next == nullptr) return 0;
    int32_t total = current_line->length + next->length;
    // Undoing a split gives back a line that may have had 382 characters.
    int32_t limit = undo_state == undo_replaying ? max_line_length : max_line_length - 1;
    if (total > limit) {
        show_message("Can't join lines - lines too long");
        return 0;
    }
    line_join_next();
    if (view.cursor_row == last_text_row()) {
        // The next line is below the screen.
        int unlinked = list_ok;
        line_run_leaving(current_lines(), next, next);
        list_unlink(current_lines(), next, &unlinked);
        if (view.bottom_line == next) view.bottom_line = current_line;
        line_record_free(next);
    } else {
        cursor_down();
        bool line_after = next_line(current_line) != nullptr;
        delete_line(records_undo::no, first_run);
        if (line_after) cursor_up();
    }
    damage_row(view.cursor_row);
    restore_text_cursor();
    return 1;
}
