// Globals of the keyboard layer.
#include "app/keyboard.h"
#include "text/memory.h"

keyboard_state keyboard;
paste_target current_paste_target;

void keyboard_init_globals() {
    keyboard = {};
    keyboard.memory_failures_seen = memory_failures();
    current_paste_target = {};
}
