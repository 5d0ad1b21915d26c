// The column buffer.  Until the column command is built the buffer holds
// nothing; setting it up empties it.
#include "blocks/column_block.h"

text_state column_buffer = {};

// Records of an earlier run are dropped, as the text store does with its lines.
void column_buffer_setup() { column_buffer = {}; }
