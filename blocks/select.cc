// The marking loops.  Markers are single highlighted cells over the text,
// drawn on the painted text rows; a row whose marker goes is damaged, so
// that the painter shows its text again.
#include "blocks/select.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "blocks/line_block.h"
#include "edit/edit_globals.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "screen/damage.h"
#include "screen/options_record.h"
#include "screen/painter.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "text/view_columns.h"

namespace {

// A marker over line column column of a text row (screen/painter.h).
void put_marker(int32_t column, int row, char marker) { paint_marker(column, row, marker); }

// The marker on row goes: the row shows its text again.
void take_marker_off(int row) { damage_row(row); }

// The cursor on the line marker of the cursor row: the view shows the
// marker's column, as for a cursor placed there.
void cursor_to_marker(int32_t column) {
    view_show_column(column);
    term_move(column, view.cursor_row);
}

int letter_index(int key, const char* letters, int letter_count) {
    for (int i = 0; i < letter_count; ++i)
        if (letters[i] == key) return i;
    return -1;
}

bool is_one_of(char key, const char* keys) { return key != 0 && std::strchr(keys, key) != nullptr; }

// The vertical motions that line marking allows, and the horizontal ones of
// column marking.
bool is_line_motion(char key) { return is_one_of(key, "^$;B\\F~-+j"); }
bool is_column_motion(char key) { return is_one_of(key, ",.<>[]"); }

// Runs a motion's command routine through the hook the composition root
// installs (the command table is above the marking).
void run_motion(char key) { marking_motion(key); }

// The menu hides the message area while lines are marked: a position that a
// motion showed there would come up out of date when the menu goes.
void forget_motion_message() {
    std::strcpy(status_line.message_text, message_texts[msg_resting]);
    status_line.message_pending = 0;
}

struct line_marks {
    int32_t column;
    line_record* start;
    line_record* end;
};

// After a resize the text rows are drawn anew: the markers go back on.
void repaint_line_marks(void* data) {
    const auto& m = *static_cast<const line_marks*>(data);
    int row = 0;
    if (find_in_view(m.start, &row)) put_marker(m.column, row, '>');
    put_marker(m.column, view.cursor_row, '>');
    cursor_to_marker(m.column);
}

void restore_line_marks(const line_marks& m) {
    int row = 0;
    if (find_in_view(m.start, &row)) take_marker_off(row);
    if (m.end != m.start) take_marker_off(view.cursor_row);
    restore_text_cursor();
}

// Orders the marked lines as they stand in the file and counts them.
void order_block_lines(line_block* block, line_record* start, line_record* end) {
    block->line_count = 1;
    if (end == start) return;
    line_record* line = first_line();
    while (line != nullptr && line != start && line != end) line = next_line(line);
    if (line == nullptr) return;
    line_record* other = line == start ? end : start;
    int32_t count = 1;
    block->first_line = line;
    while (line != nullptr && line != other) {
        line = next_line(line);
        ++count;
    }
    block->last_line = other;
    block->line_count = count;
}

}  // namespace

int select_lines(line_block* block, int marker_column, const char* letters, int letter_count) {
    line_marks m = {marker_column, current_line, current_line};
    block->first_line = block->last_line = current_line;
    int entry_mode = input_modes.text_entry_mode;
    screen_layer_scope layer(repaint_line_marks, &m);
    put_marker(m.column, view.cursor_row, '>');
    for (;;) {
        const char* menu = static_cast<const char*>(pointer_stack_top(&prompt_stack));
        if (menu != nullptr) show_notice(menu);
        cursor_to_marker(m.column);
        input_modes.input_mode = entry_mode;
        char key = static_cast<char>(Read_Char());
        if (is_line_motion(key)) {
            if (current_line != m.start) take_marker_off(view.cursor_row);
            run_motion(key);
            forget_motion_message();
            m.end = current_line;
            put_marker(m.column, view.cursor_row, '>');
            int row = 0;
            if (find_in_view(m.start, &row)) put_marker(m.column, row, '>');
            cursor_to_marker(m.column);
            continue;
        }
        int upper = std::toupper(static_cast<unsigned char>(key));
        int index = letter_index(upper, letters, letter_count);
        if (index >= 0) {
            block->operation_letter = static_cast<char>(upper);
            block->letter_index = index;
            restore_line_marks(m);
            order_block_lines(block, m.start, m.end);
            restore_text_cursor();
            return 1;
        }
        if (upper == key_enter) {
            restore_line_marks(m);
            return 0;
        }
        ring_bell();
    }
}

