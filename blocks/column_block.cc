// Erasing a column list.
#include "blocks/column_block.h"

#include "screen/status_line.h"

void erase_columns(line_list* list) {
    line_list_free(list);
    // The letter comes from the global column_area, whichever list was passed.
    if (column_area.operation_letter == column_erase) show_message("Column Area buffer emptied");
}
