// Globals of the files layer that belong to no one file: the quit state and
// the recovery files' places, with their resets.
#include "files/quit.h"
#include "files/recovery.h"

bool quitting = false;
recovery_state recovery_globals;

void quit_init_globals() { quitting = false; }

void recovery_init_globals() { recovery_globals = {}; }
