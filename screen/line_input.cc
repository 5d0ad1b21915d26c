// The one-line input editor that prompts use: one key at a time
// (edit_line_input), a whole line up to ENTER (read_line_input), and a
// prompt followed by its input (prompt_input).  The text is edited in the
// caller's buffer; the screen echo is skipped while a macro plays.  A text
// of bytes is echoed a key at a time; a UTF-8 text (line_input_text) is
// shown again from its start after each key.
#include <algorithm>
#include <cstring>

#include "input/input_mode.h"
#include "input/keyboard.h"
#include "input/macro_keys.h"
#include "platform/cp437.h"
#include "platform/locale.h"
#include "screen/line_columns.h"
#include "screen/line_input.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/utf8.h"
#include "text/utf8_layout.h"

namespace {

bool echo_on() { return macro_keys.read_state != read_playing; }

bool takes_utf8() { return line_input_takes_utf8(); }

int text_length(const char* text) { return static_cast<int>(strlen(text)); }

// Columns the first n bytes of a UTF-8 text take.
int utf8_width(const char* text, int n) { return utf8_range_width(text, text_length(text), 0, n); }

// The UTF-8 text shown from its start column on, the cursor after its
// first position bytes.
void show_utf8_field(const char* text, int start, int position, int* column, int row) {
    *column = start + utf8_width(text, position);
    if (!echo_on()) return;
    term_show_utf8(start, row, text, text_length(text));
    term_move(*column, row);
}

// The text cut to at most limit - 1 bytes; a UTF-8 text at the start of a
// character, so that no character is left cut.
void cut_to_limit(char* text, int limit, bool utf8) {
    int length = text_length(text);
    if (limit < 1 || length <= limit - 1) return;
    int end = limit - 1;
    if (utf8) end = utf8_cluster_start(text, length, end);
    text[end] = 0;
}

// A command character applied to a UTF-8 text: the steps go over whole
// characters, and the field is shown again.
void edit_utf8_command_key(char* text, int limit, int key, int* position, int* column, int row) {
    int length = text_length(text);
    int& pos = *position;
    const int start = *column - utf8_width(text, pos);
    switch (key) {
    case '#':
        if (pos > 0) {
            int previous = utf8_previous_boundary(text, length, pos);
            memmove(text + previous, text + pos, length - pos + 1);
            pos = previous;
        } else {
            ring_bell();
        }
        break;
    case 'D':
        if (pos < length) {
            int next = utf8_next_boundary(text, length, pos);
            memmove(text + pos, text + next, length - next + 1);
        }
        break;
    case 'k': text[pos] = 0; break;
    case 'd':
        memmove(text, text + pos, length - pos + 1);
        pos = 0;
        break;
    case '<': pos = 0; break;
    case '>': pos = length; break;
    case ',':
        if (pos > 0)
            pos = utf8_previous_boundary(text, length, pos);
        else
            ring_bell();
        break;
    case '.':
        if (pos < limit && pos < length)
            pos = utf8_next_boundary(text, length, pos);
        else
            ring_bell();
        break;
    default: ring_bell(); break;
    }
    pos = utf8_cluster_start(text, text_length(text), pos);
    show_utf8_field(text, start, pos, column, row);
    input_modes.input_mode = input_modes.text_entry_mode;
}

// A character of n bytes put in at the cursor of a UTF-8 text; refused
// with the bell when it does not fit.
void insert_utf8(char* text, int limit, const char* bytes, int n, int* position, int* column,
                 int row) {
    int length = text_length(text);
    if (length + n > limit - 1) {
        ring_bell();
        return;
    }
    const int start = *column - utf8_width(text, *position);
    memmove(text + *position + n, text + *position, length - *position + 1);
    memcpy(text + *position, bytes, static_cast<size_t>(n));
    *position += n;
    // A mark put in before another joins it: the cursor goes past both.
    length += n;
    if (utf8_cluster_start(text, length, *position) < *position)
        *position = utf8_next_boundary(text, length, *position);
    show_utf8_field(text, start, *position, column, row);
}

// A byte put in at the cursor of a byte text, shown as its glyph.
void insert_byte(char* text, int limit, char c, int* position, int* column, int row) {
    int length = text_length(text);
    if (length >= limit - 1) {
        ring_bell();
        return;
    }
    if (echo_on()) {
        term_move(*column, row);
        term_insch(c);
    }
    (*column)++;
    memmove(text + *position + 1, text + *position, length - *position + 1);
    text[(*position)++] = c;
}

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
    input_modes.input_mode = input_modes.text_entry_mode;
}

}  // namespace

int edit_line_input(char* text, int limit, int key, int* position, int* column, int* row) {
    const bool utf8 = takes_utf8();
    if (input_modes.input_mode == mode_command && utf8) {
        edit_utf8_command_key(text, limit, key, position, column, *row);
    } else if (input_modes.input_mode == mode_command) {
        edit_command_key(text, limit, key, position, column, *row);
    } else if (is_printable_key(key)) {
        const char c = static_cast<char>(key);
        if (utf8)
            insert_utf8(text, limit, &c, 1, position, column, *row);
        else
            insert_byte(text, limit, c, position, column, *row);
    }
    if (echo_on()) term_move(*column, *row);
    return text_length(text);
}

