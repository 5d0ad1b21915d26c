// Typing characters into the line buffer in insert and overwrite mode.
#include "edit/typing.h"

#include <algorithm>
#include <cstring>

#include "edit/edit_globals.h"
#include "edit/wrap.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "platform/cp437.h"
#include "screen/damage.h"
#include "screen/line_columns.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/bytes.h"
#include "text/utf8.h"
#include "undo/undo.h"

namespace {

// The mark of a line that goes on follows its end: the cells from the old
// end to the new one when the line grew.
void damage_grown_end(int32_t length_before) {
    if (line_buffer.length > length_before && shown_line_continues(current_line))
        damage_row_cells(view.cursor_row, length_before, shown_line_end(current_line));
}

// Puts the n bytes of one character over the n bytes at the cursor (the
// buffer's blanks past its end) and steps past them, recording the bytes
// overwritten.
void overwrite_in_place(const char* bytes, int32_t n) {
    int32_t& column = view.cursor_column;
    char* at = line_buffer.text + column;
    // Recorded first: the record keeps the line as it stood.
    if (recording_undo()) {
        if (n == 1)
            push_undo_type_char(at[0], 'O', current_line_number(), column + 1, line_buffer.length);
        else
            push_undo_type_character(at, n, 'O', current_line_number(), column + 1,
                                     line_buffer.length);
    }
    std::memcpy(at, bytes, static_cast<size_t>(n));
    damage_row_cells(view.cursor_row, column, column + n);
    column += n;
    int32_t length_before = line_buffer.length;
    if (column > line_buffer.length) line_buffer.length = column;
    restore_text_cursor(cursor_stepped);
    damage_grown_end(length_before);
}

// Puts the n bytes of one character in place of the replaced bytes at the
// cursor (none: the character goes in there) and steps past it; one undo
// action takes it back.
void replace_at_cursor(const char* bytes, int32_t n, int32_t replaced) {
    int32_t& column = view.cursor_column;
    char* text = line_buffer.text;
    if (recording_undo()) {
        int32_t index = current_line_number();
        if (replaced < undo_text_limit) {
            push_undo_replace(text + column, replaced, bytes, n, index, column);
        } else {
            push_undo_del_chars(text, replaced, index, column);
            push_undo_replace("", 0, bytes, n, index, column);
        }
    }
    int32_t length_before = line_buffer.length;
    std::memmove(text + column + n, text + column + replaced,
                 static_cast<size_t>(line_buffer.length - column - replaced));
    std::memcpy(text + column, bytes, static_cast<size_t>(n));
    line_buffer.length += n - replaced;
    if (n < replaced)
        std::memset(text + line_buffer.length, ' ', static_cast<size_t>(replaced - n));
    damage_row_cells(view.cursor_row, column,
                     std::max<int32_t>(length_before, line_buffer.length) + 1);
    column += n;
    restore_text_cursor(cursor_stepped);
}

// Overwrite mode: the character at the cursor, with its marks, gives way
// to the n bytes typed; a mark typed (joins) goes in after the character
// before it instead.
void type_overwriting(const char* bytes, int32_t n, bool joins) {
    int32_t& column = view.cursor_column;
    if (column + n > max_line_length) {
        show_message("Maximum line size reached");
        return;
    }
    if (column >= line_buffer.length) {
        overwrite_in_place(bytes, n);  // nothing to replace: the blanks past the end
        return;
    }
    int32_t replaced =
        joins ? 0 : next_character(line_buffer.text, line_buffer.length, column) - column;
    if (replaced == n) {
        overwrite_in_place(bytes, n);
        return;
    }
    if (line_buffer.length - replaced + n > max_line_length) {
        show_message("Maximum line size reached");
        return;
    }
    replace_at_cursor(bytes, n, replaced);
}

void type_inserting(const char* bytes, int32_t n) {
    int32_t& column = view.cursor_column;
    if (line_buffer.length + n > max_line_length || column + n > max_line_length) {
        show_message("Maximum line size reached");
        return;
    }
    int32_t length_before = line_buffer.length;  // undo takes a filled gap back too
    if (column > line_buffer.length) {
        if (options.text_wrapping == 0) {
            line_buffer.length = column;  // the gap holds the buffer's blanks
        } else {
            ring_bell();
            column = line_buffer.length;
            restore_text_cursor();
        }
    }
    if (recording_undo()) {
        if (n == 1)
            push_undo_type_char(' ', 'I', current_line_number(), column, length_before);
        else
            push_undo_type_character(bytes, n, 'I', current_line_number(), column, length_before);
    }
    char* text = line_buffer.text;
    std::memmove(text + column + n, text + column,
                 static_cast<size_t>(line_buffer.length - column));
    std::memcpy(text + column, bytes, static_cast<size_t>(n));
    line_buffer.length += n;
    // The mark of a line that goes on follows its end, from before a gap
    // filled past it too.
    int32_t from = shown_line_continues(current_line) ? std::min(column, length_before) : column;
    damage_row_cells(view.cursor_row, from, shown_line_end(current_line));
    column += n;
    // A mark that came after the cursor joins what went in: the cursor
    // goes past it.
    if (character_start(text, line_buffer.length, column) < column)
        column = next_character(text, line_buffer.length, column);
    restore_text_cursor(cursor_stepped);
    // A replay restores text as it was, without wrapping it.
    if (options.text_wrapping != 0 && recording_undo()) {
        flush_undo();
        auto_wrap(0);
    }
}

// Types the n bytes of one character by the input mode.
void type_bytes(const char* bytes, int32_t n, bool joins) {
    line_load();
    if (input_modes.input_mode == mode_overwrite)
        type_overwriting(bytes, n, joins);
    else
        type_inserting(bytes, n);
}

}  // namespace

void type_literal_character(char c) { type_bytes(&c, 1, false); }

void insert_literal_text(const char* bytes, int32_t n) {
    line_load();
    type_inserting(bytes, n);
}

void type_utf8_character(const char* bytes, int32_t n) {
    if (!utf8_view_shown()) {
        // The code page 437 view takes the byte whose glyph it is.
        int byte =
            cp437_from_code_point(static_cast<uint32_t>(utf8_char_at(bytes, n, 0).code_point));
        if (byte < 0) {
            ring_bell();
            show_message(no_code_page_character_message);
            return;
        }
        type_character(byte);
        return;
    }
    type_bytes(bytes, n, utf8_char_width(utf8_char_at(bytes, n, 0)) == 0);
}

void type_character(int key) {
    line_load();
    char c = static_cast<char>(key);
    if (c == key_enter) {
        split_line();
        return;
    }
    if (c == '\t' && options.input_xlate == 1) {
        // Blanks up to the next stop of the display columns.
        int32_t x = cursor_display_column();
        for (int32_t n = next_tab_stop(x, options.tabstop) - x; n > 0; --n) type_character(' ');
        return;
    }
    type_bytes(&c, 1, false);
}
