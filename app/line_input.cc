// The one-line input editor that prompts use: one key at a time
// (edit_line_input), a whole line up to ENTER (read_line_input), and a
// prompt followed by its input (prompt_input).  The text is edited in the
// caller's buffer; the screen echo is skipped while a macro plays.
#include <algorithm>
#include <cstring>

#include "app/keyboard.h"
#include "input/input_mode.h"
#include "macros/macro.h"
#include "screen/resize.h"
#include "screen/terminal.h"
#include "screen/view.h"

namespace {

// Only drawing depends on this: the text, position and column change the same way while a macro
// plays, so replayed keys give the same result unseen.
bool echo_on() { return macro_globals.read_state != read_playing; }

void delete_on_screen(int column, int row, int count) {
    if (!echo_on()) return;
    term_move(column, row);
    for (int i = 0; i < count; i++) term_delch();
}

// Applies a command character to the text.
void edit_command_key(char* text, int limit, int key, int* position, int* column, int row) {
    int length = static_cast<int>(strlen(text));
    // Position and column move in step, so col - pos is the column of the first character; 'd' and
    // '<' rely on that to find the start.
    int& pos = *position;
    int& col = *column;
    switch (key) {
    case '#':
        if (pos > 0) {
            delete_on_screen(col - 1, row, 1);
            pos--;
            col--;
            // With pos already lowered, length - pos bytes are the tail and its terminator: "abc"
            // with the cursor at 2 moves "c" and the zero to 1 and gives "ac".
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
        // The extra byte carries the terminator: "hello" at position 2 loses two cells on the
        // screen, moves four bytes and becomes "llo".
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
    // Command mode lasts for one key, an unknown one included; without this the next letter would
    // be taken as a command too.
    input_modes.input_mode = input_modes.text_entry_mode;
}

}  // namespace

// Applies one key and returns the text's new length. A key that is neither a command nor printable
// leaves the text alone.
int edit_line_input(char* text, int limit, int key, int* position, int* column, int* row) {
    if (input_modes.input_mode == mode_command) {
        edit_command_key(text, limit, key, position, column, *row);
    } else if (is_printable_key(key)) {
        int length = static_cast<int>(strlen(text));
        // One byte is kept for the terminator: a limit of 5 takes four characters and the fifth
        // rings the bell.
        if (length < limit - 1) {
            if (echo_on()) {
                term_move(*column, *row);
                term_insch(static_cast<char>(key));
            }
            (*column)++;
            // Typing inserts, whichever text entry mode is set; the tail moves up with its
            // terminator before the new character goes in.
            memmove(text + *position + 1, text + *position, length - *position + 1);
            text[(*position)++] = static_cast<char>(key);
        } else {
            ring_bell();
        }
    }
    if (echo_on()) term_move(*column, *row);
    return static_cast<int>(strlen(text));
}

namespace {

// The line input reading now: what a paste and a resize work on.
struct line_input_state {
    char* text;
    int limit;             // the field's size now, terminator included
    int buffer_limit;      // the text buffer's size
    int (*field_width)();  // the field's width at the present size, or null
    // These point at the reader's own variables, so a paste or a resize moves the same cursor that
    // the key loop uses.
    int* position;
    int* column;
    int* row;
};

// A paste into a prompt: its first line, as typed.
void paste_into_line_input(const std::string& pasted, void* data) {
    paste_first_line(
        pasted,
        [](char c, void* state) {
            auto* in = static_cast<line_input_state*>(state);
            edit_line_input(in->text, in->limit, c, in->position, in->column, in->row);
        },
        data);
}

// A field whose width follows the screen takes its width at the new size;
// the text and the cursor are kept inside it.
void fit_line_input(line_input_state* in) {
    if (in->field_width == nullptr) return;
    // The extra one is for the terminator, and the buffer's size caps it: with a buffer of 80, a
    // width of 30 gives 31 and a width of 100 gives 80.
    in->limit = std::clamp(in->field_width() + 1, 1, in->buffer_limit);
    // Taken before the position changes. Column 15 at position 10 means a start of 5; if the text
    // is cut to 6 characters, the cursor goes to column 11.
    int start = *in->column - *in->position;
    if (static_cast<int>(strlen(in->text)) > in->limit - 1) in->text[in->limit - 1] = 0;
    int length = static_cast<int>(strlen(in->text));
    if (*in->position > length) {
        *in->position = length;
        *in->column = start + length;
    }
}

// After a resize: the text so far and the cursor in it.
void repaint_line_input(void* data) {
    auto* in = static_cast<line_input_state*>(data);
    fit_line_input(in);
    if (!echo_on()) return;
    int start = *in->column - *in->position;
    term_move(start, *in->row);
    term_clrtoeol(*in->row);
    term_print(start, *in->row, cursor_stays, in->text);
    term_move(*in->column, *in->row);
}

struct shown_prompt {
    int column, row;
    const char* prompt;
};

// Clears the rest of the row, where the input may stand too, so the input has to be painted after
// this.
void repaint_prompt(void* data) {
    const auto* p = static_cast<const shown_prompt*>(data);
    term_move(p->column, p->row);
    term_clrtoeol(p->row);
    term_print(p->column, p->row, cursor_stays, p->prompt);
}

// Stands in when no prompt is shown, so that prompt_input can declare its layer unconditionally.
void repaint_nothing(void*) {}

}  // namespace

void paste_first_line(const std::string& pasted, void (*type)(char c, void* data), void* data) {
    int mode = input_modes.input_mode;
    // Pasted characters are text even when a command key was due; the mode is put back afterwards.
    // The loop stops before a line end, so "ab\ncd" types only "ab".
    input_modes.input_mode = input_modes.text_entry_mode;
    for (char c : pasted) {
        if (c == '\r' || c == '\n') break;
        if (is_printable_key(c)) type(c, data);
    }
    input_modes.input_mode = mode;
}

int read_line_input(char* text, int limit, int column, int row, input_row_start clear,
                    input_text_start start) {
    // Without a width function the limit stays as given through a resize.
    return read_line_input_in_field(text, limit, nullptr, column, row, clear, start);
}

int read_line_input_in_field(char* text, int limit, int (*field_width)(), int column, int row,
                             input_row_start clear, input_text_start start) {
    int buffer_limit = limit;
    if (field_width != nullptr) limit = std::clamp(field_width() + 1, 1, buffer_limit);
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
        // Position starts at 0, so the cursor returns to the first character and typing goes in
        // front of the given text.
        term_move(column, row);
    }
    input_modes.input_mode = input_modes.text_entry_mode;
    int length = 0;
    int key;
    // Declared before the two scopes, so it outlives them: both hold its address while keys are
    // read.
    line_input_state state = {text, limit, buffer_limit, field_width, &position, &column, &row};
    paste_receiver_scope receiver(paste_into_line_input, &state);
    screen_layer_scope layer(repaint_line_input, &state);
    do {
        key = Read_Char();
        // Takes state.limit, not limit, because a resize during Read_Char may have changed it.
        // ENTER passes through here as well before the loop ends.
        length = edit_line_input(text, state.limit, key, &position, &column, &row);
    } while (key != key_enter);
    return length;
}

int prompt_input(int column, int row, const char* prompt, int input_column, int input_row,
                 char* result, int limit) {
    view_save_reset();
    bool initial_text = input_column == input_in_prompt && input_row == input_in_prompt;
    bool prompt_shown = column >= 0 && row >= 0 && echo_on() && input_column != input_in_prompt &&
                        input_row != input_in_prompt;
    shown_prompt shown = {column, row, prompt};
    screen_layer_scope layer(prompt_shown ? repaint_prompt : repaint_nothing, &shown);
    if (prompt_shown) repaint_prompt(&shown);
    // Emptied first because strncat appends, and because text_given below would otherwise show
    // what the caller's buffer held.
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
