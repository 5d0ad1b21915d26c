// Globals of the block subsystem and their reset.
#include "blocks/line_block.h"

text_state single_line_buffer = {};
text_state line_block_buffer = {};

void line_block_init_globals() {
    single_line_buffer = {};
    line_block_buffer = {};
}
