// Character-cell windows over the platform's cell grid: a table of 20
// rectangles, each with its colours, its cursor and optionally the cells it
// covered when it was opened.  Operations write straight into the grid.
#pragma once
#include <cstdint>

#include "platform/platform.h"

constexpr int window_slots = 20;

// Status codes of the window operations.
constexpr int win_ok = 0;
constexpr int win_not_open = 2;
constexpr int win_outside = 3;

struct cell_window {
    int in_use;
    int left, top, right, bottom;  // screen coordinates, inclusive
    int foreground, background;
    int win_column, win_row;  // the window's cursor, screen coordinates
    video_cell* saved_cells;  // covered cells row by row, or null
};

extern cell_window window_table[window_slots];

// The product label and the options file's texts.  The messages are shown
// as they stand: "$HOME" is not expanded.
constexpr char product_label_text[] = "DOS Trel-386 v3.5g";
inline constexpr const char* product_label = product_label_text;
constexpr char options_file_name[] = "trel386.opt";
constexpr char options_saved_message[] =
    "> Options saved to $HOME\\trel386.opt - loaded by Trel at next start";
constexpr char options_not_saved_message[] = "> Could not save options to $HOME\\trel386.opt";

// Every operation but win_init, win_open and the border pair returns win_ok,
// win_not_open (nothing done) or, for moves and steps, win_outside.  Cursor
// positions are screen coordinates except in win_move (relative to the
// window's top left); every cursor change also moves the hardware cursor.
// Colours are taken modulo 16.  A cursor left one beyond the right edge by a
// string that filled the row writes nothing until it is moved.

// Frees all slots, switches to bright backgrounds, fills the texts above.
void win_init();
// The lowest free slot over the rectangle (inclusive), cleared with its
// colours, saving the covered cells first when asked (win_close puts them
// back); -1 when no slot is free, the cells cannot be saved or the rectangle
// leaves the grid.
enum win_cells_under { cells_dropped, cells_saved };
int win_open(int left, int top, int right, int bottom, int foreground, int background,
             win_cells_under under);
// Puts back the saved cells (if any) and frees the slot.
int win_close(int w);
// After the grid took a new size: a window over the whole screen takes the
// whole new grid, others are cut to it; saved cells are taken again from
// the new grid, so that no cells of the old size are ever put back.
int win_fit_grid(int w);
int win_move(int w, int column, int row);
// The cursor's screen column or row; -1 for a window that is not open.
int win_cursor_column(int w);
int win_cursor_row(int w);
int win_cursor_up(int w);
int win_cursor_down(int w);
int win_cursor_right(int w);
// Character with the window's colours; the cursor stays on the right edge.
int win_put_char(int w, char c);
// Text up to its end, a newline or the right edge; attributes kept.
int win_put_string(int w, const char* text);
int win_put_string_attr(int w, const char* text, int foreground, int background);
// Characters from the cursor to the edge become blanks; attributes kept.
int win_clear_eol(int w);
// win_clear_eol, then the rows below blank in the window's colours.
int win_clear_below(int w);
int win_clear(int w);
// The cursor row blank in the given colours.
int win_clear_row(int w, int foreground, int background);
// Shifts the row right from the cursor (the last cell is lost); cursor stays.
int win_insert_char(int w, char c);
// win_insert_char and a step right for each character.
int win_insert_string(int w, const char* text);
// Shifts the row left onto the cursor; the edge character becomes a blank.
int win_delete_char(int w);
// Rows from the cursor down move down one; the cursor row is blanked and
// the cursor steps down unless on the bottom row.
int win_insert_row(int w);
// Rows below the cursor move up one; the bottom row's characters go blank.
int win_delete_row(int w);
// Stores the colours and recolours every cell of the window.
int win_set_colours(int w, int foreground, int background);
int win_set_cell_colour(int w, int foreground, int background);
// The attribute byte of a colour pair, as the operations above write it.
uint8_t win_attribute(int foreground, int background);
int display_border_colour();
// Yellow (14) is sent as its palette value 62.
void display_set_border(int colour);

// Frees every open window's saved cells and marks all slots free
// (open_screen, app/composition.h, calls it before the screen opens).
void window_init_globals();
