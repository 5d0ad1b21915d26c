// Closing the current file, and freeing every open file and buffer on the
// way out of the program.
#include <cstring>

#include "edit/buffers.h"
#include "files/open_files.h"
#include "files/quit.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/file_list.h"
#include "text/line_pool.h"
#include "text/lines.h"
#include "text/memory.h"
#include "undo/undo.h"

namespace {

// The current file's text, view and name, emptied once its lines are gone.
void clear_current_text() {
    current_text_state = {};
    current_line = nullptr;
    current_line_number_cache = 0;
    line_number_key = nullptr;  // it named a freed record
    line_number_key_length = 0;
    view = {};
    view.cursor_row = first_text_row;
    status_line.current_file_name[0] = '\0';
}

// On the way out every line record goes back with the pool's chunks at
// once: a line list of millions of records would otherwise be walked only
// to be freed one by one.  The lists are emptied first, so that nothing
// afterwards walks a record that is gone.
void release_all_lines_at_once() {
    for (list_node* n = file_list.count > 0 ? file_list.first : nullptr; n != nullptr; n = n->next)
        list_clear(&static_cast<file_record*>(n)->text.lines);
    list_clear(&line_block_buffer.lines);
    list_clear(&single_line_buffer.lines);
    list_clear(&column_buffer.lines);
    list_clear(&current_text_state.lines);
    line_buffer.length = 0;
    line_pool_release_all();
}

}  // namespace

void close_current_file(line_record* first, int remove_record) {
    line_buffer.length = 0;
    if (first != nullptr) {
        line_list* lines = &current_text_state.lines;
        int status = list_ok;
        for (line_record* line = first; line != nullptr;) {
            line_record* following = next_line(line);
            list_unlink(lines, line, &status);
            line_record_free(line);
            line = following;
        }
        clear_current_text();
    }
    if (remove_record && current_file_record != nullptr) {
        int status = list_ok;
        list_unlink(&file_list, current_file_record, &status);
        memory_free(current_file_record);
    }
    open_file_count--;
    current_file_index = no_current_file;
    current_file_record = nullptr;
}

namespace {

line_record* first_current_line() {
    return current_text_state.lines.count > 0 ? current_text_state.lines.first : nullptr;
}

}  // namespace

void free_all_files() {
    // The undo records are few; the lines they saved go back to the pool.
    flush_undo();
    release_all_lines_at_once();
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
    clear_current_text();  // the file records left it naming released lines
}
