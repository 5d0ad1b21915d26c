// The terminal layer: drawing through the whole-screen window, horizontal
// scrolling of the text rows over a 512-column line space, screen size and
// colours.  Rows 0 and 1 are addressed in screen columns; rows 2 and below in
// line columns while scrolling is enabled.
#pragma once
#include <cstdint>

#include "text/lines.h"

// The grid's size, fixed for the run.  Every screen figure is computed from
// these two by name, so they stand apart from the terminal state.
extern int screen_columns;
extern int screen_rows;

constexpr int line_space_width = 512;        // line columns the text rows scroll over
constexpr char tab_display_character = '?';  // how a TAB shows
// Shown in the cell after the text of a record whose line goes on in the
// next record (a part of a long line): the code page 437 arrow of a byte
// that is never text.
constexpr char continuation_mark = 0x1A;

// Width, left and right kept by view_save_reset for view_restore.
struct view_columns {
    int width = 0, left = 0, right = 0;
};
struct terminal_state {
    int pad_width = line_space_width;
    int view_left = 0;            // first line column shown, 0..pad_width - view_width
    int view_right = -1;          // view_left + view_width - 1
    int view_width = 0;           // screen_columns
    int scrolling_enabled = 1;    // 0 between view_save_reset and view_restore
    int terminal_window = -1;     // the whole-screen window
    int saved_border_colour = 0;  // found at start, set back by term_end
    view_columns saved_view_columns;
};
extern terminal_state terminal;

// The colour table: the names the Colours menu takes, in the order the
// palette line shows them, and their colour numbers ("Default" is Blue's).
struct colour_entry {
    const char* name;
    int number;
};
constexpr colour_entry colour_table[] = {
    {"DEFAULT", 1}, {"BLACK", 0},   {"RED", 4},  {"GREEN", 2}, {"YELLOW", 14},
    {"BLUE", 1},    {"MAGENTA", 5}, {"CYAN", 3}, {"WHITE", 7},
};
// The number of a name of the table (compile time only).
consteval int colour_named(const char* name) {
    for (const colour_entry& entry : colour_table) {
        int i = 0;
        while (name[i] != '\0' && name[i] == entry.name[i]) ++i;
        if (name[i] == '\0' && entry.name[i] == '\0') return entry.number;
    }
    throw "not a colour of the table";
}
constexpr int colour_black = colour_named("BLACK"), colour_blue = colour_named("BLUE"),
              colour_green = colour_named("GREEN"), colour_cyan = colour_named("CYAN"),
              colour_red = colour_named("RED"), colour_magenta = colour_named("MAGENTA"),
              colour_white = colour_named("WHITE"), colour_yellow = colour_named("YELLOW");
// What colour_by_name gives for a name not in the table.
constexpr int colour_unknown = -2;
// Whether a colour number is one of the table's.
constexpr bool colour_in_table(int number) {
    for (const colour_entry& entry : colour_table)
        if (entry.number == number) return true;
    return false;
}

// Start and end.  term_init returns 0 (display fits), 1 too small, 2 too large.
int term_init();
void term_end();
// The grid has taken a new size: the terminal window, the screen size and
// the view follow it (the view keeps its left column where it can).  Nothing
// is drawn.  Called with the text view's columns in force (view_restore
// first under a prompt or a panel).
void term_resize();
void term_apply_colours();
void term_refresh();

// Moves the cursor; on a text row (while scrolling is enabled) column is a
// line column of the view, and a column outside the view is refused like a
// position outside the screen.  The view's scroll rules are in
// view_scroll.h.
void term_move(int column, int row);
// Where the cursor is left after a print: after the text, or back at the
// text cursor.
enum cursor_after_print { cursor_stays, cursor_to_text };
// term_move, then text with attributes kept.
void term_print(int column, int row, cursor_after_print after, const char* text);
// As term_print in the highlight colours (red on blue, else blue).
void term_print_highlight(int column, int row, cursor_after_print after, const char* text);
// One character in the window's colours; the bell is ignored.
void term_addch(char c);
// The foreground that stands out on the text background: red, or blue on red.
int highlight_colour();
void term_addstr(const char* text);
// Inserts at the cursor and steps right.
void term_insch(char c);
void term_delch();
// Blanks the cell left of the cursor and steps onto it (column 0 itself at
// the left edge).
void term_erase_left();
void term_clrtoeol(int row);
// Shows length bytes of text as UTF-8 characters (line_layout.h) from
// screen column column of row in the window's colours, the cells after
// them to the row's end blank; the cursor stays.  For a prompt's text.
void term_show_utf8(int column, int row, const char* text, int32_t length);
// Prints a name or a message into the width cells from column of row: in
// a UTF-8 terminal, a text with bytes above ASCII as the UTF-8 view shows
// text (whole characters up to the last that fits, a byte of no character
// as its code page 437 glyph in the colour of its own), the cells after it
// up to width blank; any other text as term_print (or, with highlight,
// term_print_highlight) prints it.  The cursor stays.
void term_print_text(int column, int row, const char* text, int width, bool highlight = false);
void term_clear_below(int row);
// The cursor's screen position.
int term_cursor_column();
int term_cursor_row();

// The text a line shows on the text rows: the line buffer while it holds
// the current line's uncommitted edits, otherwise the record.
const char* shown_line_text(const line_record* line, int32_t* length);
// Whether a line shows the continuation mark after its text (the line
// buffer stands for the current line).
bool shown_line_continues(const line_record* line);
// The line column after the cells a line shows: the end of its text, and
// one further where its continuation mark stands.
int32_t shown_line_end(const line_record* line);

int get_view_left();
int get_view_right();
// Set the view without drawing (each file keeps its own).
void store_view_left(int value);
void store_view_right(int value);
// Keeps the view and switches the text rows to screen columns (no
// scrolling) for panels, prompts and lists; view_restore puts it back.
// The damaged text rows are painted first, so that what takes the rows
// over lies on the text as it stands; nothing else is drawn.  The pair
// does not nest.
void view_save_reset();
void view_restore();

// Upper-cases name in place; the colour number of the first match, or
// colour_unknown.
int colour_by_name(char* name);
// Writes the capitalised name (or "Unknown") into out; negative when unknown.
int colour_name(int colour, char* out);
const char* colour_names();
int default_foreground();
int default_background();

// Resets the terminal layer's globals to their state before term_init
// (open_screen, app/composition.h, calls it before term_init).
void terminal_init_globals();
