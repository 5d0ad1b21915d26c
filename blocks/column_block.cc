// The column buffer, the column area and the area kept for Again, and
// erasing a column list.
#include "blocks/column_block.h"

#include "screen/status_line.h"

line_block column_area = {};
line_block saved_column_area = {};

void erase_columns(list_header* list) {
    line_list_free(list);
    if (column_area.operation_letter == column_erase) show_message("Column Area buffer emptied");
}

void column_block_init_globals() {
    column_area = {};
    saved_column_area = {};
}
