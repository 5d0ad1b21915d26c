// The terminal layer: the whole-screen terminal window, the drawing of
// rows 0 and 1 and of the layers over the text rows, the screen size and
// the program's colours.  Rows 0 and 1 are always screen columns; the text
// rows are line columns of the view while scrolling is enabled.  The text
// rows themselves are drawn by the painter (painter.h), and the view's
// scroll rules are in view_scroll.cc.
#include "screen/terminal.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/locale.h"
#include "screen/line_layout.h"
#include "screen/options_record.h"
#include "screen/painter.h"
#include "screen/view.h"
#include "screen/view_scroll.h"
#include "screen/window.h"

namespace {

// A table name as the menus show it: "Blue" for "BLUE".
void colour_name_capitalised(const char* name, char* out) {
    // The first letter is copied unchanged and the loop starts at index 1, so the name must be
    // non-empty and already in upper case; out needs room for the name and its terminator.
    out[0] = name[0];
    int i = 1;
    for (; name[i]; ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    out[i] = '\0';
}

int cursor_column() { return win_cursor_column(terminal.terminal_window); }
int cursor_row() { return win_cursor_row(terminal.terminal_window); }

// Writes one character at a screen position keeping the attribute there.
void put_kept(int column, int row, char c) {
    char text[2] = {c, '\0'};
    // A refused move writes nothing, because the character would otherwise land wherever the
    // window's cursor happened to stand.
    if (win_move(terminal.terminal_window, column, row) == win_ok)
        win_put_string(terminal.terminal_window, text);
}

}  // namespace

const char* shown_line_text(const line_record* line, int32_t* length) {
    // The buffer stands in for the current line only while its length is above 0; at length 0 the
    // record's own text is shown. Passing the buffer itself also works, since its fields are then
    // read as those of any record.
    if (line == current_line && line_buffer.length > 0) {
        *length = line_buffer.length;
        return line_buffer.text;
    }
    *length = line->length;
    return line->text;
}

bool shown_line_continues(const line_record* line) {
    // Whether a line joins the next is asked of the record in the list, so the buffer is exchanged
    // for the current line first; with no current line the answer is false.
    if (line == &line_buffer) line = current_line;
    return line != nullptr && line_joins_next(line);
}

int32_t shown_line_end(const line_record* line) {
    int32_t length = 0;
    shown_line_text(line, &length);
    // A text of 80 bytes ends at 80, or at 81 when the mark occupies the cell after it.
    return length + (shown_line_continues(line) ? 1 : 0);
}

int term_init() {
    // Read before anything here changes the border, so that term_end can put the found colour
    // back.
    terminal.saved_border_colour = display_border_colour();
    win_init();
    // The window's corners are inclusive: a grid of 80 by 25 ends at column 79, row 24.
    terminal.terminal_window = win_open(0, 0, video_columns - 1, video_rows - 1,
                                        default_foreground(), default_background(), cells_saved);
    screen_columns = video_columns;
    screen_rows = video_rows;
    terminal.view_width = screen_columns;
    // Holds only for a view that starts at column 0, as it does after the globals are reset: a
    // width of 80 gives 79.
    terminal.view_right = terminal.view_width - 1;
    terminal.saved_view_columns = {terminal.view_width, terminal.view_left, terminal.view_right};
    return video_fit_for(screen_columns, screen_rows);
}

void term_resize() {
    win_fit_grid(terminal.terminal_window);
    screen_columns = video_columns;
    screen_rows = video_rows;
    // The width must be set before hscroll_to, which derives both the clamp and view_right from
    // it. A view at 432 on 80 columns moves to 412 when the grid grows to 100, since 512 - 100 is
    // the last left column allowed. The columns kept by view_save_reset are not adjusted, so a
    // later view_restore would bring back the old width.
    terminal.view_width = screen_columns;
    hscroll_to(terminal.view_left);
}

void term_end() {
    win_close(terminal.terminal_window);
    // The drawing functions that write straight to the grid test for a negative window and then do
    // nothing.
    terminal.terminal_window = -1;
    display_set_border(terminal.saved_border_colour);
}

void term_apply_colours() {
    display_set_border(options.background);
    win_set_colours(terminal.terminal_window, options.foreground, options.background);
}

void term_refresh() {}

void term_move(int column, int row) {
    // With view_left at 20, line column 25 becomes screen column 5, while line column 10 becomes
    // -10 and lies outside the window.
    if (row > 1 && terminal.scrolling_enabled) column -= terminal.view_left;
    win_move(terminal.terminal_window, column, row);
}

void term_print(int column, int row, cursor_after_print after, const char* text) {
    term_move(column, row);
    win_put_string(terminal.terminal_window, text);
    // This can do more than place the cursor: if the text cursor is out of view, the view scrolls
    // and the text rows are damaged.
    if (after == cursor_to_text) restore_text_cursor();
}

namespace {

// The foreground of highlighted text: red on blue, else blue.
int highlight_foreground() { return options.background == colour_blue ? colour_red : colour_blue; }

}  // namespace

void term_print_highlight(int column, int row, cursor_after_print after, const char* text) {
    term_move(column, row);
    win_put_string_attr(terminal.terminal_window, text, highlight_foreground(), options.background);
    if (after == cursor_to_text) restore_text_cursor();
}

void term_addch(char c) {
    if (c == '\t') c = tab_display_character;
    if (c == 7) return;
    win_put_char(terminal.terminal_window, c);
}

// Prefers red where highlight_foreground prefers blue: on black this gives red, but
// term_print_highlight draws in blue.
int highlight_colour() { return options.background == colour_red ? colour_blue : colour_red; }

void term_addstr(const char* text) { win_put_string(terminal.terminal_window, text); }

void term_insch(char c) {
    if (c == '\t') c = tab_display_character;
    win_insert_char(terminal.terminal_window, c);
    win_cursor_right(terminal.terminal_window);
}

void term_delch() { win_delete_char(terminal.terminal_window); }

void term_erase_left() {
    int column = std::max(cursor_column() - 1, 0);
    int row = cursor_row();
    put_kept(column, row, ' ');
    // Writing the blank advances the cursor, so it is moved back onto the cleared cell.
    win_move(terminal.terminal_window, column, row);
}

void term_clrtoeol(int row) {
    // Clearing starts at the column where the cursor already stands, so callers place it first;
    // only the row is taken from the argument.
    if (win_move(terminal.terminal_window, cursor_column(), row) != win_ok) return;
    win_clear_eol(terminal.terminal_window);
}

void term_show_utf8(int column, int row, const char* text, int32_t length) {
    // The text goes directly into the grid without win_move's range check, so the position and the
    // window index have to be checked here.
    if (terminal.terminal_window < 0 || row < 0 || row >= screen_rows || column < 0 ||
        column >= screen_columns)
        return;
    const cell_window& w = window_table[terminal.terminal_window];
    lay_out_utf8_text(text, length, &video_at(column, row), screen_columns - column,
                      win_attribute(w.foreground, w.background));
}

void term_print_text(int column, int row, const char* text, int width, bool highlight) {
    const auto length = static_cast<int32_t>(std::strlen(text));
    // Empty text counts as ASCII, so it takes the plain path below.
    const bool ascii = std::all_of(text, text + length,
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // On this path width has no effect: the text is neither cut to it nor padded with blanks.
    if (!terminal_utf8 || ascii) {
        if (highlight)
            term_print_highlight(column, row, cursor_stays, text);
        else
            term_print(column, row, cursor_stays, text);
        return;
    }
    if (terminal.terminal_window < 0 || row < 0 || row >= screen_rows || column < 0 ||
        column >= screen_columns)
        return;
    const cell_window& w = window_table[terminal.terminal_window];
    const int foreground = highlight ? highlight_foreground() : w.foreground;
    const int background = highlight ? options.background : w.background;
    // The width is cut at the screen's edge: 40 cells from column 60 of 80 become 20. A negative
    // width becomes 0.
    lay_out_utf8_text(text, length, &video_at(column, row),
                      std::clamp(width, 0, screen_columns - column),
                      win_attribute(foreground, background));
}

void term_clear_below(int row) {
    if (win_move(terminal.terminal_window, 0, row) != win_ok) return;
    win_clear_below(terminal.terminal_window);
}

int term_cursor_column() { return cursor_column(); }
int term_cursor_row() { return cursor_row(); }

int get_view_left() { return terminal.view_left; }
int get_view_right() { return terminal.view_right; }
void store_view_left(int value) { terminal.view_left = value; }
void store_view_right(int value) { terminal.view_right = value; }

void view_save_reset() {
    // Has to come before view_left and scrolling_enabled change, because the pending rows belong
    // to the scrolled view.
    paint_text_rows();
    // A second call before view_restore would overwrite the kept columns with the reset ones: a
    // view at 40 would come back at 0.
    terminal.saved_view_columns = {terminal.view_width, terminal.view_left, terminal.view_right};
    terminal.view_left = 0;
    terminal.view_right = terminal.view_width - 1;
    terminal.scrolling_enabled = 0;
}

void view_restore() {
    // Only the figures are put back; no row is damaged, so the caller sees to any redrawing.
    terminal.view_width = terminal.saved_view_columns.width;
    terminal.view_left = terminal.saved_view_columns.left;
    terminal.view_right = terminal.saved_view_columns.right;
    terminal.scrolling_enabled = 1;
}

int colour_by_name(char* name) {
    // The caller's string is altered even when no name matches, so it must be writable.
    for (char* p = name; *p; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    for (const colour_entry& entry : colour_table)
        if (std::strcmp(name, entry.name) == 0) return entry.number;
    return colour_unknown;
}

int colour_name(int colour, char* out) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(std::size(colour_table)); ++i)
        if (colour_table[i].number == colour) found = i;
    if (found < 0) {
        // Eight bytes are enough for out: "Unknown" and the longest table names have seven
        // letters.
        std::strcpy(out, "Unknown");
        return -1;
    }
    colour_name_capitalised(colour_table[found].name, out);
    // This is the index in the table, not the colour number: 5 for blue, whose number is 1.
    return found;
}

const char* colour_names() {
    // Built on the first call and kept for the run, so the returned pointer stays valid.
    static const std::string names = [] {
        std::string line;
        for (const colour_entry& entry : colour_table) {
            if (!line.empty()) line += "  ";
            char name[16];
            colour_name_capitalised(entry.name, name);
            line += name;
        }
        return line;
    }();
    return names.c_str();
}
int default_foreground() { return colour_white; }
int default_background() { return colour_blue; }
