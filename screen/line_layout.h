// How a line of the text shows on its text row: the one routine that lays a
// line's bytes out into the cells of a row, for the painter and for
// whatever must know what a row shows.
#pragma once
#include <cstdint>

#include "platform/platform.h"
#include "text/lines.h"

// Fills cells[0..count) with what line shows from display column first on,
// each cell in attribute: a TAB as tab_display_character, bytes 0 and 1 as
// blanks, the other control bytes as their glyph, the continuation mark in
// the cell after the text of a line that goes on in the next record
// (shown_line_continues), and blanks past the end of the text and past the
// line space's last column.  In the code page 437 view a byte is a cell.
// In the UTF-8 view (the current file's) a cluster is one cell or a wide
// cell and its continuation; a byte of no valid character shows its code
// page 437 glyph in stray_byte_attribute; a stand-in (a blank in that
// attribute) takes the place of a wide character cut by either edge of the
// cells or by the line space's end, of a C1 control and of a cluster with
// nothing to see (marks alone, zero-width characters).  The current line
// shows the line buffer while it holds uncommitted edits (shown_line_text);
// a null line is a blank row.
void lay_out_line(const line_record* line, int32_t first, video_cell* cells, int count,
                  uint8_t attribute);
// The UTF-8 view's layout of a text that is no line (a prompt's) into
// cells[0..count), from its start: what does not fit is cut, the cells
// after it are blank.
void lay_out_utf8_text(const char* text, int32_t length, video_cell* cells, int count,
                       uint8_t attribute);
// The colours of a stray byte and a stand-in: attribute's two colours swapped.
uint8_t stray_byte_attribute(uint8_t attribute);
