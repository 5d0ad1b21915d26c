// ENTER's line split with auto indent, and the joining of two lines that
// DelChar and Rubout make at a line end.
#include <algorithm>
#include <cstring>

#include "edit/deletions.h"
#include "edit/edit_globals.h"
#include "edit/motion.h"
#include "edit/typing.h"
#include "options/options.h"
#include "screen/damage.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/bytes.h"
#include "undo/undo.h"

namespace {

// ENTER at column 0: an empty line above; the cursor stays on its text.
void open_line_above() {
    line_commit();
    if (recording_undo()) push_undo_ins_lines('I', 1, current_line_number(), 0);
    int32_t number = current_line_number_keyed();
    line_record* fresh = line_record_new(0);
    int status = list_ok;
    list_insert_after(current_lines(), current_line->prev, fresh, &status);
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
    if (column < line_buffer.length) {
        int32_t rest = line_buffer.length - column;
        if (rest > max_line_length) {
            show_message("Maximum line size reached");
            return;
        }
        // A long rest keeps every character: the indent gives way.
        indent = std::clamp<int32_t>(indent, 0, max_line_length - rest);
        std::memset(editing.scratch_line.text, ' ', static_cast<size_t>(indent + 5));
        std::memcpy(editing.scratch_line.text + indent, line_buffer.text + column,
                    static_cast<size_t>(rest));
        editing.scratch_line.length = rest + indent;
        line_buffer.length = column;
        indent_stored = indent;
    }
    line_commit();
    if (recording_undo())
        push_undo_split(current_line_number(), current_line->length, indent_stored);

    line_record* fresh = line_record_of(editing.scratch_line.text, editing.scratch_line.length);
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

int join_lines() {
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
    std::memset(line_buffer.text, ' ', line_buffer_size);
    std::memcpy(line_buffer.text, current_line->text, static_cast<size_t>(current_line->length));
    std::memcpy(line_buffer.text + current_line->length, next->text,
                static_cast<size_t>(next->length));
    line_buffer.length = total;
    line_commit();
    if (view.cursor_row == last_text_row()) {
        // The next line is below the screen.
        int unlinked = list_ok;
        list_unlink(current_lines(), next, &unlinked);
        if (view.bottom_line == next) view.bottom_line = current_line;
        line_record_free(next);
    } else {
        cursor_down();
        bool line_after = current_line->next != nullptr;
        del_line();
        if (line_after) cursor_up();
    }
    damage_row(view.cursor_row);
    restore_text_cursor();
    return 1;
}
