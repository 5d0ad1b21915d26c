// The single-line buffer that DelLine and the line joins fill, and the
// storage of the line-block buffer.
#include <cstring>

#include "blocks/line_block.h"

text_state single_line_buffer = {};
text_state line_block_buffer = {};

void single_line_buffer_flush() { line_list_free(&single_line_buffer.lines); }

void single_line_buffer_append_copy(const line_record* line) {
    list_append(&single_line_buffer.lines, line_record_copy(line));
}

void line_block_init_globals() {
    single_line_buffer = {};
    line_block_buffer = {};
}
