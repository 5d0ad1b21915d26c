// Cursor motion and scrolling: by character, word, line, paragraph, screen
// and page, to the edges of the line, the screen and the page, and by half
// screens.  Each command routine takes no argument; all but the horizontal
// scrolls commit the line buffer first.
#pragma once

#include "text/lines.h"

// Character and line steps.
void cursor_left();   // ',' one column left; from column 0 to the end of the line above
void cursor_right();  // '.' one column right, at most to column 382
void cursor_up();     // '^' one line up, scrolling at the top row
void cursor_down();   // '$' one line down, scrolling at the bottom row

// Within the line.
void word_left();      // '[' start of the word before the cursor
void word_right();     // ']' start of the next word on the line
void start_of_line();  // '<' column 0
void end_of_line();    // '>' the line's length

// By the last motion key: to the edge of the line or page (';'), or of the
// screen (':').
void ext_motion();
void screen_edge_motion();

// Rows of the screen.
void screen_top();     // 'H' the line on the top text row
void screen_middle();  // 'M' the line on the middle text row
void screen_bottom();  // 'L' the line on the bottom text row (or the last line)

// Paragraphs: runs of non-empty lines.
void para_up();    // '{'
void para_down();  // '}'
// The first line of the paragraph holding line (or of the one before, when
// line is empty); the last line of the paragraph holding line (or of the
// one after, when line is empty).
line_record* para_start(line_record* line);
line_record* para_end(line_record* line);

// Pages, with the position shown afterwards.
void page_down();
void page_up();
void page_down_command();  // 'F'
void page_up_command();    // 'B'

// The view by half screens.
void scroll_up();     // '-' view half a page towards the start
void scroll_down();   // '+' view half a page towards the end
void scroll_left();   // '(' view and cursor half a width left
void scroll_right();  // ')' view and cursor half a width right
