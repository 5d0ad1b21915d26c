// Exchanging the line-block buffer with the column buffer whole.
#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "text/line_list_copies.h"

void exchange_line_column() { line_buffers_exchange(&line_block_buffer, &column_buffer); }
