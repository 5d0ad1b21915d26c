// The deleting commands: DelChar, Rubout, DeleteWord, DelLeft, DelRight and
// DelLine, and the column-range removal.  The joins are in split_join.cc.
#include "edit/deletions.h"

#include <algorithm>
#include <cstring>

#include "edit/buffers.h"
#include "edit/edit_globals.h"
#include "edit/motion.h"
#include "edit/wrap.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "screen/damage.h"
#include "screen/line_columns.h"
#include "screen/options_record.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "undo/undo.h"

namespace {

// Records the deletion of the character of n bytes at column, under the
// letter of DelChar or Rubout.
void push_deleted_character(char letter, const char* bytes, int32_t n, int32_t line_index,
                            int32_t column) {
    if (n == 1)
        push_undo_del_char(letter, bytes[0], line_index, column);
    else
        push_undo_del_character(letter, bytes, n, line_index, column);
}

}  // namespace

void remove_at_cursor(int32_t n) {
    int32_t column = view.cursor_column;
    n = std::min(n, line_buffer.length - column);
    if (n <= 0) return;
    char* text = line_buffer.text;
    // The characters from the cursor to the old end move left, and the
    // mark of a line that goes on with them.
    damage_row_cells(view.cursor_row, column, shown_line_end(current_line));
    std::memmove(text + column, text + column + n,
                 static_cast<size_t>(line_buffer.length - column - n));
    line_buffer.length -= n;
    std::memset(text + line_buffer.length, ' ', static_cast<size_t>(n));
    // The record's bytes stay as they are until the buffer is committed
    // (which keeps its TAB spans): only its length follows.
    current_line->length = std::max<int32_t>(current_line->length - n, 0);
    // An empty buffer is never committed, so an emptied line is stored as empty.
    if (line_buffer.length == 0) {
        current_line->length = 0;
        line_record_changed(current_line);
    }
    list_touch(current_lines());
}

void delete_char(records_undo records_it, bool first_run) {
    line_load();
    int32_t column = view.cursor_column;
    if (column > line_buffer.length) return;
    const bool records = records_it == records_undo::yes;
    if (column == line_buffer.length) {
        // A line break is recorded only when the join took place.
        int32_t index = records ? current_line_number() : 0;
        line_commit();
        bool one_line = line_joins_next(current_line);
        if (join_lines(first_run) && records)
            push_undo_del_break(undo_del_char_letter, one_line, index, column);
        return;
    }
    const char* text = line_buffer.text;
    int32_t n = next_character(text, line_buffer.length, column) - column;
    if (records)
        push_deleted_character(undo_del_char_letter, text + column, n, current_line_number(),
                               column);
    remove_at_cursor(n);
    restore_text_cursor();
    // A replay restores text as it was, without wrapping it.
    if (options.text_wrapping != 0 && recording_undo()) {
        flush_undo();
        auto_wrap(1);
    }
}

void rubout(records_undo records, bool first_run) {
    if (view.cursor_column <= 0) {
        line_commit();
        if (current_line == first_line()) return;
        cursor_up();
        end_of_line();
        int32_t column = view.cursor_column;
        line_commit();
        bool one_line = line_joins_next(current_line);
        if (join_lines(first_run) && recording_undo())
            push_undo_del_break(undo_rubout_letter, one_line, current_line_number(), column);
        return;
    }
    cursor_left();
    line_load();
    int32_t column = view.cursor_column;
    if (column >= line_buffer.length) return;
    int32_t n = next_character(line_buffer.text, line_buffer.length, column) - column;
    if (input_modes.text_entry_mode == mode_insert) {
        if (records == records_undo::yes)
            push_deleted_character(undo_rubout_letter, line_buffer.text + column, n,
                                   current_line_number(), column);
        delete_char(records_undo::no, first_run);
        return;
    }
    // Overwrite mode: the stored line's character comes back, when it
    // takes the bytes of the one on show; past the stored end, blanks.
    const char* stored = current_line->text;
    int32_t stored_length = current_line->length;
    if (column >= stored_length)
        std::memset(line_buffer.text + column, ' ', static_cast<size_t>(n));
    else if (character_start(stored, stored_length, column) == column &&
             next_character(stored, stored_length, column) - column == n)
        std::memcpy(line_buffer.text + column, stored + column, static_cast<size_t>(n));
    damage_row_cells(view.cursor_row, column, column + n);
}

