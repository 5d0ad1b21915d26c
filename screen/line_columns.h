// The columns and characters of a line as the current file's view shows
// it.  Positions in a line are byte offsets; the text rows, the view's left
// column and the cursor's place on the screen are display columns.  In the
// code page 437 view the two are one: a byte is a character and a column.
// In the UTF-8 view a character is a cluster (text/utf8_layout.h) of one or
// more bytes taking one or two columns.  Past the end of a line (where the
// cursor may stand) a byte and a column are one again, in both views.
#pragma once
#include <cstdint>

#include "text/lines.h"

// Whether the current file has the UTF-8 view.
bool utf8_view_shown();
// The view a plain text (ASCII) gets in this terminal: the UTF-8 view in a
// UTF-8 terminal, else the code page 437 view.
text_view plain_text_view();

// The display column at which the character holding offset starts.
int32_t column_of_offset(const char* text, int32_t length, int32_t offset);
// The start of the character that covers the display column (a column on
// the right half of a wide character gives that character's start).
int32_t offset_of_column(const char* text, int32_t length, int32_t column);
// The start of the character holding offset (offset itself past the end).
int32_t character_start(const char* text, int32_t length, int32_t offset);
// The offset after the character at offset (offset + 1 past the end).
int32_t next_character(const char* text, int32_t length, int32_t offset);
// The start of the character before offset (0 at 0; offset - 1 past the
// end but one).
int32_t previous_character(const char* text, int32_t length, int32_t offset);
// Columns the character at offset takes: 1 or 2 (1 past the end).
int character_width(const char* text, int32_t length, int32_t offset);

// The same over the current line as the text rows show it (the line buffer
// while it holds the line's edits); an offset is at most the line space's
// last column.
int32_t cursor_line_column(int32_t offset);
int32_t cursor_line_offset(int32_t column);
// The display column of the text cursor, and the columns its character
// takes.
int32_t cursor_display_column();
int cursor_character_width();
