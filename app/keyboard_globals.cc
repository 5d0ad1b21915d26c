// Globals of the keyboard layer.
#include "app/key_tables.h"
#include "app/keyboard.h"
#include "text/memory.h"

keyboard_state keyboard;
paste_target current_paste_target;
// Set by init_globals from the command table, not reset here.
key_tables bound_keys;

void keyboard_init_globals() {
    keyboard = {};
    keyboard.memory_failures_seen = memory_failures();
    current_paste_target = {};
}
