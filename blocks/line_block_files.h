// The line-block menu's Read and SaveAs: a block file is a plain text file
// with LF line ends, read like any text file.
#pragma once

struct line_block;

// Asks for a file name, reads the file into the emptied line-block buffer
// and pastes it; a file that cannot be read, or is not text, leaves the
// buffer empty and the current file as it was.
void read_line_block();
// Whether SaveAs writes the line-block buffer rather than the block: a
// one-line block with a buffer that holds lines.
bool save_writes_buffer(const line_block& block);
// Asks for a file name and writes the block's lines (or the buffer) to it
// with LF line ends through the safe write; an existing file is replaced
// only when the user agrees.
void save_line_block(const line_block& block);
// Tells how the write of a block file went: the name, cut from the left
// to fit, and "has been written" or "failed to write".
void show_block_written(const char* name, int status);
