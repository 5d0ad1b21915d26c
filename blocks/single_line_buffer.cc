// The single-line buffer that DelLine and the line joins fill.
#include <cstring>

#include "blocks/line_block.h"

void single_line_buffer_flush() { line_list_free(&single_line_buffer.lines); }

void single_line_buffer_append_copy(const line_record* line) {
    list_append(&single_line_buffer.lines, line_record_copy(line));
}
