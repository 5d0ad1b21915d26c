// The memory layer's state, and the names the tests and the app use for
// its hooks and its failure injection.
#include "text/memory_state.h"

constinit memory_state memory;
constinit memory_hooks& memory_exhausted = memory.exhausted;
constinit long& memory_fail_after = memory.fail_after;
constinit long& memory_fail_count = memory.fail_count;

void memory_init_globals() {
    memory.fail_after = -1;
    memory.fail_count = -1;
    memory.in_final_hook = false;
}
