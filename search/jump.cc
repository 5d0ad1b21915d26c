// The jump menu and the first-line and last-line commands.
#include "search/jump.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "edit/edit_globals.h"
#include "input/keyboard.h"
#include "input/keymap.h"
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

// The menu's keys; show: the position is shown after the jump.
struct jump_turn {
    bool show = false;
    bool done = false;  // the jump has put the view right itself
};
void jump_to_start(keymap_turn& t) {
    current_line = first_line();
    current_line_number_set(1);
    keymap_state<jump_turn>(t).show = true;
}
void jump_to_end(keymap_turn& t) {
    go_to_last_line();
    keymap_state<jump_turn>(t).done = true;
}
void jump_to_line(keymap_turn& t) {
    go_to_line_number();
    keymap_state<jump_turn>(t).show = true;
}
constexpr keymap_row jump_keys[] = {
    {'S', jump_to_start}, {'E', jump_to_end},
    {'L', jump_to_line},  {'T', [](keymap_turn&) { jump_to_tag(); }},
    {key_enter, nullptr},
};

}  // namespace

void goto_character_at(int32_t offset) {
    goto_column(view_character_start(current_text_state.view, current_line->text,
                                     current_line->length, offset));
}

void jump_command() {
    line_commit();
    push_message("Start  End  Line  Tag : ");
    jump_turn state;
    keymap_turn turn{std::toupper(static_cast<unsigned char>(Read_Char())), &state, false};
    if (keymap_apply(jump_keys, turn) == keymap_result::unbound) ring_bell();
    if (state.done) {
        pop_message();
        return;
    }
    const bool show = state.show;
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
