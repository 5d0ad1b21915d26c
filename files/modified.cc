// Whether the open files are modified: the current one with its line
// buffer, and every one of the file list.
#include "files/open_files.h"
#include "storage/text_file.h"
#include "text/file_list.h"

int current_file_modified() {
    line_commit();
    return text_modified(&current_text_state);
}

int count_modified_files(int32_t* count) {
    line_commit();
    file_save_state(current_file_index);
    int32_t modified = 0;
    const list_node* node = file_list.count > 0 ? file_list.first : nullptr;
    for (; node != nullptr; node = node->next)
        if (text_modified(&static_cast<const file_record*>(node)->text)) ++modified;
    *count = modified;
    return modified > 0 ? 1 : 0;
}
