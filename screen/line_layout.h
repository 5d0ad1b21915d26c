// How a line of the text shows on its text row: the one routine that lays a
// line's bytes out into the cells of a row, for the painter and for
// whatever must know what a row shows.
#pragma once
#include <cstdint>

#include "platform/platform.h"
#include "text/lines.h"

// Fills cells[0..count) with what line shows from line column first on,
// each cell in attribute: one byte a cell, a TAB as tab_display_character,
// bytes 0 and 1 as blanks, the continuation mark in the cell after the text
// of a line that goes on in the next record (shown_line_continues), and
// blanks past the end of the text and past the line space's last column.
// The current line shows the line buffer while it holds uncommitted edits
// (shown_line_text); a null line is a blank row.
void lay_out_line(const line_record* line, int32_t first, video_cell* cells, int count,
                  uint8_t attribute);
