// The one-line input editor that prompts use: one key at a time
// (edit_line_input), a whole line up to ENTER (read_line_input), and a
// prompt followed by its input (prompt_input).  The text is edited in the
// caller's buffer; the screen echo is skipped while a macro plays.
#include <cstring>

#include "app/app_globals.h"
#include "app/keyboard.h"
#include "macros/macro.h"
#include "screen/terminal.h"
#include "screen/view.h"

namespace {

bool echo_on() { return macro_globals.read_state != read_playing; }

void delete_on_screen(int column, int row, int count) {
    if (!echo_on()) return;
    term_move(column, row);
    for (int i = 0; i < count; i++) term_delch();
}

// Applies a command character to the text.
void edit_command_key(char* text, int limit, int key, int* position, int* column, int row) {
    int length = static_cast<int>(strlen(text));
    int& pos = *position;
    int& col = *column;
    switch (key) {
    case '#':
        if (pos > 0) {
            delete_on_screen(col - 1, row, 1);
            pos--;
            col--;
            memmove(text + pos, text + pos + 1, length - pos);
        } else {
            ring_bell();
        }
        break;
    case 'D':
        delete_on_screen(col, row, 1);
        if (pos < length) memmove(text + pos, text + pos + 1, length - pos);
        break;
    case 'k':
        delete_on_screen(col, row, length - pos);
        text[pos] = 0;
        break;
    case 'd':
        delete_on_screen(col - pos, row, pos);
        memmove(text, text + pos, length - pos + 1);
        col -= pos;
        pos = 0;
        break;
    case '<':
        col -= pos;
        pos = 0;
        break;
    case '>':
        col += length - pos;
        pos = length;
        break;
    case ',':
        if (pos > 0) {
            pos--;
            col--;
        } else {
            ring_bell();
        }
        break;
    case '.':
        if (pos < limit && pos < length) {
            pos++;
            col++;
        } else {
            ring_bell();
        }
        break;
    default: ring_bell(); break;
    }
    app.input_mode = app.text_entry_mode;
}

}  // namespace

int edit_line_input(char* text, int limit, int key, int* position, int* column, int* row) {
    if (app.input_mode == mode_command) {
        edit_command_key(text, limit, key, position, column, *row);
    } else if (key >= 32 && key <= 126) {
        int length = static_cast<int>(strlen(text));
        if (length < limit - 1) {
            if (echo_on()) {
                term_move(*column, *row);
                term_insch(static_cast<char>(key));
            }
            (*column)++;
            memmove(text + *position + 1, text + *position, length - *position + 1);
            text[(*position)++] = static_cast<char>(key);
        } else {
            ring_bell();
        }
    }
    if (echo_on()) term_move(*column, *row);
    return static_cast<int>(strlen(text));
}

int read_line_input(char* text, int limit, int column, int row, input_row_start clear,
                    input_text_start start) {
    int position = 0;
    if (start == text_empty || limit < 1) {
        if (limit >= 1) text[0] = 0;
    } else if (static_cast<int>(strlen(text)) > limit - 1) {
        text[limit - 1] = 0;
    }
    if (clear == row_cleared && echo_on()) {
        term_move(column, row);
        term_clrtoeol(row);
    }
    if (start == text_given && text[0] != 0 && echo_on()) {
        term_print(column, row, cursor_stays, text);
        term_move(column, row);
    }
    app.input_mode = app.text_entry_mode;
    int length = 0;
    int key;
    do {
        key = Read_Char();
        length = edit_line_input(text, limit, key, &position, &column, &row);
    } while (key != key_enter);
    return length;
}

int prompt_input(int column, int row, const char* prompt, int input_column, int input_row,
                 char* result, int limit) {
    view_save_reset();
    bool initial_text = input_column == input_in_prompt && input_row == input_in_prompt;
    if (column >= 0 && row >= 0 && echo_on() && input_column != input_in_prompt &&
        input_row != input_in_prompt) {
        term_move(column, row);
        term_clrtoeol(row);
        term_print(column, row, cursor_stays, prompt);
    }
    result[0] = 0;
    if (input_column == input_after_prompt && input_row == input_after_prompt) {
        // Right after the prompt, wherever the prompt stands.
        input_column = (column > 0 ? column : 0) + static_cast<int>(strlen(prompt));
        input_row = row;
    } else if (initial_text) {
        strncat(result, prompt, limit - 1);
        input_column = column;
        input_row = row;
    }
    int length = read_line_input(result, limit, input_column, input_row, row_cleared, text_given);
    view_restore();
    restore_text_cursor();
    return length;
}
