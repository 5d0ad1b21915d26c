// Allocation with the memory reserve.  Every allocation of the program goes
// through alloc_or_quit, which never returns without memory: the first
// failure frees the reserve (after the out-of-memory warning), a later one
// ends the program.  Drawing the notices and leaving the program belong to
// other subsystems; they are reached through the hooks below.
#pragma once
#include <cstddef>

constexpr size_t memory_reserve_size = 16384;

// A block of at least n + 4 bytes; never returns without one.
void* alloc_or_quit(size_t n);
// Releases a block from alloc_or_quit (null is ignored).
void memory_free(void* block);
// Allocates the reserve; once at start-up.
void reserve_allocate();
// Frees the reserve if still held.
void reserve_release();
// Whether the reserve is still held.
bool reserve_held();

// What the out-of-memory path does beyond allocating: first failure (with
// the reserve) and final failure (without it).  The final hook must not
// return.  The app installs both; the defaults abort.
struct memory_hooks {
    void (*warn_nearly_out)();  // notice, prompt, key, restore, flush undo
    void (*out_of_memory)();    // notice, prompt, key, quit with 2; never returns
};
extern memory_hooks memory_exhausted;

// Test hook: the number of further allocation attempts that succeed before
// failures begin (negative: never fail).  Then memory_fail_count attempts
// fail (negative: every following one) and the injection ends by itself.
// Each alloc_or_quit call makes one attempt, and one more after the reserve
// is freed: fail_after 0 with count 1 takes the warning path and succeeds,
// count 2 or -1 takes the final path.
extern long memory_fail_after;
extern long memory_fail_count;

// Ends any failure injection; the reserve and the hooks stay as they are.
void memory_init_globals();
