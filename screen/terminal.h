// The terminal layer: drawing through the whole-screen window, horizontal
// scrolling of the text rows over a 512-column line space, screen size and
// colours.  Rows 0 and 1 are addressed in screen columns; rows 2 and below in
// line columns while scrolling is enabled.
#pragma once
#include <cstdint>

#include "text/lines.h"

extern int screen_columns;
extern int screen_rows;
extern int pad_width;            // 512
extern int view_left;
extern int view_right;
extern int view_width;
extern int scrolling_enabled;
extern char tab_display_character;  // '?'
extern int terminal_window;
extern int saved_border_colour;
// Width, left and right kept by view_save_reset for view_restore.
struct view_columns {
    int width, left, right;
};
extern view_columns saved_view_columns;

// Colour numbers of the table.
constexpr int colour_black = 0, colour_blue = 1, colour_green = 2, colour_cyan = 3,
              colour_red = 4, colour_magenta = 5, colour_white = 7, colour_yellow = 14;

// Start and end.  term_init returns 0 (display fits), 1 too small, 2 too large.
int term_init();
void term_end();
void term_apply_colours();
void term_refresh();

void term_move(int column, int row);
void term_print(int column, int row, int restore, const char* text);
void term_print_highlight(int column, int row, int restore, const char* text);
void term_draw_segment(const char* text, int32_t length, int32_t start);
void term_draw_line(int column, int row, int restore, const char* text, int32_t length,
                    int32_t start);
void term_draw_last_column(const line_record* line);
void term_addch(char c);
void term_addch_highlight(char c);
void term_addstr(const char* text);
void term_insch(char c);
void term_insstr(const char* text);
void term_delch();
void term_erase_left();
void term_cursor_left();
void term_cursor_right();
void term_cursor_up();
void term_cursor_down();
void term_clrtoeol(int row);
void term_clear_below(int row);
void term_insert_row(int row);
void term_delete_row(int row);
// The cursor's screen position.
int term_cursor_column();
int term_cursor_row();

// The text a line shows on the text rows: the line buffer while it holds
// the current line's uncommitted edits, otherwise the record.
const char* shown_line_text(const line_record* line, int32_t* length);

void hscroll_to(int new_left);
void scroll_view_left(int percentage);
void scroll_view_right(int percentage);
int get_view_left();
int get_view_right();
void store_view_left(int value);
void store_view_right(int value);
void view_save_reset();
void view_restore();

// Upper-cases name in place; the colour number of the first match, or -2.
int colour_by_name(char* name);
// Writes the capitalised name (or "Unknown") into out; negative when unknown.
int colour_name(int colour, char* out);
const char* colour_names();
int default_foreground();
int default_background();

// Resets the terminal layer's globals to their state before term_init.
void terminal_init_globals();
