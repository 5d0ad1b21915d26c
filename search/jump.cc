// The jump menu and the first-line and last-line commands.
#include "search/jump.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "edit/edit_globals.h"
#include "input/keyboard.h"
#include "screen/line_input.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "search/tags.h"
#include "text/view_columns.h"

namespace {

constexpr int line_field_width = 12;

// The answer to "Line: " as a line number; empty, not a number or 0 is 1.
int32_t line_number_answer(const char* answer) {
    errno = 0;
    long value = std::strtol(answer, nullptr, 10);
    if (errno == ERANGE) value = value < 0 ? LONG_MIN : LONG_MAX;
    value = std::clamp<long>(value, INT32_MIN, INT32_MAX);
    return value == 0 ? 1 : static_cast<int32_t>(value);
}

void go_to_line_number() {
    char answer[line_field_width + 1] = {};
    prompt_input(0, 0, "Line: ", input_after_prompt, input_after_prompt, answer, sizeof answer);
    int32_t number = line_number_answer(answer);
    int32_t taken = 0;
    current_line = walk_lines(first_line(), '+', number > 0 ? number - 1 : 0, &taken);
    current_line_number_set(taken + 1);
}

// The command after Jump trusts the cached line number, so the answers that
// leave the cursor where it was must leave the number right too.
void make_line_number_exact() {
    if (current_line_number_keyed() == 0) current_line_number_count();
}

}  // namespace

void goto_character_at(int32_t offset) {
    goto_column(view_character_start(current_text_state.view, current_line->text,
                                     current_line->length, offset));
}

void jump_command() {
    line_commit();
    push_message("Start  End  Line  Tag : ");
    int key = std::toupper(static_cast<unsigned char>(Read_Char()));
    bool show = false;
    switch (key) {
    case 'S':
        current_line = first_line();
        current_line_number_set(1);
        show = true;
        break;
    case 'E':
        go_to_last_line();
        pop_message();
        return;
    case 'L':
        go_to_line_number();
        show = true;
        break;
    case 'T': jump_to_tag(); break;
    case key_enter: break;
    default: ring_bell(); break;
    }
    make_line_number_exact();
    goto_character_at(view.cursor_column);
    if (show) show_position();
    pop_message();
}

void go_to_first_line() {
    line_commit();
    current_line = first_line();
    current_line_number_set(1);
    goto_character_at(view.cursor_column);
    show_position();
}

void go_to_last_line() {
    line_commit();
    line_record* last = last_line();
    int row = 0;
    if (!find_in_view(last, &row)) {
        // Put the last line on row 21 of 25 (and always on the screen).
        int back = std::min(screen_rows - 15, last_text_row() - middle_text_row());
        current_line = walk_lines(last, '-', std::max(back, 0));
        view.cursor_row = recompute_view(middle_text_row());
        damage_view();
        find_in_view(last, &row);
    }
    current_line = last;
    current_line_number_set(current_lines()->count);
    view.cursor_row = row;
    view.cursor_column =
        view_character_start(current_text_state.view, last->text, last->length, view.cursor_column);
    show_position();
    restore_text_cursor();
}
