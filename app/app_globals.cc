// Globals of the start-up and command loop subsystem.
#include "app/app_globals.h"

app_state app;

void app_init_globals() { app = {}; }
