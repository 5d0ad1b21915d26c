// The line-block module's globals and their reset.
#include "blocks/line_block.h"

text_state kill_list = {};

void line_block_init_globals() { kill_list = {}; }
