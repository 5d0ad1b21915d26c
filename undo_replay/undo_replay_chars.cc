// Replay of the records that change characters within one line: deleted
// characters, a killed line end, a replacement, a deleted range and typed
// characters.  Deleted and typed characters give back one character per
// action through the ordinary typing and deleting routines.
#include <algorithm>
#include <cstring>

#include "edit/deletions.h"
#include "edit/motion.h"
#include "edit/typing.h"
#include "input/input_mode.h"
#include "screen/damage.h"
#include "screen/options_record.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/bytes.h"
#include "undo_replay/undo_replay.h"

namespace {

// Rebuilds the line buffer as its first column characters, the inserted
// text, then its characters from column + skipped on.
void rebuild_buffer(int32_t column, const char* inserted, int32_t inserted_length,
                    int32_t skipped) {
    char rebuilt[line_buffer_size];
    int32_t old_length = line_buffer.length;
    column = std::clamp<int32_t>(column, 0, line_buffer_size);
    int32_t tail_from = std::min<int32_t>(column + std::max<int32_t>(skipped, 0), line_buffer_size);
    int32_t tail = std::max<int32_t>(old_length - tail_from, 0);
    int32_t length = 0;
    auto put = [&](const char* text, int32_t n) {
        n = std::clamp<int32_t>(n, 0, line_buffer_size - length);
        std::memcpy(rebuilt + length, text, static_cast<size_t>(n));
        length += n;
    };
    put(line_buffer.text, column);  // beyond the old end the buffer holds blanks
    put(inserted, inserted_length);
    put(line_buffer.text + tail_from, tail);
    std::memcpy(line_buffer.text, rebuilt, static_cast<size_t>(length));
    line_buffer.length = length;
}

// Before an undone split joins the lines again: the first indent characters
// of the next line are the blanks the split put there.
void take_split_indent(int32_t indent) {
    line_record* next = next_line(current_line);
    if (next == nullptr || indent <= 0) return;
    indent = std::min<int32_t>(indent, next->length);
    for (int32_t i = 0; i < indent; ++i)
        if (next->text[i] != ' ') return;  // not as the split left it: keep the text
    line_record_remove(next, 0, indent);
}

// Shortens the current line to length when it is longer: what is cut are
// the blanks that typing past the end put there (text that came there since,
// a wrap's, goes too, and its row shows that).
void cut_line_to(int32_t length) {
    line_load();
    int32_t now = line_buffer.length > 0 ? line_buffer.length : current_line->length;
    if (length >= now) return;
    std::memset(line_buffer.text + length, ' ', static_cast<size_t>(line_buffer_size - length));
    line_buffer.length = length;
    line_commit_emptied();
    // The cells from the new end on, the old mark of a line that goes on too.
    damage_row_cells(view.cursor_row, length, now + (shown_line_continues(current_line) ? 1 : 0));
}

// Puts the buffer back into the line, which changed from column on.
void commit_changed_from(int32_t column) {
    line_commit_emptied();  // a replacement taken back can leave the line empty
    damage_current_line_from(column);
}

// A killed line end, a replacement or a deleted range, one action for the whole record: inserted
// goes back into the record's line in place of skipped characters, at the line's end
// (undo_killed_line_end) or at the record's column.
void replay_text(undo_replay_guard& guard, bool at_line_end, const char* inserted,
                 int32_t inserted_length, int32_t skipped) {
    undo_record* r = guard.record;
    replay_go_to(r->line_index, r->column);
    line_load();
    int32_t at = at_line_end ? line_buffer.length : r->column;
    rebuild_buffer(at, inserted, inserted_length, skipped);
    commit_changed_from(at);
    replay_end_action(guard, true);
}

// One character of an undo_deleted_chars or undo_typed_chars record, of
// bytes bytes, is given back: the record holds that much less, and the line
// is committed when the record is done.
void end_char_action(undo_replay_guard& guard, int32_t bytes) {
    if (guard.discarded) return;
    undo_record* r = guard.record;
    r->count -= bytes;
    if (r->count <= 0) line_commit();
    replay_end_action(guard, false);
}

// The cursor back on the character just given back at column.
void cursor_back_to(int32_t column) {
    line_commit();
    view.cursor_column = column;
    restore_text_cursor(cursor_stepped);
    view.last_motion_key = 'K';
}

}  // namespace

