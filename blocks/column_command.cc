// The column command: the two-phase marking, the menu's operations run
// repeat-count times, and Again with the saved area.
#include <cstring>

#include "blocks/block_messages.h"
#include "blocks/clipboard_copy.h"
#include "blocks/column_block.h"
#include "blocks/column_operations.h"
#include "blocks/select.h"
#include "edit/edit_globals.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/view_columns.h"

namespace {

constexpr char cursor_left_key = ',', cursor_right_key = '.';

bool is_menu_letter(char letter) {
    return letter != 0 && std::memchr(column_letters, letter, column_letter_count) != nullptr;
}

// Whether the operation works on the area's lines (Erase and Xchng do not;
// Paste through Again pastes at the cursor).
bool uses_area_lines(char letter) {
    return letter != column_erase && letter != column_exchange && letter != column_paste;
}

// The blank area of Insert: area line-count lines of right - left + 1
// blanks, pasted under the Insert rule.
void insert_blank_columns() {
    line_list blanks = {};
    int32_t width = column_area.right_column - column_area.left_column + 1;
    for (int32_t i = 0; i < column_area.line_count; ++i) {
        line_record* line = line_record_new(width);
        line->length = width;
        std::memset(line->text, ' ', static_cast<size_t>(width));
        list_append(&blanks, line);
    }
    paste_columns(&blanks, &column_area);
    line_list_free(&blanks);
}

void run_operation(char letter) {
    switch (letter) {
    case column_insert: insert_blank_columns(); break;
    case column_kill:
    case column_delete:
    case column_copy: copy_columns(&column_buffer.lines, &column_area); break;
    case column_paste: paste_columns(&column_buffer.lines, &column_area); break;
    case column_read: read_columns(); break;
    case column_save_as: save_columns(); break;
    case column_exchange:
        exchange_line_column();
        show_message("Column and Line buffers exchanged");
        break;
    case column_erase: erase_columns(&column_buffer.lines); break;
    default: break;
    }
}

// Read, SaveAs and Xchng ask or toggle: a count runs them once.
bool runs_once(char letter) {
    return letter == column_read || letter == column_save_as || letter == column_exchange;
}

// The marking: lines, then columns after cursor-left or cursor-right.
// Returns 1 with a menu letter chosen, 0 when ENTER cancelled it.
int select_column_area() {
    // The marker stands at the cursor's display column.
    int32_t column = view_column_of(current_text_state.view, current_line->text,
                                    current_line->length, view.cursor_column);
    int chosen =
        select_lines(&column_area, column, column_first_phase_letters, column_first_phase_count);
    char letter = column_area.operation_letter;
    if (chosen == 1 && (letter == cursor_left_key || letter == cursor_right_key))
        chosen = select_columns(&column_area, column_letters, column_letter_count);
    return chosen;
}

// Again: the saved area and its letter.  Returns false when there is
// nothing to run: the selection was cancelled, or the area's lines have
// left the file (deleted, cut, wrapped, undone, or another file is current).
bool take_saved_area() {
    column_area = saved_column_area;
    char letter = column_area.operation_letter;
    if (!is_menu_letter(letter)) return false;
    if (letter == column_paste) {
        // The paste goes to the cursor.
        column_area.first_line = column_area.last_line = current_line;
        column_area.line_count = 1;
        return true;
    }
    if (!uses_area_lines(letter)) return true;
    // The saved records are compared, never read, until found in the file.
    int32_t number =
        line_run_number(column_area.first_line, column_area.last_line, column_area.line_count);
    if (number == 0) {
        show_block_needed(column_menu, letter);
        return false;
    }
    current_line = column_area.first_line;
    current_line_number_set(number);
    return true;
}

}  // namespace

repetition column_block_command(const command_args& a) {
    line_commit();
    const bool again = a.again;
    // The operation repeats here; the command runs once.
    int32_t count = a.count;
    if (again) {
        if (!take_saved_area()) return repetition::stop;
    } else {
        column_area = {};
        push_message(column_menu);
        int chosen = select_column_area();
        // What the motions said while marking (their positions) is old now.
        clear_message();
        if (chosen == 0) {
            saved_column_area = column_area;
            pop_message();
            return repetition::stop;
        }
    }
    char letter = column_area.operation_letter;
    // Again's Erase and Xchng have no lines to go to.
    if (!again || uses_area_lines(letter) || letter == column_paste)
        select_go_to_first_line(&column_area);
    if (runs_once(letter)) count = 1;
    for (int32_t i = 0; i < count; ++i) run_operation(letter);
    if (letter == column_copy || letter == column_delete)
        clipboard_copy_columns(&column_buffer.lines);
    saved_column_area = column_area;
    if (!again) pop_message();
    return repetition::stop;
}
