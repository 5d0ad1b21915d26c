// The memory layer's state, one record (memory_globals.cc).  The reserves,
// the hooks the app installs and the count of failures belong to the
// process, so memory_init_globals resets only the failure injection and the
// final-hook mark, not the record whole.
#pragma once
#include <cstdint>

#include "text/memory.h"

// The hooks until the app installs its own: no warning, and abort.
void memory_default_warn_nearly_out();
[[noreturn]] void memory_default_out_of_memory();

struct memory_state {
    void* reserve_block = nullptr;
    void* last_reserve_block = nullptr;
    bool in_final_hook = false;  // the final hook is running
    uint32_t failures = 0;       // allocation failures that took the warning path
    memory_hooks exhausted = {memory_default_warn_nearly_out, memory_default_out_of_memory};
    long fail_after = -1;  // the failure injection (memory_fail_after in text/memory.h)
    long fail_count = -1;
};
extern memory_state memory;
