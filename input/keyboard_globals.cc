// Globals of the keyboard layer and of the macro key source.
#include "input/key_tables.h"
#include "input/keyboard.h"
#include "text/memory.h"

keyboard_state keyboard;
paste_target current_paste_target;
input_report_hooks input_reports;
macro_key_state macro_keys;
// Set by init_globals from the command table, not reset here.
key_tables bound_keys;

void keyboard_init_globals() {
    keyboard = {};
    keyboard.memory_failures_seen = memory_failures();
    current_paste_target = {};
}

void macro_keys_init_globals() { macro_keys = {}; }
