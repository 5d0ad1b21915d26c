// Globals of the keyboard layer.
#include "app/keyboard.h"

keyboard_state keyboard;

void keyboard_init_globals() { keyboard = {}; }
