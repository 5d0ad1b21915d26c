// Interactive marking of a line range and of a column range, which the
// line-block and column-block commands start with.
#pragma once
#include <cstdint>

#include "text/lines.h"

struct line_block;

// Runs the routine of a motion's command character once, as the command
// table gives it; set by the composition root (app/composition.cc).
extern void (*marking_motion)(char key);

// Marks lines from the current one with '>' at the marker column while the
// user moves (up, down, ExtMotion, pages, first and last line, half-page
// scrolls, Jump); a key among letters (upper-cased) ends it.  Fills the
// block's lines, count, letter and index and returns 1; ENTER returns 0.
int select_lines(line_block* block, int marker_column, const char* letters, int letter_count);

// On the lines select_lines filled, marks columns with 'V' while the user
// moves left, right, to the line's ends and by words; a letter ends it.
// Fills the columns (display columns of the file's view, left <= right),
// the letter and index and returns 1, the cursor on the left column;
// ENTER returns 0.
int select_columns(line_block* block, const char* letters, int letter_count);

// Cursor-right during column marking rings the bell at this display column
// or beyond: the furthest the cursor goes on any line (a line holds 382
// bytes), whatever the width of the screen.
constexpr int32_t column_marking_limit = max_line_length;

// Commits the line buffer and makes the block's first line current, with
// the cursor column made visible on it (the view is recomputed around the
// line when it is off the screen).  The cached line number is carried over
// when the current line was one of the block's ends.
void select_go_to_first_line(const line_block* block);
