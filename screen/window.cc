// Character-cell windows: the table of 20 slots and the drawing operations
// on the platform grid.  Each operation writes straight into the grid; the
// hardware cursor follows every change of a window's cursor.  Also the
// start-up of the display (bright backgrounds, the global texts) and the
// border colour.
#include "screen/window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Turns calls that carry a slot number into changes of the shared window_table and of the grid
// cells reached through video_at. Window operations resolve the number through open_window before
// touching anything, so a bad or closed slot leaves the grid as it was. Cursor changes pass
// through place_cursor, and colour pairs become attribute bytes in attribute_of. win_open may take
// a heap copy of the cells it covers, and win_close writes that copy back and frees it;
// overlapping windows that saved their cells therefore have to be closed in reverse order of
// opening. No clipping against other windows takes place.
inline uint8_t attribute_of(int foreground, int background) {
    // The background fills the high four bits and the foreground the low four: foreground 14 on
    // background 1 gives 1 * 16 + 14 = 30. Adding 16 before the second remainder keeps negative
    // colours in range, since -1 % 16 is -1 in C++ and becomes 15 here.
    return static_cast<uint8_t>(((background % 16 + 16) % 16) * 16 + (foreground % 16 + 16) % 16);
}

// The open window w, or null.
cell_window* open_window(int w) {
    // The range test has to come first, because it guards the table access behind it.
    if (w < 0 || w >= window_slots || !window_table[w].in_use) return nullptr;
    return &window_table[w];
}

// Takes screen coordinates and checks nothing; the callers keep the position in bounds. Changing
// win_column or win_row directly would leave the hardware cursor behind.
void place_cursor(cell_window* win, int column, int row) {
    win->win_column = column;
    win->win_row = row;
    video_set_cursor(column, row);
}

// Whether the cursor stands on a cell of the window; after a string was
// written up to the right edge it stands one column beyond.
bool cursor_on_cell(const cell_window* win) { return win->win_column <= win->right; }

// A copy of the grid's cells in the rectangle (inclusive), row by row, or
// null when there is no memory for it.
video_cell* copy_of_cells(int left, int top, int right, int bottom) {
    // Both edges are inclusive, hence the + 1: columns 2 to 5 and rows 1 to 3 make 3 * 4 = 12
    // cells. The caller owns the returned block and releases it with std::free.
    size_t cells = static_cast<size_t>(bottom - top + 1) * static_cast<size_t>(right - left + 1);
    auto* saved = static_cast<video_cell*>(std::malloc(cells * sizeof(video_cell)));
    if (!saved) return nullptr;
    video_cell* p = saved;
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) *p++ = video_at(column, row);
    return saved;
}

void blank_cell(video_cell& cell, uint8_t attribute) {
    cell.character = ' ';
    cell.attribute = attribute;
}

// The colours matter only when with_colours is set; otherwise the cells keep their attributes.
int write_string(int w, const char* text, bool with_colours, int foreground, int background) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (!cursor_on_cell(win)) return win_ok;
    uint8_t attribute = attribute_of(foreground, background);
    int column = win->win_column;
    // With right at 9 and the cursor at 7, "abcd" fills columns 7 to 9 and leaves the cursor at
    // 10, where cursor_on_cell turns further writes into no-ops that still return win_ok.
    for (const char* p = text; *p && *p != '\n' && column <= win->right; ++p, ++column) {
        video_cell& cell = video_at(column, win->win_row);
        cell.character = static_cast<uint8_t>(*p);
        if (with_colours) cell.attribute = attribute;
    }
    place_cursor(win, column, win->win_row);
    return win_ok;
}

}  // namespace

void win_init() {
    // In text-mode attributes the top bit means either blinking or a bright background, and
    // backgrounds 8 to 15 set that bit.
    video_bright_background = true;
    // Ctrl-C needs no handler: the terminal backend keeps the console in raw
    // mode, so the key arrives as byte 3 and never raises a signal.
}

