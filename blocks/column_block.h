// The column buffer and the column command.
#pragma once

struct line_block;
struct list_header;

// Empties the column buffer; once at start-up.
void column_buffer_setup();
// Copies and/or deletes the area according to its operation letter and
// copy-only mark, appending the copied text to list.  (Built with the column
// block commands; the undo record of a column cut calls it.)
void copy_columns(list_header* list, line_block* area);
