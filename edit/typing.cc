// Typing characters into the line buffer in insert and overwrite mode.
#include "edit/typing.h"

#include <algorithm>
#include <cstring>

#include "app/keyboard.h"
#include "edit/edit_globals.h"
#include "input/input_mode.h"
#include "options/wrap.h"
#include "screen/damage.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/bytes.h"
#include "undo/undo.h"

namespace {

void type_overwriting(char c) {
    int32_t& column = view.cursor_column;
    if (column > last_typing_column) {
        show_message("Maximum line size reached");
        return;
    }
    char overwritten = line_buffer.text[column];
    // Recorded first: the record keeps the line as it stood.
    if (recording_undo())
        push_undo_type_char(overwritten, 'O', current_line_number(), column + 1,
                            line_buffer.length);
    line_buffer.text[column] = c;
    damage_row_cells(view.cursor_row, column, column + 1);
    ++column;
    restore_text_cursor(cursor_stepped);
    int32_t length_before = line_buffer.length;
    if (column > line_buffer.length) line_buffer.length = column;
    // The mark of a line that goes on follows its end.
    if (line_buffer.length > length_before && shown_line_continues(current_line))
        damage_row_cells(view.cursor_row, length_before, shown_line_end(current_line));
}

void type_inserting(char c) {
    int32_t& column = view.cursor_column;
    if (line_buffer.length > last_typing_column || column > last_typing_column) {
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
    if (recording_undo())
        push_undo_type_char(' ', 'I', current_line_number(), column, length_before);
    char* text = line_buffer.text;
    std::memmove(text + column + 1, text + column,
                 static_cast<size_t>(line_buffer.length - column));
    text[column] = c;
    ++line_buffer.length;
    // The mark of a line that goes on follows its end, from before a gap
    // filled past it too.
    int32_t from = shown_line_continues(current_line) ? std::min(column, length_before) : column;
    damage_row_cells(view.cursor_row, from, shown_line_end(current_line));
    ++column;
    restore_text_cursor(cursor_stepped);
    // A replay restores text as it was, without wrapping it.
    if (options.text_wrapping != 0 && recording_undo()) {
        flush_undo();
        auto_wrap(0);
    }
}

}  // namespace

void type_literal_character(char c) {
    line_load();
    if (input_modes.input_mode == mode_overwrite)
        type_overwriting(c);
    else
        type_inserting(c);
}

void type_character(int key) {
    line_load();
    char c = static_cast<char>(key);
    if (c == key_enter) {
        split_line();
        return;
    }
    if (c == '\t' && options.input_xlate == 1) {
        int32_t x = view.cursor_column;
        for (int32_t n = next_tab_stop(x, options.tabstop) - x; n > 0; --n) type_character(' ');
        return;
    }
    if (input_modes.input_mode == mode_overwrite)
        type_overwriting(c);
    else
        type_inserting(c);
}
