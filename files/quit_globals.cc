// The quit state and its reset.
#include "files/quit.h"

bool quitting = false;

void quit_init_globals() { quitting = false; }
