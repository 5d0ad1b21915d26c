// The block files of the line-block and column commands (Read and SaveAs):
// a block file is a plain text file with LF line ends, read like any text
// file.
#pragma once

#include "text/lines.h"

struct line_block;

// Asks for a file name and reads the file into the emptied list.  Returns
// whether it was read; a file that cannot be read, or is not text, leaves
// the list empty and says so.  No name leaves the list as it was.
bool read_block_file(line_list* into);
// Asks for a file name and writes the lines from first to last (to the end
// when last is null) with LF line ends through the safe write, then tells
// how it went: the name, cut from the left to fit, and "has been written"
// or "failed to write".  An existing file is replaced only when the user
// agrees.
void write_block_file(line_record* first, line_record* last);

// The line-block menu's Read: the file read into the line-block buffer is
// pasted; the current file stays as it was when the read fails.
void read_line_block();
// Whether SaveAs writes the line-block buffer rather than the block: a
// one-line block with a buffer that holds lines.
bool save_writes_buffer(const line_block& block);
// The line-block menu's SaveAs: the block's lines, or the buffer.
void save_line_block(const line_block& block);
