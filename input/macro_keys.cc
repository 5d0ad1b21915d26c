// The recorder's note of where each command began, so that refused and
// stopping commands leave none of their keys behind.
#include "input/macro_keys.h"

#include <cstring>

void macro_note_command_start() {
    if (macro_keys.read_state == read_recording && macro_keys.current_macro != nullptr)
        macro_keys.macro_command_mark = macro_keys.current_macro->key_count;
}

void macro_drop_command_keys() {
    if (macro_keys.read_state != read_recording || macro_keys.current_macro == nullptr) return;
    if (macro_keys.macro_command_mark >= 0 &&
        macro_keys.macro_command_mark < macro_keys.current_macro->key_count) {
        int32_t dropped = macro_keys.current_macro->key_count - macro_keys.macro_command_mark;
        std::memset(macro_keys.current_macro->keys + macro_keys.macro_command_mark, 0,
                    sizeof(int32_t) * static_cast<size_t>(dropped));
        macro_keys.current_macro->key_count = macro_keys.macro_command_mark;
    }
}
