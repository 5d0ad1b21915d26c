// The line-block module's globals and their reset.
#include "blocks/line_block.h"

text_state single_line_buffer = {};
text_state line_block_buffer = {};
text_state kill_list = {};
saved_line_block saved_block = {};

void line_block_init_globals() {
    single_line_buffer = {};
    line_block_buffer = {};
    kill_list = {};
    saved_block = {};
}
