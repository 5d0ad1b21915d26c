// The line block that marking fills, the line-block buffer and the
// single-line buffer, and the commands that move whole lines in and out of
// the current file through them.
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

// Exchanges two line lists, or two buffer records whole, and points each
// first line back at the header it now hangs from.
void line_list_exchange(list_header* a, list_header* b);
void line_buffers_exchange(text_state* a, text_state* b);
// Exchanges the whole line-block buffer record with the whole column buffer
// record (column_buffer, blocks/column_block.h): both lists stay valid in
// both directions.  Shows nothing; the callers show their own message.
void exchange_line_column();

// Empties the line-block module's buffers (their records of an earlier run
// are dropped, not freed, as the text store does with its lines).
void line_block_init_globals();
