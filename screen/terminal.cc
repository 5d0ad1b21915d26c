// The terminal layer: the whole-screen terminal window, horizontal
// scrolling of the text rows over the 512-column line space, the screen
// size and the program's colours.  Rows 0 and 1 are always screen columns;
// the text rows are line columns while scrolling is enabled.
#include "screen/terminal.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "options/options.h"
#include "screen/view.h"
#include "screen/window.h"

namespace {

constexpr int first_scrolled_row = 2;

// A table name as the menus show it: "Blue" for "BLUE".
void colour_name_capitalised(const char* name, char* out) {
    out[0] = name[0];
    int i = 1;
    for (; name[i]; ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    out[i] = '\0';
}
constexpr int scroll_margin = 10;

// A view left column brought into 0..pad_width - view_width.
int view_left_in_range(int left) {
    return std::clamp(left, 0, std::max(0, terminal.pad_width - terminal.view_width));
}

int cursor_column() { return win_cursor_column(terminal.terminal_window); }
int cursor_row() { return win_cursor_row(terminal.terminal_window); }

// Whether the cursor's row takes line columns, so that the view may scroll.
bool cursor_on_scrolled_row() {
    return terminal.scrolling_enabled && cursor_row() >= first_scrolled_row;
}

// The character shown at line column i of a text of the given length.
char shown_character(const char* text, int32_t length, int32_t i) {
    if (i < 0 || i >= length) return ' ';
    char c = text[i];
    if (c == '\t') return tab_display_character;
    if (c == 1 || c == 0) return ' ';
    return c;
}

// The character shown at line column i of a line: its text's, then the
// continuation mark when it goes on in the next record.
char shown_cell(const char* text, int32_t length, bool continues, int32_t i) {
    return continues && i == length ? continuation_mark : shown_character(text, length, i);
}

// Fills out with the characters of line columns from..from+k-1.
void shown_columns(const line_record* line, int32_t from, int k, std::string& out) {
    int32_t length;
    const char* text = shown_line_text(line, &length);
    bool continues = shown_line_continues(line);
    out.assign(static_cast<size_t>(k), ' ');
    for (int i = 0; i < k; ++i) out[i] = shown_cell(text, length, continues, from + i);
}

// Writes one character at a screen position keeping the attribute there.
void put_kept(int column, int row, char c) {
    char text[2] = {c, '\0'};
    if (win_move(terminal.terminal_window, column, row) == win_ok)
        win_put_string(terminal.terminal_window, text);
}

// Scrolls one column and tells whether the view moved.
bool scroll_by(int columns) {
    int before = terminal.view_left;
    hscroll_to(terminal.view_left + columns);
    return terminal.view_left != before;
}

// Writing in the last screen column of a text row first scrolls the view
// one; true when it moved, so that the cell to write is one column left.
bool scroll_from_last_column(int column) {
    return column == screen_columns - 1 && cursor_on_scrolled_row() && scroll_by(1);
}

// term_addch: writes c at the cursor and returns the screen column written
// (-1 for the silent bell); *after receives the cursor column afterwards.
int put_character(char c, int* after = nullptr) {
    if (c == '\t') c = tab_display_character;
    if (c == 7) return -1;
    int column = cursor_column();
    if (scroll_from_last_column(column)) {
        --column;
        win_move(terminal.terminal_window, column, cursor_row());
    }
    win_put_char(terminal.terminal_window, c);
    if (after) *after = cursor_column();
    return column;
}

}  // namespace

const char* shown_line_text(const line_record* line, int32_t* length) {
    if (line == current_line && line_buffer.length > 0) {
        *length = line_buffer.length;
        return line_buffer.text;
    }
    *length = line->length;
    return line->text;
}

bool shown_line_continues(const line_record* line) {
    if (line == &line_buffer) line = current_line;
    return line != nullptr && line_joins_next(line);
}

void term_redraw_current_from(int32_t column) {
    int row = view.cursor_row;
    term_move(column, row);
    term_clrtoeol(row);
    term_draw_line(column, row, cursor_to_text, current_line, column);
}

int term_init() {
    terminal_init_globals();
    terminal.saved_border_colour = display_border_colour();
    win_init();
    terminal.terminal_window = win_open(0, 0, video_columns - 1, video_rows - 1,
                                        default_foreground(), default_background(), cells_saved);
    screen_columns = video_columns;
    screen_rows = video_rows;
    terminal.view_width = screen_columns;
    terminal.view_right = terminal.view_width - 1;
    terminal.saved_view_columns = {terminal.view_width, terminal.view_left, terminal.view_right};
    return video_fit_for(screen_columns, screen_rows);
}

void term_resize() {
    win_fit_grid(terminal.terminal_window);
    screen_columns = video_columns;
    screen_rows = video_rows;
    terminal.view_width = screen_columns;
    terminal.view_left = view_left_in_range(terminal.view_left);
    terminal.view_right = terminal.view_left + terminal.view_width - 1;
}

void term_end() {
    win_close(terminal.terminal_window);
    terminal.terminal_window = -1;
    display_set_border(terminal.saved_border_colour);
}

void term_apply_colours() {
    display_set_border(options.background);
    win_set_colours(terminal.terminal_window, options.foreground, options.background);
}

void term_refresh() {}

int term_left_showing(int column) {
    if (column >= terminal.view_left && column <= terminal.view_right) return terminal.view_left;
    int left = column < terminal.view_left ? column - scroll_margin
                                           : column - terminal.view_width + 1 + scroll_margin;
    return view_left_in_range(left);
}

void term_move(int column, int row) {
    if (row > 1 && terminal.scrolling_enabled) {
        if (column < terminal.view_left || column > terminal.view_right)
            hscroll_to(term_left_showing(column));
        column -= terminal.view_left;
    }
    win_move(terminal.terminal_window, column, row);
}

void term_print(int column, int row, cursor_after_print after, const char* text) {
    term_move(column, row);
    win_put_string(terminal.terminal_window, text);
    if (after == cursor_to_text) restore_text_cursor();
}

void term_print_highlight(int column, int row, cursor_after_print after, const char* text) {
    term_move(column, row);
    int foreground = options.background == colour_blue ? colour_red : colour_blue;
    win_put_string_attr(terminal.terminal_window, text, foreground, options.background);
    if (after == cursor_to_text) restore_text_cursor();
}

void term_draw_segment(const line_record* line, int32_t start) {
    int32_t length = 0;
    const char* text = shown_line_text(line, &length);
    bool continues = shown_line_continues(line);
    if (length < terminal.view_left) return;
    // The text and the cell after it, where the mark of a line that goes on stands.
    int32_t from = std::max<int32_t>(start, terminal.view_left);
    int32_t to = std::max(std::min<int32_t>(length, terminal.view_right), from);
    // A start right of the view has nothing visible.
    if (from > terminal.view_right) return;
    std::string shown;
    for (int32_t i = from; i <= to; ++i) shown += shown_cell(text, length, continues, i);
    if (win_move(terminal.terminal_window, from - terminal.view_left, cursor_row()) != win_ok)
        return;
    win_put_string_attr(terminal.terminal_window, shown.c_str(), options.foreground,
                        options.background);
}

void term_draw_line(int column, int row, cursor_after_print after, const line_record* line,
                    int32_t start) {
    term_move(column, row);
    term_draw_segment(line, start);
    if (after == cursor_to_text) restore_text_cursor();
}

void term_draw_line_end(const line_record* line, int row, int32_t start) {
    if (row < first_scrolled_row || row >= screen_rows) return;
    int32_t from = std::max<int32_t>(start, terminal.view_left);
    if (from <= terminal.view_right &&
        win_move(terminal.terminal_window, from - terminal.view_left, row) == win_ok) {
        // Beyond the line's end the row is blank: a mark left there goes.
        win_clear_eol(terminal.terminal_window);
        term_draw_segment(line, from);
    }
    restore_text_cursor();
}

void term_draw_last_column(const line_record* line) {
    int32_t column = terminal.view_right;
    if (line->length > column)
        put_kept(screen_columns - 1, cursor_row(), line->text[column]);
    else if (line->length == column && shown_line_continues(line))
        put_kept(screen_columns - 1, cursor_row(), continuation_mark);
}

void term_addch(char c) { put_character(c); }

int highlight_colour() { return options.background == colour_red ? colour_blue : colour_red; }

void term_addch_highlight(char c) {
    int row = cursor_row();
    int after = 0;
    int written = put_character(c, &after);
    if (written < 0) return;
    win_move(terminal.terminal_window, written, row);
    win_set_cell_colour(terminal.terminal_window, highlight_colour(), options.background);
    win_move(terminal.terminal_window, after, row);
}

void term_addstr(const char* text) { win_put_string(terminal.terminal_window, text); }

void term_insch(char c) {
    if (c == '\t') c = tab_display_character;
    int column = cursor_column();
    if (scroll_from_last_column(column))
        win_move(terminal.terminal_window, column - 1, cursor_row());
    win_insert_char(terminal.terminal_window, c);
    win_cursor_right(terminal.terminal_window);
}

void term_insstr(const char* text) {
    int n = static_cast<int>(std::strlen(text));
    int column = cursor_column();
    int row = cursor_row();
    if (column + n > terminal.view_width) {
        int shift = n > terminal.view_width ? 0 : column + n - terminal.view_width;
        if (shift > 0 && cursor_on_scrolled_row()) {
            int before = terminal.view_left;
            hscroll_to(terminal.view_left + shift);
            column -= terminal.view_left - before;
        }
    }
    win_move(terminal.terminal_window, column, row);
    for (const char* p = text; *p; ++p) {
        win_insert_char(terminal.terminal_window, *p == '\t' ? tab_display_character : *p);
        win_cursor_right(terminal.terminal_window);
    }
}

void term_delch() { win_delete_char(terminal.terminal_window); }

void term_erase_left() {
    int column = cursor_column();
    int row = cursor_row();
    if (column == 0) {
        if (cursor_on_scrolled_row()) scroll_by(-1);
        put_kept(0, row, ' ');
        win_move(terminal.terminal_window, 0, row);
        return;
    }
    put_kept(column - 1, row, ' ');
    win_move(terminal.terminal_window, column - 1, row);
}

void term_cursor_left() {
    int column = cursor_column();
    if (column == 0) {
        if (cursor_on_scrolled_row()) scroll_by(-1);
        return;
    }
    win_move(terminal.terminal_window, column - 1, cursor_row());
}

void term_cursor_right() {
    int column = cursor_column();
    if (column >= screen_columns - 1) {
        if (cursor_on_scrolled_row()) scroll_by(1);
        return;
    }
    win_cursor_right(terminal.terminal_window);
}

void term_cursor_up() { win_cursor_up(terminal.terminal_window); }
void term_cursor_down() { win_cursor_down(terminal.terminal_window); }

void term_clrtoeol(int row) {
    if (win_move(terminal.terminal_window, cursor_column(), row) != win_ok) return;
    win_clear_eol(terminal.terminal_window);
}

void term_clear_below(int row) {
    if (win_move(terminal.terminal_window, 0, row) != win_ok) return;
    win_clear_below(terminal.terminal_window);
}

void term_insert_row(int row) {
    int column = std::min(cursor_column(), screen_columns - 1);
    if (win_move(terminal.terminal_window, column, row) != win_ok) return;
    win_insert_row(terminal.terminal_window);
    win_move(terminal.terminal_window, column, row);
}

void term_delete_row(int row) {
    int column = std::min(cursor_column(), screen_columns - 1);
    if (win_move(terminal.terminal_window, column, row) != win_ok) return;
    win_delete_row(terminal.terminal_window);
}

int term_cursor_column() { return cursor_column(); }
int term_cursor_row() { return cursor_row(); }

void hscroll_to(int new_left) {
    int column = cursor_column();
    int row = cursor_row();
    int n = view_left_in_range(new_left);
    int new_right = n + terminal.view_width - 1;
    std::string shown;
    const line_record* first = shown_top_line();
    if (n < terminal.view_left) {
        int k = std::min(terminal.view_left - n, terminal.view_width);
        int r = first_text_row;
        for (const line_record* line = first; line && r < screen_rows;
             line = next_line(line), ++r) {
            shown_columns(line, n, k, shown);
            win_move(terminal.terminal_window, 0, r);
            win_insert_string(terminal.terminal_window, shown.c_str());
        }
    } else if (new_right > terminal.view_right) {
        int k = new_right - terminal.view_right;
        int old_right = terminal.view_right;
        if (k >= terminal.view_width) {
            k = terminal.view_width;
            old_right = n - 1;
        }
        int r = first_text_row;
        for (const line_record* line = first; line && r < screen_rows;
             line = next_line(line), ++r) {
            win_move(terminal.terminal_window, 0, r);
            if (k != terminal.view_width)
                for (int i = 0; i < k; ++i) win_delete_char(terminal.terminal_window);
            shown_columns(line, old_right + 1, k, shown);
            win_move(terminal.terminal_window, terminal.view_width - k, r);
            win_put_string(terminal.terminal_window, shown.c_str());
        }
    }
    terminal.view_left = n;
    terminal.view_right = new_right;
    win_move(terminal.terminal_window, column, row);
}

void scroll_view_left(int percentage) {
    int d = screen_columns * percentage / 100;
    hscroll_to(terminal.view_left > d ? terminal.view_left - d : 0);
}

void scroll_view_right(int percentage) {
    int d = screen_columns * percentage / 100;
    hscroll_to(terminal.view_right < terminal.pad_width - d ? terminal.view_left + d
                                                            : terminal.pad_width - d);
}

int get_view_left() { return terminal.view_left; }
int get_view_right() { return terminal.view_right; }
void store_view_left(int value) { terminal.view_left = value; }
void store_view_right(int value) { terminal.view_right = value; }

void view_save_reset() {
    terminal.saved_view_columns = {terminal.view_width, terminal.view_left, terminal.view_right};
    terminal.view_left = 0;
    terminal.view_right = terminal.view_width - 1;
    terminal.scrolling_enabled = 0;
}

void view_restore() {
    terminal.view_width = terminal.saved_view_columns.width;
    terminal.view_left = terminal.saved_view_columns.left;
    terminal.view_right = terminal.saved_view_columns.right;
    terminal.scrolling_enabled = 1;
}

int colour_by_name(char* name) {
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
        std::strcpy(out, "Unknown");
        return -1;
    }
    colour_name_capitalised(colour_table[found].name, out);
    return found;
}

const char* colour_names() {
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
