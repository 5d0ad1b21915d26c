// alloc_or_quit with the memory reserve, and the allocation-failure
// injection that tests use to drive both out-of-memory paths.
#include "text/memory.h"

#include <cstdint>
#include <cstdlib>

namespace {

[[noreturn]] void default_out_of_memory() { std::abort(); }
void default_warn_nearly_out() {}

void* reserve_block = nullptr;
bool in_final_hook = false;

// Clears the final-hook mark even when a test's hook leaves by throwing.
struct final_hook_mark {
    final_hook_mark() { in_final_hook = true; }
    ~final_hook_mark() { in_final_hook = false; }
};

bool injected_failure() {
    if (memory_fail_after < 0) return false;
    if (memory_fail_after > 0) {
        --memory_fail_after;
        return false;
    }
    if (memory_fail_count > 0 && --memory_fail_count == 0) memory_fail_after = -1;
    return true;
}

void* attempt(size_t n) {
    if (injected_failure() || n > SIZE_MAX - 4) return nullptr;
    return std::malloc(n + 4);
}

}  // namespace

memory_hooks memory_exhausted = {default_warn_nearly_out, default_out_of_memory};
long memory_fail_after = -1;
long memory_fail_count = -1;

void* alloc_or_quit(size_t n) {
    if (void* block = attempt(n)) return block;
    if (reserve_block != nullptr) {
        // The reserve goes first, so the warning itself has memory to draw
        // with, and a failure inside it takes the final path.
        reserve_release();
        if (memory_exhausted.warn_nearly_out != nullptr) memory_exhausted.warn_nearly_out();
        if (void* block = attempt(n)) return block;
    }
    if (!in_final_hook && memory_exhausted.out_of_memory != nullptr) {
        final_hook_mark mark;
        memory_exhausted.out_of_memory();
    }
    std::abort();
}

void memory_free(void* block) { std::free(block); }

void reserve_allocate() {
    if (reserve_block == nullptr) reserve_block = std::malloc(memory_reserve_size);
}

void reserve_release() {
    std::free(reserve_block);
    reserve_block = nullptr;
}

bool reserve_held() { return reserve_block != nullptr; }

void memory_init_globals() {
    memory_fail_after = -1;
    memory_fail_count = -1;
    in_final_hook = false;
}
