// Placeholder file selector: nothing is ever chosen.
#include "files/file_selector.h"

#include "text/file_list.h"

void select_file_name(const char*, char* name, int, int) { name[0] = '\0'; }

int select_open_file(const char*, char* name, int) {
    name[0] = '\0';
    return open_file_count > 0 ? current_file_index : -1;
}
