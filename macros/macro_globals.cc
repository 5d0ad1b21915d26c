// Macro list and playback state.
#include "macros/macro.h"

macro_state macro_globals;

void macros_init_globals() {
    // The records of an earlier run in the same process go first.
    list_free_all(&macro_globals.macro_list);
    macro_globals = {};
}
