// Page motions and the half-screen scrolls.  A page motion walks only the
// lines of one screen, and carries the current line number across by the
// lines it stepped, so the position it shows never needs a count of the
// file.
#include <algorithm>
#include <cstdio>

#include "edit/edit_globals.h"
#include "edit/motion.h"
#include "screen/line_columns.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"

namespace {

// Shows the position after a page motion.  number is the new line's number
// when the motion could carry it, else 0 and the line is counted.
void show_page_position(int32_t number) {
    if (number > 0) {
        current_line_number_set(std::min(number, current_lines()->count));
    } else {
        line_commit();
        current_line_number_set(current_line_number() + 1);
    }
    show_position();
}

// The number of the line on view row row, from the current line's number.
int32_t number_on_row(int32_t current_number, int row) {
    return current_number > 0 ? current_number + (row - view.cursor_row) : 0;
}

// page_up with the top line already moved top_shift lines forward.
void page_up_shifted(int32_t top_number) {
    int32_t s1 = 0, s2 = 0;
    int32_t column = vertical_motion_column();
    view.bottom_line = view.top_line;
    current_line = walk_lines(view.top_line, '-', last_text_row() - view.cursor_row, &s1);
    view.cursor_row = last_text_row() - s1;
    view.top_line = walk_lines(current_line, '-', page_lines() - s1, &s2);
    int32_t number = top_number > 0 ? top_number - s1 : 0;
    land_on_column(column);
    if (s1 + s2 != page_lines()) {
        // The start of the file came first: the first page.
        current_line = first_line();
        view.top_line = current_line;
        view.bottom_line = walk_lines(current_line, '+', page_lines());
        cursor_to_view_left();
        view.cursor_row = first_text_row;
        number = 1;
    }
    damage_view();
    show_page_position(number);
}

}  // namespace

void page_down() {
    int32_t number = current_line_number_keyed();
    int row = 0;
    line_record* last = last_line();
    if (find_in_view(last, &row)) {
        current_line = last;
        view.cursor_row = row;
        cursor_to_view_left();
        restore_text_cursor();
        show_page_position(current_lines()->count);
        return;
    }
    int bottom_row = last_text_row();
    find_in_view(view.bottom_line, &bottom_row);
    int32_t bottom_number = number_on_row(number, bottom_row);
    int32_t taken = 0;
    int32_t column = vertical_motion_column();
    view.top_line = view.bottom_line;
    current_line = walk_lines(view.top_line, '+', view.cursor_row - first_text_row, &taken);
    land_on_column(column);
    view.cursor_row = first_text_row + taken;
    view.bottom_line = walk_lines(current_line, '+', last_text_row() - view.cursor_row);
    damage_view();
    show_page_position(bottom_number > 0 ? bottom_number + taken : 0);
}

void page_up() { page_up_shifted(number_on_row(current_line_number_keyed(), first_text_row)); }

void page_up_command() {
    line_commit();
    view.last_motion_key = 'H';
    page_up();
}

void page_down_command() {
    line_commit();
    view.last_motion_key = 'P';
    page_down();
}

void scroll_up() {
    line_commit();
    int32_t top_number = number_on_row(current_line_number_keyed(), first_text_row);
    if (view.top_line != first_line()) {
        int32_t taken = 0;
        view.top_line = walk_lines(view.top_line, '+', half_page_lines(), &taken);
        if (top_number > 0) top_number += taken;
    }
    view.last_motion_key = 'H';
    page_up_shifted(top_number);
}

void scroll_down() {
    line_commit();
    if (view.bottom_line != last_line())
        view.bottom_line = walk_lines(view.bottom_line, '-', half_page_lines());
    view.last_motion_key = 'P';
    page_down();
}

void scroll_left() {
    view.cursor_column =
        cursor_line_offset(std::max<int32_t>(0, cursor_display_column() - half_screen_width()));
    scroll_view_left(50);
    restore_text_cursor();
    char text[48];
    std::snprintf(text, sizeof text, "%s %d", "Scrolled left to column", terminal.view_left);
    show_message(text);
}

void scroll_right() {
    view.cursor_column = cursor_line_offset(
        std::min<int32_t>(terminal.pad_width - 1, cursor_display_column() + half_screen_width()));
    scroll_view_right(50);
    restore_text_cursor();
    char text[48];
    std::snprintf(text, sizeof text, "%s %d", "Scrolled right to column", terminal.view_left);
    show_message(text);
}
