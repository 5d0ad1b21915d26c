// The column command's operations on the column area that need more than
// one call: the file ones (column_files.cc) and the blank area of Insert.
#pragma once

// Read: asks for a file, reads it into the column buffer and pastes it.
void read_columns();
// SaveAs: writes the buffer (a one-cell area with a buffer) or the area's
// text through a temporary list, asking for the name.
void save_columns();
