// Macro list and playback state.
#include <cstring>

#include "macros/macro.h"

int read_state = read_keyboard;
macro_record* current_macro = nullptr;
int32_t play_index = 0;
int32_t macro_repeats_left = 0;
macro_record* last_macro = nullptr;
list_header macro_list = {};
macro_record playing_macro = {};
int32_t macro_command_mark = 0;
bool macro_stop_pending = false;

void macros_init_globals() {
    read_state = read_keyboard;
    current_macro = nullptr;
    play_index = 0;
    macro_repeats_left = 0;
    last_macro = nullptr;
    macro_command_mark = 0;
    macro_stop_pending = false;
    std::memset(static_cast<void*>(&playing_macro), 0, sizeof playing_macro);
    // The records of an earlier run in the same process go first.
    list_free_all(&macro_list);
}