void select_go_to_first_line(const line_block* block) {
    line_commit();
    if (current_line != block->first_line) {
        int32_t number = current_line_number_keyed();
        bool from_last = current_line == block->last_line;
        current_line = block->first_line;
        if (from_last && number > block->line_count - 1)
            current_line_number_set(number - (block->line_count - 1));
        else
            current_line_number_count();
    }
    goto_column(view.cursor_column);
}

namespace {

// Column marking's state, for a resize: the markers on the area's two
// rows, the other line found again at its new row.
struct column_marks {
    const int32_t* start;
    const int32_t* end;
    const line_record* other;
    int* other_row;
    bool* other_shown;
};

constexpr int column_status_column = 49;  // where row 0 shows the marked columns

// The display column of the text cursor on the current line: marked
// columns are display columns (in the code page 437 view, bytes).
int32_t cursor_column_shown() {
    return view_column_of(current_text_state.view, current_line->text, current_line->length,
                          view.cursor_column);
}

void show_column_status(int32_t start, int32_t end) {
    char status[64];
    std::snprintf(status, sizeof status, "%s%3d, %s%3d%c", "[Start Col:", start, "End Col :", end,
                  ']');
    term_print(column_status_column, 0, cursor_stays, status);
}

void repaint_column_marks(void* data) {
    const auto& m = *static_cast<const column_marks*>(data);
    *m.other_shown = m.other != nullptr && find_in_view(m.other, m.other_row);
    for (int32_t column : {*m.start, *m.end}) {
        put_marker(column, view.cursor_row, 'V');
        if (*m.other_shown) put_marker(column, *m.other_row, 'V');
    }
    show_column_status(*m.start, *m.end);
    restore_text_cursor();
}

}  // namespace

int select_columns(line_block* block, const char* letters, int letter_count) {
    select_go_to_first_line(block);
    line_record* other = block->last_line != block->first_line ? block->last_line : nullptr;
    int other_row = 0;
    bool other_shown = other != nullptr && find_in_view(other, &other_row);

    int32_t s = cursor_column_shown();
    int32_t e = s;
    int entry_mode = input_modes.text_entry_mode;
    column_marks marks = {&s, &e, other, &other_row, &other_shown};
    screen_layer_scope layer(repaint_column_marks, &marks);
    put_marker(s, view.cursor_row, 'V');
    if (other_shown) put_marker(s, other_row, 'V');
    restore_text_cursor();

    for (;;) {
        show_column_status(s, e);
        restore_text_cursor();
        input_modes.input_mode = entry_mode;
        char key = static_cast<char>(Read_Char());
        if (is_column_motion(key)) {
            if (cursor_column_shown() != s) {
                if (other_shown) take_marker_off(other_row);
                take_marker_off(view.cursor_row);
            }
            bool refused = (key == ',' && view.cursor_column <= 0) ||
                           (key == '.' && cursor_column_shown() >= column_marking_limit);
            if (refused)
                ring_bell();
            else
                run_motion(key);
            e = cursor_column_shown();
            put_marker(e, view.cursor_row, 'V');
            if (other_shown) put_marker(e, other_row, 'V');
            if (s >= terminal.view_left && s <= terminal.view_right) {
                put_marker(s, view.cursor_row, 'V');
                if (other_shown) put_marker(s, other_row, 'V');
            }
            restore_text_cursor();
            continue;
        }
        int upper = std::toupper(static_cast<unsigned char>(key));
        int index = letter_index(upper, letters, letter_count);
        if (index >= 0 || upper == key_enter) {
            take_marker_off(view.cursor_row);
            if (other_shown) take_marker_off(other_row);
            restore_text_cursor();
            if (index < 0) return 0;
            block->operation_letter = static_cast<char>(upper);
            block->letter_index = index;
            block->left_column = std::min(s, e);
            block->right_column = std::max(s, e);
            view.cursor_column = view_offset_of_column(current_text_state.view, current_line->text,
                                                       current_line->length, block->left_column);
            restore_text_cursor();
            return 1;
        }
        ring_bell();
    }
}
