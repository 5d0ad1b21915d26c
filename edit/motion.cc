// Character, line, word and screen-row motions, and the edge motions that
// follow the last motion key.  Page, scroll and paragraph motions live in
// scroll.cc and paragraph_motion.cc.
#include "edit/motion.h"

#include "edit/edit_globals.h"
#include "screen/damage.h"
#include "screen/line_columns.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"

namespace {

// Makes the line steps lines below the top line current (fewer at the end
// of the file) and puts the cursor on its row, in the same display column.
void go_to_screen_row(int32_t steps) {
    line_commit();
    int32_t number = current_line_number_keyed();
    int32_t top_number = number > 0 ? number - (view.cursor_row - first_text_row) : 0;
    int32_t taken = 0;
    // Read while current_line is still the old line; land_on_column applies it once the new line
    // is current.
    int32_t column = vertical_motion_column();
    current_line = walk_lines(view.top_line, '+', steps, &taken);
    view.cursor_row = first_text_row + taken;
    // Counts the lines really walked, not steps, so the number stays right when the file ends
    // before the wanted row.
    keep_line_number(top_number > 0 ? top_number + taken : 0);
    land_on_column(column);
    restore_text_cursor();
}

// The start of the current line's last character; -1 when it is empty.
int32_t last_character(const char* text, int32_t length) {
    return length > 0 ? previous_character(text, length, length) : -1;
}

// The character before the one at offset; -1 before the first.
int32_t character_before(const char* text, int32_t length, int32_t offset) {
    return offset > 0 ? previous_character(text, length, offset) : -1;
}

}  // namespace

void cursor_left() {
    line_commit();
    if (view.cursor_column > 0) {
        view.cursor_column =
            previous_character(current_line->text, current_line->length, view.cursor_column);
        restore_text_cursor(cursor_stepped);
    } else if (current_line != first_line()) {
        cursor_up();
        end_of_line();
    }
    // Set last, because cursor_up and end_of_line leave 'H' and 'M' here when the cursor wraps to
    // the line above.
    view.last_motion_key = 'K';
}

void cursor_right() {
    line_commit();
    // The bound is the typing limit and not the line's length, so other routines must expect a
    // cursor past the end of the text.
    if (view.cursor_column > last_typing_column) {
        show_message("Maximum line size reached");
    } else {
        view.cursor_column =
            next_character(current_line->text, current_line->length, view.cursor_column);
        restore_text_cursor(cursor_stepped);
    }
    view.last_motion_key = 'M';
}

void cursor_up() {
    line_commit();
    if (current_line != first_line()) {
        // Number and column are both taken before current_line moves; afterwards they would be
        // asked of the wrong line.
        int32_t number = current_line_number_keyed();
        int32_t column = vertical_motion_column();
        current_line = prev_line(current_line);
        land_on_column(column);
        if (view.cursor_row == first_text_row) {
            // Every row shows the line above the one it showed.
            damage_scrolled(-1);
            // With a line below bottom_line, both ends of the view move back by one. When
            // bottom_line ends the file it may still fit after the scroll: five lines on a
            // twenty-row screen keep the same bottom line. The view is then worked out afresh.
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
        int32_t column = vertical_motion_column();
        current_line = next_line(current_line);
        land_on_column(column);
        if (view.cursor_row == last_text_row()) {
            damage_scrolled(1);
            view.top_line = next_line(view.top_line);
            // ENTER at column 0 of the bottom row puts a new line above and then comes here, so
            // bottom_line can already be the last line; it must not become null.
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
    auto delimiter = [&](int32_t at) { return word_delimiter_at(text, length, at); };
    // Stepping back first makes a cursor on a word's first character look for the word before.
    // With blanks as delimiters, in "ab  cd" column 5 goes to 4, and column 4 goes over the blanks
    // to 0.
    int32_t p = previous_character(text, length, view.cursor_column);
    view.cursor_column = p;
    int32_t i = p >= length ? last_character(text, length) : p;
    while (i >= 0 && delimiter(i)) i = character_before(text, length, i);
    // A negative i means there are only delimiters to the left, and the cursor is still one
    // character back, at p.
    if (i >= 0) {
        while (i >= 0 && !delimiter(i)) i = character_before(text, length, i);
        view.cursor_column = i < 0 ? 0 : next_character(text, length, i);
    }
    int32_t c = view.cursor_column;
    // Takes back that first step when no word was found: in "  ab", column 2 went to 1 and returns
    // to 2. A word's start is not a delimiter, so it is left alone.
    if (c >= length || delimiter(c)) view.cursor_column = next_character(text, length, c);
    restore_text_cursor();
}

void word_right() {
    const int32_t last = last_character(current_line->text, current_line->length);
    // An empty line gives last as -1, so this return covers it too.
    if (view.cursor_column >= last) return;
    line_commit();
    const char* text = current_line->text;
    int32_t length = current_line->length;
    if (length == 0) return;
    auto delimiter = [&](int32_t at) { return word_delimiter_at(text, length, at); };
    int32_t i = view.cursor_column >= length ? last_character(text, length) : view.cursor_column;
    while (i < length && !delimiter(i)) i = next_character(text, length, i);
    while (i < length && delimiter(i)) i = next_character(text, length, i);
    // No word follows on this line. The cursor has not been touched yet, so it stays where it was.
    if (i >= length) return;
    view.cursor_column = i;
    restore_text_cursor();
}

void start_of_line() {
    // ext_motion chooses the edge by this key, so it has to be set before the call.
    view.last_motion_key = 'K';
    ext_motion();
}

void end_of_line() {
    view.last_motion_key = 'M';
    ext_motion();
}

void ext_motion() {
    // page_down and page_up do not commit on entry, so their callers must do it, as here.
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
        cursor_to_view_left();
        restore_text_cursor();
        break;
    case 'M': {
        // A wide character cut by the right edge: the one before it.
        view.cursor_column = cursor_line_offset(terminal.view_right);
        // With the right edge at column 79, a character two wide starting there ends at 80 and is
        // cut. The second test keeps the cursor from stepping out past the left edge.
        if (cursor_display_column() + cursor_character_width() - 1 > terminal.view_right &&
            cursor_display_column() > terminal.view_left)
            view.cursor_column =
                previous_character(current_line->text, current_line->length, view.cursor_column);
        restore_text_cursor();
        break;
    }
    case 'P': screen_bottom(); break;
    case 'H': screen_top(); break;
    default: break;
    }
}

void screen_top() { go_to_screen_row(0); }
void screen_middle() { go_to_screen_row(half_page_lines()); }
// page_lines() counts the steps from the top text row to the bottom one; a shorter file stops the
// walk at its last line.
void screen_bottom() { go_to_screen_row(page_lines()); }
