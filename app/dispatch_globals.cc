// Globals of the command dispatcher.
#include "app/dispatch.h"

dispatch_state dispatcher;

void dispatch_init_globals() { dispatcher = {}; }
