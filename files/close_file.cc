// Closing the current file.
#include "files/quit.h"

#include <cstring>

#include "screen/status_line.h"
#include "screen/view.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"

void close_current_file(line_record* first, int remove_record) {
    // The buffer is emptied, not committed, so typing still held in it is dropped.
    line_buffer.length = 0;
    if (first != nullptr) {
        list_header* lines = &current_text_state.lines;
        int status = list_ok;
        for (line_record* line = first; line != nullptr;) {
            // Fetched before the record is freed, since its link goes with it.
            line_record* following = next_line(line);
            list_unlink(lines, line, &status);
            line_record_free(line);
            line = following;
        }
        current_text_state = {};
        current_line = nullptr;
        view = {};
        // Must follow the reset of view, which would wipe it.
        view.cursor_row = first_text_row;
        current_file_name[0] = '\0';
    }
    // Does not depend on the lines: with first null the text and view stay, yet the record can
    // still go.
    if (remove_record && current_file_record != nullptr) {
        int status = list_ok;
        list_unlink(&file_list, current_file_record, &status);
        memory_free(current_file_record);
    }
    open_file_count--;
    current_file_index = -1;
    current_file_record = nullptr;
}