int win_open(int left, int top, int right, int bottom, int foreground, int background,
             win_cells_under under) {
    if (left < 0 || top < 0 || right < left || bottom < top || right >= video_columns ||
        bottom >= video_rows)
        return -1;
    // The full table is detected before any memory is taken, so that return has nothing to free.
    int w = 0;
    while (w < window_slots && window_table[w].in_use) ++w;
    if (w == window_slots) return -1;
    video_cell* saved = nullptr;
    if (under == cells_saved) {
        // The copy must precede win_clear, which would otherwise leave only blanks to save. The
        // slot is filled in afterwards, so a failed copy leaves it free.
        saved = copy_of_cells(left, top, right, bottom);
        if (!saved) return -1;
    }
    cell_window& win = window_table[w];
    win = cell_window{1, left, top, right, bottom, foreground, background, 0, 0, saved};
    // This is the screen's corner, not the window's: a window opened elsewhere needs win_move
    // before text lands inside it.
    place_cursor(&win, 0, 0);
    win_clear(w);
    return w;
}

int win_fit_grid(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    win->right = std::min(win->right, video_columns - 1);
    win->bottom = std::min(win->bottom, video_rows - 1);
    // Only the top left corner is tested, so any window starting at 0, 0 grows to the full grid,
    // whatever its size was.
    if (win->left == 0 && win->top == 0) {
        win->right = video_columns - 1;
        win->bottom = video_rows - 1;
    }
    if (win->saved_cells) {
        // Cells of the old size must never be put back into the new grid:
        // what the window covers now is saved instead.
        std::free(win->saved_cells);
        // The block must match the new edges, because win_close walks the rectangle without a
        // stored length. If memory runs out the pointer is null, and win_close then puts nothing
        // back.
        win->saved_cells = copy_of_cells(win->left, win->top, win->right, win->bottom);
    }
    // A cursor standing one beyond the right edge is pulled back onto the last cell, so writes
    // take effect again.
    place_cursor(win, std::min(win->win_column, win->right), std::min(win->win_row, win->bottom));
    return win_ok;
}

int win_close(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (win->saved_cells) {
        const video_cell* p = win->saved_cells;
        // Reads in the same row-by-row order in which copy_of_cells wrote.
        for (int row = win->top; row <= win->bottom; ++row)
            for (int column = win->left; column <= win->right; ++column)
                video_at(column, row) = *p++;
        std::free(win->saved_cells);
        win->saved_cells = nullptr;
    }
    win->in_use = 0;
    return win_ok;
}

int win_move(int w, int column, int row) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    // With left at 10 and right at 19, column 9 gives 19 and is accepted, while column 10 gives 20
    // and is refused.
    long c = static_cast<long>(win->left) + column;
    long r = static_cast<long>(win->top) + row;
    // Positions left of or above the window are refused like those beyond it.
    if (c > win->right || r > win->bottom || c < win->left || r < win->top) return win_outside;
    place_cursor(win, static_cast<int>(c), static_cast<int>(r));
    return win_ok;
}

int win_cursor_column(int w) {
    cell_window* win = open_window(w);
    return win ? win->win_column : -1;
}

int win_cursor_row(int w) {
    cell_window* win = open_window(w);
    return win ? win->win_row : -1;
}

int win_cursor_up(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (win->win_row <= win->top) return win_outside;
    // The column is kept, so a cursor beyond the right edge stays beyond it in the new row.
    place_cursor(win, win->win_column, win->win_row - 1);
    return win_ok;
}

int win_cursor_down(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (win->win_row >= win->bottom) return win_outside;
    place_cursor(win, win->win_column, win->win_row + 1);
    return win_ok;
}

int win_cursor_right(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (win->win_column >= win->right) return win_outside;
    place_cursor(win, win->win_column + 1, win->win_row);
    return win_ok;
}

int win_put_char(int w, char c) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (!cursor_on_cell(win)) return win_ok;
    video_cell& cell = video_at(win->win_column, win->win_row);
    cell.character = static_cast<uint8_t>(c);
    cell.attribute = attribute_of(win->foreground, win->background);
    // At the right edge the cursor stays on the cell, so the next character overwrites this one,
    // unlike after win_put_string.
    if (win->win_column < win->right) place_cursor(win, win->win_column + 1, win->win_row);
    return win_ok;
}

int win_put_string(int w, const char* text) { return write_string(w, text, false, 0, 0); }

int win_put_string_attr(int w, const char* text, int foreground, int background) {
    return write_string(w, text, true, foreground, background);
}

int win_clear_eol(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    for (int column = win->win_column; column <= win->right; ++column)
        video_at(column, win->win_row).character = ' ';
    return win_ok;
}

