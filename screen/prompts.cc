// The pointer stack, the rule line, the boxed prompt on the information row
// and the panel frame (title on row 0, footer on the last two rows).
#include "screen/prompts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/keyboard.h"
#include "panels/panels.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "text/file_list.h"

void pointer_stack_setup(pointer_stack* s, int capacity) {
    s->count = 0;
    s->capacity = std::clamp(capacity, 0, pointer_stack_limit);
    std::fill(std::begin(s->entries), std::end(s->entries), nullptr);
}

bool pointer_stack_empty(const pointer_stack* s) { return s->count == 0; }

const void* pointer_stack_top(const pointer_stack* s) {
    return s->count > 0 ? s->entries[s->count - 1] : nullptr;
}

void pointer_stack_push(pointer_stack* s, const void* entry) {
    if (s->count >= s->capacity) return;
    s->entries[s->count++] = entry;
}

const void* pointer_stack_pop(pointer_stack* s) {
    if (s->count == 0) return nullptr;
    const void* entry = s->entries[--s->count];
    s->entries[s->count] = nullptr;
    return entry;
}

namespace {

// Blanks the characters of a whole row in screen columns, whatever the view.
void blank_row(int row) {
    if (win_move(terminal.terminal_window, 0, row) == win_ok)
        win_clear_eol(terminal.terminal_window);
}

// Draws the visible part of a line on a row without moving the view.
void draw_view_line(const line_record* line, int row) {
    if (!line || win_move(terminal.terminal_window, 0, row) != win_ok) return;
    int32_t length = 0;
    const char* text = shown_line_text(line, &length);
    term_draw_segment(text, length, 0);
}

}  // namespace

void draw_rule(int row) {
    if (win_move(terminal.terminal_window, 0, row) != win_ok) return;
    std::string rule(static_cast<size_t>(std::max(screen_columns, 0)), rule_character);
    win_put_string(terminal.terminal_window, rule.c_str());
}

void boxed_prompt(const char* text, int column, int row) {
    view_save_reset();
    blank_row(information_row);
    draw_rule(information_row - 1);
    term_print(0, information_row, cursor_stays, text);
    draw_rule(information_row + 1);
    term_move(column, row);
    view_restore();
}

void restore_box_rows() {
    draw_rule(information_row - 1);
    blank_row(information_row);
    blank_row(information_row + 1);
    const line_record* top = shown_top_line();
    draw_view_line(top, information_row);
    if (top) draw_view_line(next_line(top), information_row + 1);
    restore_text_cursor();
}

void panel_title(const char* text) {
    view_save_reset();
    std::string title = std::string(product_label) + text;
    blank_row(0);
    int length = static_cast<int>(title.size());
    term_print(std::max(0, (screen_columns - length) / 2), 0, cursor_stays, title.c_str());
    term_clear_below(first_text_row);
}

void panel_footer() {
    draw_rule(screen_rows - 2);
    term_print(0, screen_rows - 1, cursor_stays, message_texts[msg_panel_footer]);
    term_move(0, 0);
    wait_for_enter();
    view_restore();
    if (open_file_count > 0) view_screen();
}
