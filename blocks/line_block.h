// The line block that marking fills, and the line buffers of the
// line-block module.  Only the single-line buffer is here so far: DelLine
// and the joins fill it, PasteLine gives it back.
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
// The line-block buffer, of the same layout.  Empty until the line-block
// command fills it.
extern text_state line_block_buffer;

// Frees every line of the single-line buffer; its other fields stay.
void single_line_buffer_flush();
// Appends a copy of line (a new record of the same length and text).
void single_line_buffer_append_copy(const line_record* line);

// Empties the line-block module's buffers (their records of an earlier run
// are dropped, not freed, as the text store does with its lines).
void line_block_init_globals();
