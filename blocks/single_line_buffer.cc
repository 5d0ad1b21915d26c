// The single-line buffer that DelLine and the line joins fill, and the
// storage of the line-block buffer.
#include <cstring>

#include "blocks/line_block.h"

text_state single_line_buffer = {};
text_state line_block_buffer = {};

void single_line_buffer_flush() { line_list_free(&single_line_buffer.lines); }

void single_line_buffer_append_copy(const line_record* line) {
    line_record* copy = line_record_new(line->length);
    copy->length = line->length;
    std::memcpy(copy->text, line->text, static_cast<size_t>(line->length));
    list_append(&single_line_buffer.lines, copy);
}

void line_block_init_globals() {
    single_line_buffer = {};
    line_block_buffer = {};
}
