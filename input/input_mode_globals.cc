// The input mode and its reset.
#include "input/input_mode.h"

input_mode_state input_modes;

void input_mode_init_globals() { input_modes = {}; }
