// Character, line, word and screen-row motions, and the edge motions that
// follow the last motion key.  Page, scroll and paragraph motions live in
// scroll.cc and paragraph_motion.cc.
#include "edit/motion.h"

#include "edit/edit_globals.h"
#include "screen/damage.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"

namespace {

// Makes the line steps lines below the top line current (fewer at the end
// of the file) and puts the cursor on its row.
void go_to_screen_row(int32_t steps) {
    line_commit();
    int32_t number = current_line_number_keyed();
    int32_t top_number = number > 0 ? number - (view.cursor_row - first_text_row) : 0;
    int32_t taken = 0;
    current_line = walk_lines(view.top_line, '+', steps, &taken);
    view.cursor_row = first_text_row + taken;
    keep_line_number(top_number > 0 ? top_number + taken : 0);
    restore_text_cursor();
}

}  // namespace

void cursor_left() {
    line_commit();
    if (view.cursor_column > 0) {
        --view.cursor_column;
        restore_text_cursor(cursor_stepped);
    } else if (current_line != first_line()) {
        cursor_up();
        end_of_line();
    }
    view.last_motion_key = 'K';
}

void cursor_right() {
    line_commit();
    if (view.cursor_column > last_typing_column) {
        show_message("Maximum line size reached");
    } else {
        ++view.cursor_column;
        restore_text_cursor(cursor_stepped);
    }
    view.last_motion_key = 'M';
}

void cursor_up() {
    line_commit();
    if (current_line != first_line()) {
        int32_t number = current_line_number_keyed();
        current_line = prev_line(current_line);
        if (view.cursor_row == first_text_row) {
            // Every row shows the line above the one it showed.
            damage_scrolled(-1);
            if (next_line(view.bottom_line) != nullptr) {
                view.top_line = prev_line(view.top_line);
                view.bottom_line = prev_line(view.bottom_line);
            } else {
                view.cursor_row = recompute_view(first_text_row);
            }
            restore_text_cursor();
        } else {
            --view.cursor_row;
            restore_text_cursor();
        }
        keep_line_number(number > 0 ? number - 1 : 0);
    }
    view.last_motion_key = 'H';
}

void cursor_down() {
    line_commit();
    if (next_line(current_line) != nullptr) {
        int32_t number = current_line_number_keyed();
        current_line = next_line(current_line);
        if (view.cursor_row == last_text_row()) {
            damage_scrolled(1);
            view.top_line = next_line(view.top_line);
            if (next_line(view.bottom_line) != nullptr)
                view.bottom_line = next_line(view.bottom_line);
            restore_text_cursor();
        } else {
            ++view.cursor_row;
            restore_text_cursor();
        }
        keep_line_number(number > 0 ? number + 1 : 0);
    }
    view.last_motion_key = 'P';
}

void word_left() {
    if (view.cursor_column <= 0) return;
    line_commit();
    const char* text = current_line->text;
    int32_t length = current_line->length;
    int32_t p = --view.cursor_column;
    int32_t i = p >= length ? length - 1 : p;
    while (i >= 0 && is_word_delimiter(text[i])) --i;
    if (i >= 0) {
        while (i >= 0 && !is_word_delimiter(text[i])) --i;
        view.cursor_column = i + 1;
    }
    int32_t c = view.cursor_column;
    if (c >= length || is_word_delimiter(text[c])) ++view.cursor_column;
    restore_text_cursor();
}

void word_right() {
    if (view.cursor_column >= current_line->length - 1) return;
    line_commit();
    const char* text = current_line->text;
    int32_t length = current_line->length;
    if (length == 0) return;
    int32_t i = view.cursor_column >= length ? length - 1 : view.cursor_column;
    while (i < length && !is_word_delimiter(text[i])) ++i;
    while (i < length && is_word_delimiter(text[i])) ++i;
    if (i >= length) return;
    view.cursor_column = i;
    restore_text_cursor();
}

void start_of_line() {
    view.last_motion_key = 'K';
    ext_motion();
}

void end_of_line() {
    view.last_motion_key = 'M';
    ext_motion();
}

void ext_motion() {
    line_commit();
    switch (view.last_motion_key) {
    case 'K':
        view.cursor_column = 0;
        restore_text_cursor();
        break;
    case 'M':
        view.cursor_column = current_line->length;
        restore_text_cursor();
        break;
    case 'P': page_down(); break;
    case 'H': page_up(); break;
    default: break;
    }
}

void screen_edge_motion() {
    line_commit();
    switch (view.last_motion_key) {
    case 'K':
        view.cursor_column = terminal.view_left;
        restore_text_cursor();
        break;
    case 'M':
        view.cursor_column = terminal.view_right;
        restore_text_cursor();
        break;
    case 'P': screen_bottom(); break;
    case 'H': screen_top(); break;
    default: break;
    }
}

void screen_top() { go_to_screen_row(0); }
void screen_middle() { go_to_screen_row(half_page_lines()); }
void screen_bottom() { go_to_screen_row(page_lines()); }
