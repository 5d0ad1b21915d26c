// The column buffer and the column command.
#pragma once

#include "text/lines.h"

struct line_block;

// The column buffer: one line record per area line, in a record laid out
// like the current text state so that it can be exchanged with the
// line-block buffer.
extern text_state column_buffer;

// Empties the column buffer; once at start-up.
void column_buffer_setup();
// Copies and/or deletes the area according to its operation letter and
// copy-only mark, appending the copied text to list.  (Built with the column
// block commands; the undo record of a column cut calls it.)
void copy_columns(list_header* list, line_block* area);
