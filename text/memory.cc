// alloc_or_quit with the memory reserves, and the allocation-failure
// injection that tests use to drive both out-of-memory paths.  The
// reserves are mapped pages never touched: they cost address space, not
// memory, and unmapping them gives that space back at once.
#include "text/memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "text/memory_state.h"

void memory_default_warn_nearly_out() {}
void memory_default_out_of_memory() { std::abort(); }

namespace {

// Clears the final-hook mark even when a test's hook leaves by throwing.
struct final_hook_mark {
    final_hook_mark() { memory.in_final_hook = true; }
    ~final_hook_mark() { memory.in_final_hook = false; }
};

bool injected_failure() {
    if (memory.fail_after < 0) return false;
    if (memory.fail_after > 0) {
        --memory.fail_after;
        return false;
    }
    if (memory.fail_count > 0 && --memory.fail_count == 0) memory.fail_after = -1;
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

void* alloc_or_quit(size_t n) {
    block_request request{n, nullptr};
    obtain_or_quit(obtain_block, &request);
    return request.block;
}

void obtain_or_quit(bool (*obtain)(void* context), void* context) {
    if (attempt(obtain, context)) return;
    if (memory.reserve_block != nullptr) {
        // The reserve goes first, so the warning itself has memory to draw
        // with, and a failure inside it takes the final path.
        unmap(&memory.reserve_block, memory_reserve_size);
        ++memory.failures;
        if (memory.exhausted.warn_nearly_out != nullptr) memory.exhausted.warn_nearly_out();
        if (attempt(obtain, context)) return;
    }
    if (!memory.in_final_hook && memory.exhausted.out_of_memory != nullptr) {
        final_hook_mark mark;
        unmap(&memory.last_reserve_block, memory_last_reserve_size);
        memory.exhausted.out_of_memory();
    }
    std::abort();
}

void memory_free(void* block) { std::free(block); }

bool reserve_allocate() {
    if (memory.reserve_block == nullptr) memory.reserve_block = map_reserve(memory_reserve_size);
    if (memory.last_reserve_block == nullptr)
        memory.last_reserve_block = map_reserve(memory_last_reserve_size);
    return memory.reserve_block != nullptr && memory.last_reserve_block != nullptr;
}

void reserve_release() {
    unmap(&memory.reserve_block, memory_reserve_size);
    unmap(&memory.last_reserve_block, memory_last_reserve_size);
}

bool reserve_held() { return memory.reserve_block != nullptr; }

uint32_t memory_failures() { return memory.failures; }
