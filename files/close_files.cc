// Closing the current file, and freeing every open file and buffer on the
// way out of the program.
#include <cstring>

#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "files/open_files.h"
#include "files/quit.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"
#include "undo/undo.h"

void close_current_file(line_record* first, int remove_record) {
    line_buffer.length = 0;
    if (first != nullptr) {
        list_header* lines = &current_text_state.lines;
        int status = list_ok;
        for (line_record* line = first; line != nullptr;) {
            line_record* following = next_line(line);
            list_unlink(lines, line, &status);
            line_record_free(line);
            line = following;
        }
        current_text_state = {};
        current_line = nullptr;
        current_line_number_cache = 0;
        line_number_key = nullptr;  // it named a freed record
        line_number_key_length = 0;
        view = {};
        view.cursor_row = first_text_row;
        status_line.current_file_name[0] = '\0';
    }
    if (remove_record && current_file_record != nullptr) {
        int status = list_ok;
        list_unlink(&file_list, current_file_record, &status);
        memory_free(current_file_record);
    }
    open_file_count--;
    current_file_index = -1;
    current_file_record = nullptr;
}

namespace {

line_record* first_current_line() {
    return current_text_state.lines.count > 0
               ? static_cast<line_record*>(current_text_state.lines.first)
               : nullptr;
}

}  // namespace

void free_all_files() {
    // The current file's lines live in the globals, not in its record: it
    // is closed first, as it stands; nothing is committed or written.
    if (current_file_record != nullptr) close_current_file(first_current_line(), 1);
    while (file_list.count > 0) {
        file_load_state(0);
        current_file_index = 0;
        close_current_file(first_current_line(), 1);
    }
    open_file_count = 0;
    line_list_free(&line_block_buffer.lines);
    single_line_buffer_flush();
    line_list_free(&column_buffer.lines);
    flush_undo();
}
