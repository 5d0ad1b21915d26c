// The column buffer.  Until the column command is built the buffer holds
// nothing, so setting it up does nothing.
#include "blocks/column_block.h"

void column_buffer_setup() {}
