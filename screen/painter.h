// The painter: the one routine that draws the text rows.  It draws each
// damaged row (damage.h) from the text and the view, laid out by
// lay_out_line, before the program waits for a key and before a layer
// takes the text rows over; so a run of commands (a count, a playing
// macro, a paste) is drawn once, when it ends.  Commands never draw text
// rows; they change the text and the view and mark the damage.
#pragma once
#include <cstdint>

// Draws the damaged text rows that no layer holds and takes their marks
// off: none while the text rows are in screen columns (a panel, a prompt or
// a list holds them, between view_save_reset and view_restore), and not the
// two text rows of a boxed prompt on show.  It takes the view as the
// commands keep it: the top line on the first text row and the current
// line on the cursor row.  The cursor stays where it is.
void paint_text_rows();
// Writes a marker in the highlight colours over line column column of a
// text row, without scrolling the view, once the damaged rows are painted
// (the marking of blocks).  Columns outside the view are not on the screen.
void paint_marker(int32_t column, int row, char marker);