void replay_deleted_chars(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    if (r->count <= 0) return replay_end_action(guard, true);
    const char* chars = undo_saved_chars(r);
    bool backspace = r->command_letter == '#';
    const int32_t bytes = undo_last_character_length(r);  // of the character given back
    const int32_t last = r->count - bytes;
    const int32_t column = std::max<int32_t>(backspace ? r->column - r->count + 1 : r->column, 0);
    replay_go_to(r->line_index, column);
    view.cursor_column = column;  // on the byte, even where a character now covers it
    // The character goes back as it was: a TAB stays a TAB, a CR a CR, a
    // line break gets no indent, and the break between two parts of a long
    // line joins them again.
    int32_t auto_indent = options.auto_indent, input_xlate = options.input_xlate;
    int mode = input_modes.input_mode;
    options.auto_indent = 0;
    options.input_xlate = 0;
    input_modes.input_mode = mode_insert;
    undo_entry entry = static_cast<undo_entry>(undo_saved_entries(r)[last]);
    if (entry == undo_entry_char && bytes > 1) {
        insert_literal_text(chars + last, bytes);
    } else if (entry == undo_entry_char) {
        type_literal_character(chars[last]);
    } else {
        type_character(undo_line_break);  // splits the line
        if (entry == undo_entry_continuation && prev_line(current_line) != nullptr) {
            line_record* upper = prev_line(current_line);
            line_continue_into_next(upper);
            damage_line_end(upper);
        }
    }
    options.auto_indent = auto_indent;
    options.input_xlate = input_xlate;
    input_modes.input_mode = mode;
    // Back onto the place of the deletion: the end of the line above after
    // a break.
    if (!backspace && entry == undo_entry_char)
        cursor_back_to(column);
    else if (!backspace)
        cursor_left();
    end_char_action(guard, bytes);
}

void replay_killed_line_end(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    replay_text(guard, true, undo_saved_chars(r), r->count, 0);
}

void replay_replacement(undo_replay_guard& guard) {
    const auto* texts = undo_saved_texts(guard.record);
    replay_text(guard, false, texts->found, texts->found_length, texts->replacement_length);
}

void replay_deleted_range(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    replay_text(guard, false, undo_saved_chars(r), r->count, 0);
}

void replay_typed_chars(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    if (r->count <= 0) return replay_end_action(guard, true);
    const char* chars = undo_saved_chars(r);
    const int32_t bytes = undo_last_character_length(r);  // of the character taken back
    const int32_t last = r->count - bytes;
    int32_t after = r->column + r->count;  // the position after the last character held
    int32_t length_before = -1;            // the line's length before this character
    if (r->command_letter == 'I') {
        // On the byte, even where a character now covers it.
        replay_go_to(r->line_index, std::max<int32_t>(after - bytes, 0));
        view.cursor_column = std::max<int32_t>(after - bytes, 0);
        line_load();
        input_modes.text_entry_mode = input_modes.input_mode = mode_insert;
        if (bytes == 1 && view.cursor_column == line_buffer.length) {
            // An undone ENTER: the blanks that auto-indent put before the
            // moved text go, then the lines join again.
            take_split_indent(r->split_indent);
            delete_char(records_undo::no, guard.first_run);
        } else {
            if (last == 0) length_before = r->line_length;  // typing past the end filled a gap
            remove_at_cursor(bytes);
            restore_text_cursor();
        }
    } else if (bytes == 1) {
        replay_go_to(r->line_index, std::max<int32_t>(after - 1, 0));
        view.cursor_column = std::max<int32_t>(after - 1, 0);
        line_load();
        // Rubout in overwrite mode steps left and shows the stored line's
        // character there, which is the one put back.
        int32_t position = after - 2;
        char former = chars[r->count - 1];
        if (position >= 0 && position < current_line->length)
            line_record_put(current_line, position, former);
        if (position >= 0 && position < line_buffer_size) line_buffer.text[position] = former;
        input_modes.text_entry_mode = input_modes.input_mode = mode_overwrite;
        rubout(records_undo::no, guard.first_run);
        // Overwriting past the end lengthened the line.
        if (r->line_length >= 0)
            length_before = std::max(r->line_length, r->count == 1 ? 0 : position);
    } else {
        // The bytes overwritten go back in the stored line and the buffer,
        // the cursor on them.
        int32_t position = r->column - 1 + last;
        replay_go_to(r->line_index, std::max<int32_t>(position, 0));
        view.cursor_column = std::max<int32_t>(position, 0);
        line_load();
        for (int32_t i = 0; i < bytes && position >= 0; ++i) {
            if (position + i < current_line->length)
                line_record_put(current_line, position + i, chars[last + i]);
            if (position + i < line_buffer_size) line_buffer.text[position + i] = chars[last + i];
        }
        damage_row(view.cursor_row);
        input_modes.text_entry_mode = input_modes.input_mode = mode_overwrite;
        if (r->line_length >= 0) length_before = std::max(r->line_length, last == 0 ? 0 : position);
    }
    if (guard.discarded) return;
    if (length_before >= 0) cut_line_to(length_before);
    end_char_action(guard, bytes);
}
