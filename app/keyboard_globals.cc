// Globals of the keyboard layer.
#include "app/keyboard.h"

keyboard_state keyboard;
paste_receiver current_paste_receiver;  // set by keyboard_init_globals

void keyboard_init_globals() {
    keyboard = {};
    current_paste_receiver = nullptr;
}
