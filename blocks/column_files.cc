// The column command's Read and SaveAs: a column block file is a plain text
// file with one line per area line, holding exactly the copied characters,
// written with LF line ends.
#include "blocks/column_block.h"
#include "blocks/column_operations.h"
#include "blocks/line_block_files.h"

namespace {

line_record* first_of(line_list* list) { return list->count > 0 ? list->first : nullptr; }

}  // namespace

void read_columns() {
    if (read_block_file(&column_buffer.lines)) paste_columns(&column_buffer.lines, &column_area);
}

void save_columns() {
    line_block& area = column_area;
    bool one_cell = area.first_line == area.last_line && area.left_column == area.right_column;
    line_list copied = {};
    line_list* lines = &column_buffer.lines;
    if (!one_cell || column_buffer.lines.count == 0) {
        area.operation_letter = column_copy;
        copy_columns(&copied, &area);
        lines = &copied;
    }
    write_block_file(first_of(lines), nullptr);
    if (lines == &copied) {
        line_list_free(&copied);
        area.operation_letter = column_save_as;
    }
}
