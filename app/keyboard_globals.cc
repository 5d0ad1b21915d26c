// Globals of the keyboard layer.
#include "app/keyboard.h"

keyboard_state keyboard;
paste_target current_paste_target;

void keyboard_init_globals() {
    keyboard = {};
    current_paste_target = {};
}
