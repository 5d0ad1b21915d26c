// The column command's Read and SaveAs: a column block file is a plain text
// file with one line per area line, holding exactly the copied characters,
// written with LF line ends.
#include "blocks/column_block.h"
#include "blocks/column_operations.h"
#include "blocks/line_block_files.h"
#include "files/file_selector.h"
#include "files/text_file.h"
#include "screen/status_line.h"

namespace {

line_record* first_of(list_header* list) {
    return list->count > 0 ? static_cast<line_record*>(list->first) : nullptr;
}

}  // namespace

void read_columns() {
    char name[selector_name_size];
    if (!choose_file_name(msg_select_read, msg_no_file_read, name, selector_name_size,
                          redraw_after_choice))
        return;
    line_list_free(&column_buffer.lines);
    int32_t characters = 0, lines = 0, checksum = 0;
    char format = 0;
    int status =
        read_text_file(name, &column_buffer.lines, &characters, &lines, &checksum, &format);
    if (status != file_ok) {
        line_list_free(&column_buffer.lines);
        show_message(error_texts[file_cannot_open]);
        return;
    }
    paste_columns(&column_buffer.lines, &column_area);
}

void save_columns() {
    line_block& area = column_area;
    bool one_cell = area.first_line == area.last_line && area.left_column == area.right_column;
    list_header copied = {};
    list_header* lines = &column_buffer.lines;
    if (!one_cell || column_buffer.lines.count == 0) {
        area.operation_letter = column_copy;
        copy_columns(&copied, &area);
        lines = &copied;
    }
    char name[selector_name_size];
    if (choose_file_name(msg_select_write, msg_no_file_write, name, selector_name_size,
                         redraw_after_choice)) {
        int32_t characters = 0, count = 0, checksum = 0;
        int status =
            write_text_file(name, 0, 'u', first_of(lines), nullptr, &characters, &count, &checksum);
        show_block_written(name, status);
    }
    if (lines == &copied) {
        line_list_free(&copied);
        area.operation_letter = column_save_as;
    }
}
