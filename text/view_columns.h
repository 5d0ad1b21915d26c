// The columns of a line as a file's view shows them.  Positions in a line
// are byte offsets; what the screen shows and the user marks are display
// columns.  In the code page 437 view a byte is a column.  In the UTF-8
// view a character with its marks (a cluster, utf8_layout.h) takes one or
// two columns.  Past the end of the text a byte and a column are one again,
// in both views, as blanks would be.
#pragma once
#include <cstdint>

#include "text/lines.h"

// The display column at which the character holding offset starts.
int32_t view_column_of(text_view view, const char* text, int32_t length, int32_t offset);
// The start of the character that covers the display column (a column on
// the right half of a wide character gives that character's start).
int32_t view_offset_of_column(text_view view, const char* text, int32_t length, int32_t column);
// The display columns the whole text takes.
int32_t view_width(text_view view, const char* text, int32_t length);
// The start of the character holding offset (offset itself past the end).
int32_t view_character_start(text_view view, const char* text, int32_t length, int32_t offset);

// Bytes from, up to before to.
struct byte_range {
    int32_t from, to;
};
// The bytes that show the display columns first to last (first <= last) of
// the text, widened at either edge to the whole character that the edge
// falls inside, and clipped to the text's end (empty when the text ends at
// or before first).
byte_range view_columns_bytes(text_view view, const char* text, int32_t length, int32_t first,
                              int32_t last);
