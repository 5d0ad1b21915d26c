// Help, about and status panels and the small view commands.  Each command
// commits the line buffer first; the panels take over the text rows, wait
// for ENTER and redraw the editing screen.
#pragma once
#include <cstdint>

// The key reference: 32 lines, one page on screens of more than 35 rows,
// otherwise two.  Also shown by "-h" at start-up, before any file is open.
constexpr int help_line_count = 32;
// The help panel's lines, help_line_count of them, set when the program is
// put together.
extern const char* const* help_panel_lines;
// Lines on the first page for a screen of rows rows.
int help_first_page_lines(int rows);
// Help ('h'): the help panel.
void show_help_panel();

// The short history of the program: 17 lines of about_line_width characters.
constexpr int about_line_count = 17;
constexpr int about_line_width = 73;
extern const char* const about_lines[about_line_count];
// AboutTrel ('A'): the about panel.
void show_about_panel();

// Status ('s'): the file, buffer, undo and memory figures.
void show_status_panel();
// The figures of the status panel that other subsystems count, set by the
// composition root (app/status_figures.cc fills them).
struct status_figures {
    long memory_in_use;      // the memory figure (app/status_figures.h)
    int32_t macros_defined;  // the macros of the macro list
};
extern status_figures (*status_figures_now)();

// ViewScreen ('v'): redraws the status line, the rule line and the text rows.
void view_screen();
// SelectLine ('z', PickLine): the current line to the first text row.
void select_line_command();
// Info ('i'): counts the current line's number and shows the position.
void info_command();
