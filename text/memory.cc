// alloc_or_quit with the memory reserves, and the allocation-failure
// injection that tests use to drive both out-of-memory paths.  The
// reserves are mapped pages never touched: they cost address space, not
// memory, and unmapping them gives that space back at once.
#include "text/memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

[[noreturn]] void default_out_of_memory() { std::abort(); }
void default_warn_nearly_out() {}

void* reserve_block = nullptr;
void* last_reserve_block = nullptr;
bool in_final_hook = false;
uint32_t failures = 0;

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

// One attempt of the caller's, unless the injection fails it.
bool attempt(bool (*obtain)(void* context), void* context) {
    return !injected_failure() && obtain(context);
}

struct block_request {
    size_t n;
    void* block;
};

bool obtain_block(void* context) {
    auto* request = static_cast<block_request*>(context);
    if (request->n > SIZE_MAX - 4) return false;
    request->block = std::malloc(request->n + 4);
    return request->block != nullptr;
}

void* map_reserve(size_t n) {
    void* block = ::mmap(nullptr, n, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void unmap(void** block, size_t n) {
    if (*block != nullptr) ::munmap(*block, n);
    *block = nullptr;
}

}  // namespace

memory_hooks memory_exhausted = {default_warn_nearly_out, default_out_of_memory};
long memory_fail_after = -1;
long memory_fail_count = -1;

void* alloc_or_quit(size_t n) {
    block_request request{n, nullptr};
    obtain_or_quit(obtain_block, &request);
    return request.block;
}

void obtain_or_quit(bool (*obtain)(void* context), void* context) {
    if (attempt(obtain, context)) return;
    if (reserve_block != nullptr) {
        // The reserve goes first, so the warning itself has memory to draw
        // with, and a failure inside it takes the final path.
        unmap(&reserve_block, memory_reserve_size);
        ++failures;
        if (memory_exhausted.warn_nearly_out != nullptr) memory_exhausted.warn_nearly_out();
        if (attempt(obtain, context)) return;
    }
    if (!in_final_hook && memory_exhausted.out_of_memory != nullptr) {
        final_hook_mark mark;
        unmap(&last_reserve_block, memory_last_reserve_size);
        memory_exhausted.out_of_memory();
    }
    std::abort();
}

void memory_free(void* block) { std::free(block); }

bool reserve_allocate() {
    if (reserve_block == nullptr) reserve_block = map_reserve(memory_reserve_size);
    if (last_reserve_block == nullptr) last_reserve_block = map_reserve(memory_last_reserve_size);
    return reserve_block != nullptr && last_reserve_block != nullptr;
}

void reserve_release() {
    unmap(&reserve_block, memory_reserve_size);
    unmap(&last_reserve_block, memory_last_reserve_size);
}

bool reserve_held() { return reserve_block != nullptr; }

uint32_t memory_failures() { return failures; }

void memory_init_globals() {
    memory_fail_after = -1;
    memory_fail_count = -1;
    in_final_hook = false;
}
