// The pointer stack, the rule line, the boxed prompt on the information row
// and the panel frame (title on row 0, footer on the last two rows).
#include "screen/prompts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "input/keyboard.h"
#include "screen/damage.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "text/file_list.h"

void pointer_stack_setup(pointer_stack* s, int capacity) {
    s->count = 0;
    // A negative capacity gives a stack that takes no entry, and a request for 20 becomes 16, so a
    // push can't run past the end of entries.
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
    // Slots at or above count stay null, as pointer_stack_setup left them.
    s->entries[s->count] = nullptr;
    return entry;
}

namespace {

// Blanks the characters of a whole row in screen columns, whatever the view.
void blank_row(int row) {
    if (win_move(terminal.terminal_window, 0, row) == win_ok)
        win_clear_eol(terminal.terminal_window);
}

}  // namespace

void draw_rule(int row) {
    if (win_move(terminal.terminal_window, 0, row) != win_ok) return;
    // The width is cut at 0 first, since a negative int turned into size_t would ask for an
    // enormous string.
    std::string rule(static_cast<size_t>(std::max(screen_columns, 0)), rule_character);
    win_put_string(terminal.terminal_window, rule.c_str());
}

void boxed_prompt(const char* text, int column, int row) {
    // A resize draws the box again by passing box_on_show.text itself; printing a buffer onto
    // itself is undefined, so the copy is skipped then.
    if (text != box_on_show.text)
        std::snprintf(box_on_show.text, sizeof box_on_show.text, "%s", text);
    box_on_show.shown = true;
    box_on_show.column = column;
    box_on_show.row = row;
    // In screen columns; a view switched to them already (a prompt drawn
    // again under its own line input) stays so.
    const bool switch_view = terminal.scrolling_enabled != 0;
    // The call that switches the view is the one that switches it back. Under a resize that has
    // already gone to screen columns, both steps are skipped.
    if (switch_view) view_save_reset();
    blank_row(information_row);
    draw_rule(information_row - 1);
    term_print(0, information_row, cursor_stays, text);
    draw_rule(information_row + 1);
    // column is a screen column, so the cursor is placed before the view is restored.
    term_move(column, row);
    if (switch_view) view_restore();
}

void restore_box_rows() {
    // With shown off, held_by_box no longer keeps the painter away from the two text rows. They
    // are marked here and drawn by the next paint_text_rows.
    box_on_show.shown = false;
    draw_rule(information_row - 1);
    // The text rows the box held show the view's lines again.
    damage_row(information_row);
    damage_row(information_row + 1);
    restore_text_cursor();
}

namespace {

struct question_on_show {
    const char* question;
    question_cursor cursor;
};

void repaint_question(void* data) {
    const auto* shown = static_cast<const question_on_show*>(data);
    show_notice(shown->question);
    if (shown->cursor == cursor_on_text)
        restore_text_cursor();
    else
        term_move(static_cast<int>(std::strlen(shown->question)), 0);
}

}  // namespace

// The question is drawn by the same function a resize calls, so both drawings agree. shown is
// declared outside the block because the layer points to it and must not outlive it; the layer is
// popped before row 0 is redrawn.
int question_key(const char* question, question_cursor cursor) {
    question_on_show shown = {question, cursor};
    int key = 0;
    {
        screen_layer_scope layer(repaint_question, &shown);
        repaint_question(&shown);
        key = Read_Char();
    }
    redraw_status_row();
    return key;
}

void panel_title_row(const char* text) {
    std::string title = std::string(product_label) + text;
    blank_row(0);
    int length = static_cast<int>(title.size());
    // A title of 20 characters on 80 columns starts at column 30; one wider than the screen starts
    // at column 0.
    term_print(std::max(0, (screen_columns - length) / 2), 0, cursor_stays, title.c_str());
}

void panel_title(const char* text) {
    // The view stays in screen columns until panel_footer restores it, so the two calls go in
    // pairs.
    view_save_reset();
    panel_title_row(text);
    term_clear_below(first_text_row);
}

void draw_panel_footer() {
    draw_rule(screen_rows - 2);
    term_print(0, screen_rows - 1, cursor_stays, message_texts[msg_panel_footer]);
    term_move(0, 0);
}

namespace {

struct panel_on_show {
    const char* title;
    void (*draw_body)(void*);
    void* data;
};

// The view is not switched here: panel_show has done it before the first drawing, and
// screen_resize goes back to screen columns before it repaints the layers.
void repaint_panel(void* data) {
    const auto* p = static_cast<const panel_on_show*>(data);
    panel_title_row(p->title);
    term_clear_below(first_text_row);
    // The body comes after the clearing, which would wipe it, and before the footer, which leaves
    // the cursor at the top left.
    p->draw_body(p->data);
    draw_panel_footer();
}

}  // namespace

void panel_show(const char* title, void (*draw_body)(void* data), void* data) {
    view_save_reset();
    panel_on_show shown = {title, draw_body, data};
    {
        screen_layer_scope layer(repaint_panel, &shown);
        repaint_panel(&shown);
        wait_for_enter();
    }
    // The layer is gone by now, so no resize can draw the panel in the text view's columns.
    view_restore();
    if (open_file_count > 0) redraw_editing_screen_again();
}

void panel_footer() {
    draw_panel_footer();
    wait_for_enter();
    view_restore();
    if (open_file_count > 0) redraw_editing_screen_again();
}

bool user_answers_yes(const char* question) {
    int key = question_key(question);
    restore_text_cursor();
    // toupper is defined for unsigned char values and EOF alone, so a key outside 0 to 255 counts
    // as a no before it gets there.
    return key >= 0 && key < 256 && std::toupper(key) == 'Y';
}

bool ask_before_replacing() { return user_answers_yes(overwrite_question); }