int win_clear_below(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    // When the cursor is beyond the right edge this clears nothing, but the rows below are still
    // blanked.
    win_clear_eol(w);
    uint8_t attribute = attribute_of(win->foreground, win->background);
    for (int row = win->win_row + 1; row <= win->bottom; ++row)
        for (int column = win->left; column <= win->right; ++column)
            blank_cell(video_at(column, row), attribute);
    return win_ok;
}

int win_clear(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    uint8_t attribute = attribute_of(win->foreground, win->background);
    for (int row = win->top; row <= win->bottom; ++row)
        for (int column = win->left; column <= win->right; ++column)
            blank_cell(video_at(column, row), attribute);
    return win_ok;
}

int win_clear_row(int w, int foreground, int background) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    uint8_t attribute = attribute_of(foreground, background);
    for (int column = win->left; column <= win->right; ++column)
        blank_cell(video_at(column, win->win_row), attribute);
    return win_ok;
}

int win_insert_char(int w, char c) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (!cursor_on_cell(win)) return win_ok;
    // Runs from the right so that each cell is copied before it is overwritten: "abcd" with x
    // inserted at b becomes "axbc". Attributes travel with the shifted cells, while the cursor
    // cell keeps its own.
    for (int column = win->right; column > win->win_column; --column)
        video_at(column, win->win_row) = video_at(column - 1, win->win_row);
    video_at(win->win_column, win->win_row).character = static_cast<uint8_t>(c);
    return win_ok;
}

int win_insert_string(int w, const char* text) {
    if (!open_window(w)) return win_not_open;
    for (const char* p = text; *p; ++p) {
        win_insert_char(w, *p);
        // The step is refused at the right edge and the result ignored, so surplus characters
        // replace one another in the last cell and the final one remains.
        win_cursor_right(w);
    }
    return win_ok;
}

int win_delete_char(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (!cursor_on_cell(win)) return win_ok;
    // Runs from the left, the reverse of win_insert_char: deleting b from "abcd" gives "acd" and a
    // blank. The edge cell keeps its attribute.
    for (int column = win->win_column; column < win->right; ++column)
        video_at(column, win->win_row) = video_at(column + 1, win->win_row);
    video_at(win->right, win->win_row).character = ' ';
    return win_ok;
}

int win_insert_row(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    // Goes from the bottom up so that no row is overwritten before it is copied; the old bottom
    // row is lost. On the bottom row nothing shifts and that row is just blanked.
    for (int row = win->bottom; row > win->win_row; --row)
        for (int column = win->left; column <= win->right; ++column)
            video_at(column, row) = video_at(column, row - 1);
    uint8_t attribute = attribute_of(win->foreground, win->background);
    for (int column = win->left; column <= win->right; ++column)
        blank_cell(video_at(column, win->win_row), attribute);
    if (win->win_row < win->bottom) place_cursor(win, win->win_column, win->win_row + 1);
    return win_ok;
}

int win_delete_row(int w) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    for (int row = win->win_row; row < win->bottom; ++row)
        for (int column = win->left; column <= win->right; ++column)
            video_at(column, row) = video_at(column, row + 1);
    // Only characters are blanked, so the bottom row keeps its colours, unlike the fresh row of
    // win_insert_row.
    for (int column = win->left; column <= win->right; ++column)
        video_at(column, win->bottom).character = ' ';
    return win_ok;
}

int win_set_colours(int w, int foreground, int background) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    // Stored as given; attribute_of reduces the values at each use.
    win->foreground = foreground;
    win->background = background;
    uint8_t attribute = attribute_of(foreground, background);
    for (int row = win->top; row <= win->bottom; ++row)
        for (int column = win->left; column <= win->right; ++column)
            video_at(column, row).attribute = attribute;
    return win_ok;
}

int win_set_cell_colour(int w, int foreground, int background) {
    cell_window* win = open_window(w);
    if (!win) return win_not_open;
    if (!cursor_on_cell(win)) return win_ok;
    // The window's stored colours do not change, so a later win_put_char here brings them back.
    video_at(win->win_column, win->win_row).attribute = attribute_of(foreground, background);
    return win_ok;
}

uint8_t win_attribute(int foreground, int background) {
    return attribute_of(foreground, background);
}

// Returns the value as sent: after display_set_border(14) this is 62, which can be passed back
// unchanged.
int display_border_colour() { return video_border_colour; }

// Yellow goes to the border register as its palette value 3Eh.
void display_set_border(int colour) { video_border_colour = colour == 14 ? 0x3E : colour; }
