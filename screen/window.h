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
    int win_column, win_row;       // the window's cursor, screen coordinates
    video_cell* saved_cells;       // covered cells row by row, or null
};

extern cell_window window_table[window_slots];

// Global texts filled by win_init.
extern char product_label[64];               // "DOS Trel-386 v3.5g"
extern char options_file_name[32];           // "trel386.opt"
extern char options_saved_message[128];      // "> Options saved to ..."
extern char options_not_saved_message[128];  // "> Could not save options to ..."

void win_init();
int win_open(int left, int top, int right, int bottom, int foreground, int background, int save);
int win_close(int w);
int win_move(int w, int column, int row);
int win_cursor_column(int w);
int win_cursor_row(int w);
int win_cursor_up(int w);
int win_cursor_down(int w);
int win_cursor_right(int w);
int win_put_char(int w, char c);
int win_put_string(int w, const char* text);
int win_put_string_attr(int w, const char* text, int foreground, int background);
int win_clear_eol(int w);
int win_clear_below(int w);
int win_clear(int w);
int win_clear_row(int w, int foreground, int background);
int win_insert_char(int w, char c);
int win_insert_string(int w, const char* text);
int win_delete_char(int w);
int win_insert_row(int w);
int win_delete_row(int w);
int win_set_colours(int w, int foreground, int background);
int win_set_cell_colour(int w, int foreground, int background);
int display_border_colour();
void display_set_border(int colour);

// Frees every open window's saved cells and marks all slots free.
void window_init_globals();
