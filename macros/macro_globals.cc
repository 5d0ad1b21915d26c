// Macro list and playback state.
#include "macros/macro.h"

int read_state = read_keyboard;
macro_record* current_macro = nullptr;
int32_t play_index = 0;
int32_t macro_repeats_left = 0;
macro_record* last_macro = nullptr;
list_header macro_list = {};

void macros_init_globals() {
    read_state = read_keyboard;
    current_macro = nullptr;
    play_index = 0;
    macro_repeats_left = 0;
    last_macro = nullptr;
    // Records of an earlier run in the same process are not freed here: the
    // macro list is emptied by its own owner when it is built.
    list_clear(&macro_list);
}
