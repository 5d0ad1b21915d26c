// Interactive marking of a line range and of a column range, which the
// line-block and column-block commands start with.
#pragma once

struct line_block;

// Marks lines from the current one with '>' at the marker column while the
// user moves (up, down, ExtMotion, pages, first and last line, half-page
// scrolls, Jump); a key among letters (upper-cased) ends it.  Fills the
// block's lines, count, letter and index and returns 1; ENTER returns 0.
int select_lines(line_block* block, int marker_column, const char* letters, int letter_count);

// On the lines select_lines filled, marks columns with 'V' while the user
// moves left, right, to the line's ends and by words; a letter ends it.
// Fills the columns (left <= right), the letter and index and returns 1;
// ENTER returns 0.
int select_columns(line_block* block, const char* letters, int letter_count);
