// The block buffers and the block kept for Again, with their reset, and
// filling the single-line buffer a line at a time.
#include "edit/buffers.h"

text_state single_line_buffer = {};
text_state line_block_buffer = {};
text_state column_buffer = {};
saved_line_block saved_block = {};

void buffers_init_globals() {
    single_line_buffer = {};
    line_block_buffer = {};
    column_buffer = {};
    saved_block = {};
}

void single_line_buffer_flush() { line_list_free(&single_line_buffer.lines); }

void single_line_buffer_append_copy(const line_record* line) {
    line_list* buffer = &single_line_buffer.lines;
    line_record* held_last = buffer->count > 0 ? buffer->last : nullptr;
    list_append(buffer, line_record_copy(line));
    // Each copy keeps the flags its line had in the file.  A counted DelLine
    // up from the end takes a long line's parts last first: a copy goes on
    // from the one before only where both say so, as in any line list.
    if (held_last != nullptr && !line_joins_next(held_last))
        line_run_apart(next_line(held_last), held_last);
}