int edit_line_input_character(char* text, int limit, const typed_character& c, int* position,
                              int* column, int* row) {
    if (takes_utf8()) {
        insert_utf8(text, limit, c.bytes, c.length, position, column, *row);
    } else {
        int byte = cp437_from_code_point(
            static_cast<uint32_t>(utf8_char_at(c.bytes, c.length, 0).code_point));
        if (byte >= 0) {
            insert_byte(text, limit, static_cast<char>(byte), position, column, *row);
        } else {
            ring_bell();
            show_message(no_code_page_character_message);
        }
    }
    if (echo_on()) term_move(*column, *row);
    return text_length(text);
}

bool line_input_takes_utf8() {
    return keyboard.line_text == line_input_text::name ? terminal_utf8 : utf8_view_shown();
}

line_input_text_scope::line_input_text_scope(line_input_text text) : saved(keyboard.line_text) {
    keyboard.line_text = text;
}
line_input_text_scope::~line_input_text_scope() { keyboard.line_text = saved; }

namespace {

// The line input reading now: what a paste and a resize work on.
struct line_input_state {
    char* text;
    int limit;             // the field's size now, terminator included
    int buffer_limit;      // the text buffer's size
    int (*field_width)();  // the field's width at the present size, or null
    int* position;
    int* column;
    int* row;
};

// A paste into a prompt: its first line, as typed.
void paste_into_line_input(const std::string& pasted, void* data) {
    paste_first_line(
        pasted,
        [](int key, const typed_character* c, void* state) {
            auto* in = static_cast<line_input_state*>(state);
            if (c != nullptr)
                edit_line_input_character(in->text, in->limit, *c, in->position, in->column,
                                          in->row);
            else
                edit_line_input(in->text, in->limit, key, in->position, in->column, in->row);
        },
        data);
}

// The column the field starts at.
int field_start(const line_input_state* in, bool utf8) {
    return *in->column - (utf8 ? utf8_width(in->text, *in->position) : *in->position);
}

// A field whose width follows the screen takes its width at the new size;
// the text and the cursor are kept inside it.
void fit_line_input(line_input_state* in) {
    if (in->field_width == nullptr) return;
    const bool utf8 = takes_utf8();
    int start = field_start(in, utf8);
    in->limit = std::clamp(in->field_width() + 1, 1, in->buffer_limit);
    cut_to_limit(in->text, in->limit, utf8);
    int length = text_length(in->text);
    if (*in->position > length) {
        *in->position = length;
        *in->column = start + (utf8 ? utf8_width(in->text, length) : length);
    }
}

// After a resize: the text so far and the cursor in it.
void repaint_line_input(void* data) {
    auto* in = static_cast<line_input_state*>(data);
    fit_line_input(in);
    if (!echo_on()) return;
    const bool utf8 = takes_utf8();
    int start = field_start(in, utf8);
    if (utf8) {
        show_utf8_field(in->text, start, *in->position, in->column, *in->row);
        return;
    }
    term_move(start, *in->row);
    term_clrtoeol(*in->row);
    term_print(start, *in->row, cursor_stays, in->text);
    term_move(*in->column, *in->row);
}

struct shown_prompt {
    int column, row;
    const char* prompt;
};

void repaint_prompt(void* data) {
    const auto* p = static_cast<const shown_prompt*>(data);
    term_move(p->column, p->row);
    term_clrtoeol(p->row);
    term_print(p->column, p->row, cursor_stays, p->prompt);
}

void repaint_nothing(void*) {}

}  // namespace

int read_line_input(char* text, int limit, int column, int row, input_row_start clear,
                    input_text_start start) {
    return read_line_input_in_field(text, limit, nullptr, column, row, clear, start);
}

int read_line_input_in_field(char* text, int limit, int (*field_width)(), int column, int row,
                             input_row_start clear, input_text_start start) {
    int buffer_limit = limit;
    if (field_width != nullptr) limit = std::clamp(field_width() + 1, 1, buffer_limit);
    int position = 0;
    const bool utf8 = takes_utf8();
    if (start == text_empty || limit < 1) {
        if (limit >= 1) text[0] = 0;
    } else {
        cut_to_limit(text, limit, utf8);
    }
    if (clear == row_cleared && echo_on()) {
        term_move(column, row);
        term_clrtoeol(row);
    }
    if (start == text_given && text[0] != 0 && echo_on()) {
        if (utf8)
            term_show_utf8(column, row, text, text_length(text));
        else
            term_print(column, row, cursor_stays, text);
        term_move(column, row);
    }
    input_modes.input_mode = input_modes.text_entry_mode;
    int length = 0;
    int key;
    line_input_state state = {text, limit, buffer_limit, field_width, &position, &column, &row};
    paste_receiver_scope receiver(paste_into_line_input, &state);
    screen_layer_scope layer(repaint_line_input, &state);
    do {
        typed_character c{};
        key = read_typed_key(&c);
        if (key == key_utf8_character)
            length = edit_line_input_character(text, state.limit, c, &position, &column, &row);
        else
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
