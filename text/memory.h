// Allocation with the memory reserves.  Every allocation of the program
// goes through alloc_or_quit, which never returns without memory, or (the
// line pool's steps) through obtain_or_quit, which takes the same way.  The
// first failure frees the reserve (after the out-of-memory warning) and is
// tried again: the reserve is big enough for the largest single allocation
// and a save after it, so the command under way can be abandoned at its next
// safe point (it sees memory_failures change) and the user can still save.
// A failure while the reserve is gone frees the last reserve, which leaves
// room for the emergency files, and ends the program through the final
// hook.  Drawing the notices and leaving the program belong to other
// subsystems; they are reached through the hooks below.
#pragma once
#include <cstddef>
#include <cstdint>

// The largest single allocation is a step of the line pool, 8 MiB
// (text/line_pool.cc).
constexpr size_t memory_reserve_size = 12 * 1024 * 1024;
constexpr size_t memory_last_reserve_size = 1024 * 1024;

// A block of at least n + 4 bytes; never returns without one.
void* alloc_or_quit(size_t n);
// The same way for memory obtained otherwise (the line pool's pages):
// obtain(context) is tried, and when it fails, once more after the reserve
// is freed and the warning shown, then the final hook.  Returns only once
// an attempt succeeded.
void obtain_or_quit(bool (*obtain)(void* context), void* context);
// Releases a block from alloc_or_quit (null is ignored).
void memory_free(void* block);
// Allocates both reserves (each only when not held); at start-up, and
// again once memory was freed after a failure.  True when both are held.
bool reserve_allocate();
// Frees both reserves if still held.
void reserve_release();
// Whether the reserve is still held.
bool reserve_held();
// Allocation failures that took the warning path so far: a command that
// sees the count change stops (a repetition, a macro, a file being read).
uint32_t memory_failures();

// What the out-of-memory path does beyond allocating: first failure (with
// the reserve) and final failure (without it).  The final hook must not
// return.  The app installs both; the defaults abort.
struct memory_hooks {
    void (*warn_nearly_out)();  // notice, prompt, key, restore, flush undo
    void (*out_of_memory)();    // notice, prompt, key, emergency files, quit with 2
};
extern memory_hooks& memory_exhausted;  // memory.exhausted (text/memory_state.h)

// Test hook: the number of further allocation attempts that succeed before
// failures begin (negative: never fail).  Then memory_fail_count attempts
// fail (negative: every following one) and the injection ends by itself.
// Each alloc_or_quit call makes one attempt, and one more after the reserve
// is freed: fail_after 0 with count 1 takes the warning path and succeeds,
// count 2 or -1 takes the final path.
extern long& memory_fail_after;  // memory.fail_after
extern long& memory_fail_count;  // memory.fail_count

// Ends any failure injection; the reserves and the hooks stay as they are.
void memory_init_globals();
