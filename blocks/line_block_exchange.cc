// Exchanging block buffers whole.  No record links back to its list's
// header, so a header moves as it stands.
#include "blocks/column_block.h"
#include "blocks/line_block.h"

void line_list_exchange(line_list* a, line_list* b) {
    line_list held = *a;
    *a = *b;
    *b = held;
}

void line_buffers_exchange(text_state* a, text_state* b) {
    text_state held = *a;
    *a = *b;
    *b = held;
}

void exchange_line_column() { line_buffers_exchange(&line_block_buffer, &column_buffer); }
