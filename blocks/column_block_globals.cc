// The column command's globals and their reset: the column area and the
// area kept for Again.
#include "blocks/column_block.h"

line_block column_area = {};
line_block saved_column_area = {};

void column_block_init_globals() {
    column_area = {};
    saved_column_area = {};
}