void delete_word(bool first_run) {
    if (view.cursor_column >=
        previous_character(current_line->text, current_line->length, current_line->length)) {
        ring_bell();
        return;
    }
    line_commit();
    const char* text = current_line->text;
    int32_t length = current_line->length;
    int32_t p = view.cursor_column;
    // The committed line can be shorter than the stored one was.
    if (p >= length) {
        ring_bell();
        return;
    }
    auto delimiter = [&](int32_t at) { return word_delimiter_at(text, length, at); };
    int32_t i = p;
    while (i < length && delimiter(i)) i = next_character(text, length, i);
    int32_t end = next_character(text, length, p);  // after the last character taken
    if (i < length) {
        while (i < length && !delimiter(i)) i = next_character(text, length, i);
        end = i;
    }
    int32_t n = end - p;
    if (n <= 0) return;
    push_undo_del_chars(text, n, current_line_number(), p);
    int32_t characters = 0;
    for (int32_t at = p; at < end; at = next_character(text, length, at)) ++characters;
    for (int32_t k = 0; k < characters; ++k) delete_char(records_undo::no, first_run);
}

void del_left() {
    line_load();
    int32_t length = line_buffer.length;
    int32_t n = view.cursor_column;
    if (length == 0 || n > length) return;
    push_undo_del_chars(line_buffer.text, n, current_line_number(), 0);
    int32_t r = length - n;
    view.cursor_column = 0;
    restore_text_cursor();
    std::memmove(line_buffer.text, line_buffer.text + n, static_cast<size_t>(r));
    std::memset(line_buffer.text + r, ' ', static_cast<size_t>(line_buffer_size - r));
    line_buffer.length = r;
    line_commit_emptied();
    damage_row(view.cursor_row);
    restore_text_cursor();
}

void del_right() {
    line_load();
    int32_t column = view.cursor_column;
    if (line_buffer.length == 0 || column >= line_buffer.length) return;
    push_undo_kill_eol(&line_buffer, column, current_line_number(), column);
    damage_row_cells(view.cursor_row, column, shown_line_end(current_line));
    line_buffer.length = column;
    if (column == 0) {
        current_line->length = 0;
        line_record_changed(current_line);
    }
    list_touch(current_lines());
    std::memset(line_buffer.text + column, ' ', static_cast<size_t>(line_buffer_size - column));
    restore_text_cursor();
}

void delete_line(records_undo records, bool first_run) {
    line_commit();
    line_list* lines = current_lines();
    if (first_run) single_line_buffer_flush();
    single_line_buffer_append_copy(current_line);

    int row = view.cursor_row;
    int32_t column = view.cursor_column;
    int was_last = undo_was_inner_line;
    line_record* following = next_line(current_line);
    if (following == nullptr) {
        // The only line is recorded apart, so that its undo also takes away
        // the empty line left in its place.
        was_last = lines->count > 1 ? undo_was_last_line : undo_was_only_line;
        // Up and down again, so that the line above is on the screen.
        cursor_up();
        cursor_down();
        row = view.cursor_row;
        if (lines->count > 1) {
            --view.cursor_row;
            following = prev_line(current_line);
        }
    }
    int32_t index = current_line_number();
    line_record* removed = current_line;
    line_record* above = prev_line(removed);
    int status = list_ok;
    line_run_leaving(lines, removed, removed);
    list_unlink(lines, removed, &status);
    // The rows from the removed line's down show the lines after it.
    damage_rows_moved(row, 1);
    if (lines->count == 0) {
        // A file always keeps one line.
        following = line_record_new(0);
        list_append(lines, following);
    }
    current_line = following;
    current_line_number_set(was_last == undo_was_last_line ? index : index + 1);
    // The view leaves the removed record before anything reads it.
    view.cursor_row = recompute_view(view.cursor_row);
    restore_text_cursor();

    // An empty only line gives way to an empty line: nothing to take back.
    bool changed = !(was_last == undo_was_only_line && removed->length == 0);
    if (records == records_undo::yes && changed)
        push_undo_del_line(removed, was_last, index, column);
    else
        line_record_free(removed);
    // The line above may have ended in the line taken away: its mark goes.
    if (above != nullptr) damage_line_end(above);
}

repetition del_char_command(const command_args& a) {
    delete_char(records_undo::yes, a.index == 1);
    return repetition::go_on;
}

repetition rubout_command(const command_args& a) {
    rubout(records_undo::yes, a.index == 1);
    return repetition::go_on;
}

repetition delete_word_command(const command_args& a) {
    delete_word(a.index == 1);
    return repetition::go_on;
}

repetition del_line_command(const command_args& a) {
    delete_line(records_undo::yes, a.index == 1);
    return repetition::go_on;
}

void delete_range(line_record* line, int32_t first, int32_t last, int row) {
    int32_t length = line->length;
    if (length == 0 || length < first || first < 0) return;
    if (last >= length) last = length - 1;
    if (last < first) return;
    int32_t removed = last - first + 1;
    line_record_remove(line, first, removed);
    // The view does not scroll for it: a range right of the view changes
    // nothing shown (a byte's column is never right of its offset).
    if (row < 0 || row >= screen_rows || (!utf8_view_shown() && first > terminal.view_right))
        return;
    damage_row_from(row, first);
    restore_text_cursor();
}
