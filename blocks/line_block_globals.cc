// The line-block module's globals and their reset, and the marking's
// motion hook (installed by the composition root).
#include "blocks/line_block.h"
#include "blocks/select.h"

text_state kill_list = {};
void (*marking_motion)(char key) = nullptr;

void line_block_init_globals() { kill_list = {}; }
