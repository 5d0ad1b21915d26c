// The block buffers: the single-line buffer (filled by DelLine and the line
// joins here, by CopyLine and CutLine in blocks/), the line-block buffer and
// the column buffer, and the block that Again repeats (forgotten by the
// paragraph wrap when it replaces the block's lines).  The commands that
// fill and paste them are in blocks/.
#pragma once
#include <cstdint>

#include "text/lines.h"

// What select_lines (and select_columns for column blocks) fills.
struct line_block {
    line_record* first_line;  // in file order; the same record for one line
    line_record* last_line;
    int32_t line_count;   // first to last inclusive
    int32_t left_column;  // column blocks only
    int32_t right_column;
    char operation_letter;  // the menu letter chosen
    int32_t letter_index;   // its index in the caller's letters
    char copy_only_mark;    // column blocks: 'u' copies without side effects
};

// The single-line buffer: a line list in a record laid out like the current
// text state, so the block buffers can be exchanged whole.
extern text_state single_line_buffer;
// The line-block buffer, of the same layout.
extern text_state line_block_buffer;
// The column buffer: one line record per area line (lines may be empty and
// of any length), of the same layout, so that it can be exchanged whole with
// the line-block buffer.
extern text_state column_buffer;

// What Again repeats: the last block and its letter, and whether its lines
// may still be used.
enum class saved_block_state {
    none,      // no block yet, or the last selection ended with ENTER
    in_file,   // its lines were in the current file when it was saved
    consumed,  // Kill, Delete or Wrap took its lines out of the file
};
struct saved_line_block {
    line_block block;
    saved_block_state state;
};
extern saved_line_block saved_block;

// Frees every line of the single-line buffer; its other fields stay.
void single_line_buffer_flush();
// Appends a copy of line (a new record of the same length and text); it
// goes on from the buffer's last line only where the two continue into
// each other.
void single_line_buffer_append_copy(const line_record* line);

// Empties the three buffers and forgets the saved block (the records of an
// earlier run are dropped, not freed, as the text store does with its lines).
void buffers_init_globals();
