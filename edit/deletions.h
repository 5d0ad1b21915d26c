// The deleting commands, the joining of two lines, and the removal of a
// column range that column blocks and undo use.
#pragma once
#include <cstdint>

#include "text/lines.h"

void del_char();     // 'D' the character at the cursor; at the line end joins the next line
void rubout();       // '#' the character left of the cursor; at column 0 joins with the line above
void delete_word();  // 'W' from the cursor to the end of the word
void del_left();     // 'd' everything left of the cursor
void del_right();    // 'k' from the cursor to the end of the line
void del_line();     // 'l' the current line, into the single-line buffer

// Removes the n bytes at the cursor from the loaded line buffer (fewer at
// its end), recording nothing; the row is damaged.
void remove_at_cursor(int32_t n);

// Appends the next line to the current one and removes the next line;
// returns 1 when the lines were joined, 0 when there is no next line or the
// result would pass 381 characters ("Can't join lines - lines too long").
int join_lines();

// Removes columns first..last of line and, when row is a screen row, from
// that row of the screen; the view does not scroll for it.
void delete_range(line_record* line, int32_t first, int32_t last, int row);
