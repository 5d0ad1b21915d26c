// Globals of the open-file list.
#include "text/file_list.h"

list_header file_list = {};
int32_t open_file_count = 0;
int current_file_index = no_current_file;
file_record* current_file_record = nullptr;
int has_name = 0;

// Sets the same values as the initializers above, so another run in the same process starts like
// the first.
void file_list_init_globals() {
    list_clear(&file_list);
    open_file_count = 0;
    current_file_index = no_current_file;
    current_file_record = nullptr;
    has_name = 0;
}
