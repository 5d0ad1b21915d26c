// The line record pool.  A record's size class is derived from its capacity
// field, so freeing needs nothing but the record.  A free record keeps its
// capacity and links the free list through its next field.  Under
// AddressSanitizer free and unused pool memory is poisoned, so a use after
// line_record_free is still caught.
//
// Reading a big file is mostly the kernel handing out fresh zeroed pages
// for the records.  Page by page, through faults, that costs more than the
// reading itself, so while the reader announces what it is about to store
// (line_pool_expect), the pages ahead of the carve point are made resident
// in large steps (MADV_POPULATE_WRITE), which costs the kernel much less
// than a fault a page.  Nothing beyond the announced bytes is made resident
// early.  While a big read is announced, a thread of its own makes them
// resident (text/range_worker.h), so that the kernel clears the pages
// ahead while the reader fills the ones before.
#include "text/line_pool.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "text/lines.h"
#include "text/memory.h"
#include "text/range_worker.h"

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace {

struct pool_chunk {
    pool_chunk* next;
    size_t bytes;  // usable bytes after this header
};

constexpr size_t header_bytes = sizeof(line_record);
constexpr size_t class_count = line_pool_max_pooled / line_pool_granule + 1;
constexpr size_t page_bytes = 4096;
// Chunks are whole pages less room for the allocator's own header, so a
// chunk that the C library maps by itself wastes no partial page.
constexpr size_t chunk_slack = 64;
constexpr size_t max_chunk_bytes = 8 * 1024 * 1024 - chunk_slack;
// A new chunk is about this fraction of what the pool already holds, so the
// unused end of the newest chunk stays a small share of the whole.
constexpr size_t chunk_share = 32;
// Pages made resident ahead of the carve point at a time, at most.
constexpr size_t max_populate_step = 8 * 1024 * 1024;
constexpr uintptr_t huge_page_bytes = 2 * 1024 * 1024;
// Chunks smaller than this (a small file's) stay on ordinary pages.
constexpr size_t min_huge_chunk_bytes = 2 * 1024 * 1024;
// Fewer expected bytes than this fault in quickly enough one by one.
constexpr size_t min_populate_expected = 1024 * 1024;

static_assert(header_bytes % line_pool_granule == 0);
static_assert(sizeof(pool_chunk) % line_pool_granule == 0);

line_record* free_lists[class_count];
pool_chunk* chunks = nullptr;
char* carve_at = nullptr;  // next unused byte of the newest chunk
size_t carve_left = 0;     // unused bytes there
size_t held_bytes = 0;
size_t in_use = 0;
size_t single_blocks_in_use = 0;  // records larger than line_pool_max_pooled
char* populated_to = nullptr;     // pages of the newest chunk below this are resident or asked for
bool populate_unsupported = false;  // the kernel refused MADV_POPULATE_WRITE
size_t expected_bytes = 0;          // announced record bytes not carved yet
range_worker populator;             // runs while a big read is announced
bool populator_refused = false;     // its thread could not be started for this read

size_t class_of(size_t bytes) { return bytes / line_pool_granule; }

line_record* place_record(void* at, size_t bytes) {
    auto* r = static_cast<line_record*>(at);
    r->next_record = nullptr;
    r->prev_record = nullptr;
    r->length = 0;
    r->capacity = static_cast<uint16_t>(bytes - header_bytes);
    r->flags = 0;
    r->spare = 0;
    return r;
}

void push_free(line_record* r, size_t bytes) {
    r->next_record = free_lists[class_of(bytes)];
    free_lists[class_of(bytes)] = r;
    ASAN_POISON_MEMORY_REGION(r, bytes);
}

// Puts what is left of the newest chunk on the free list of its class.
void retire_carve_area() {
    if (carve_left >= header_bytes) {
        ASAN_UNPOISON_MEMORY_REGION(carve_at, carve_left);
        push_free(place_record(carve_at, carve_left), carve_left);
    }
    carve_at = nullptr;
    carve_left = 0;
}

char* page_down(char* p) {
    return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(p) & ~(page_bytes - 1));
}
char* page_up(char* p) { return page_down(p + page_bytes - 1); }

// Makes the whole pages in [from, to) resident in one call.
void populate(char* from, char* to) {
#ifdef MADV_POPULATE_WRITE
    if (madvise(from, static_cast<size_t>(to - from), MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
        populate_unsupported = true;
#else
    (void)from;
    (void)to;
    populate_unsupported = true;
#endif
}

void populate_on_thread(void*, char* from, size_t n) {
#ifdef MADV_POPULATE_WRITE
    (void)madvise(from, n, MADV_POPULATE_WRITE);  // pages it misses fault in when written
#else
    (void)from;
    (void)n;
#endif
}

// The records up to needed are about to be written.  While records are
// expected, once the carve point is within half a step of the pages asked
// for, ask for the next step of the newest chunk, as far as the expected
// bytes reach.
void populate_ahead(char* needed) {
    if (populate_unsupported || expected_bytes < min_populate_expected) return;
    char* last_page = page_down(carve_at + carve_left);  // the newest chunk's end
    if (populated_to >= last_page) return;
    size_t ahead = expected_bytes < max_populate_step ? expected_bytes : max_populate_step;
    if (needed + ahead / 2 < populated_to) return;
    char* to = page_up(needed + ahead);
    if (to > last_page) to = last_page;
    if (to <= populated_to) return;
    // The thread starts at the first step, so that a read whose records
    // all come from the free lists starts none.
    if (!populator.running && !populator_refused)
        populator_refused = !range_worker_start(&populator, populate_on_thread, nullptr);
    if (populator.running) {
        // Still at the step before: asked again at the next record.
        if (range_worker_busy(&populator)) return;
        range_worker_hand(&populator, populated_to, static_cast<size_t>(to - populated_to));
    } else {
        populate(populated_to, to);
    }
    populated_to = to;
}

// A big chunk is backed by huge pages where the kernel has them to give:
// a big file then costs a fraction of the page faults to read and of the
// page releases to drop.  Only the whole huge pages inside the chunk are
// asked for, so a small file is not charged for memory it does not use.
void ask_for_huge_pages(char* from, size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < min_huge_chunk_bytes) return;
    auto start = (reinterpret_cast<uintptr_t>(from) + huge_page_bytes - 1) & ~(huge_page_bytes - 1);
    auto end = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(huge_page_bytes - 1);
    if (end > start) (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)from;
    (void)bytes;
#endif
}

// Bytes of the next chunk: a share of the pool, or while a big read is
// announced the bytes still to come, so that its chunks are big enough to
// lie on huge pages; whole pages, at most 8 MiB.
size_t chunk_bytes_for(size_t at_least) {
    size_t wanted = held_bytes / chunk_share;
    if (expected_bytes >= min_huge_chunk_bytes && wanted < expected_bytes) wanted = expected_bytes;
    if (wanted < at_least + sizeof(pool_chunk) + chunk_slack)
        wanted = at_least + sizeof(pool_chunk) + chunk_slack;
    size_t bytes = (wanted + page_bytes - 1) / page_bytes * page_bytes - chunk_slack;
    return bytes > max_chunk_bytes ? max_chunk_bytes : bytes;
}

void add_chunk(size_t at_least) {
    size_t bytes = chunk_bytes_for(at_least);
    auto* chunk = static_cast<pool_chunk*>(alloc_or_quit(bytes));
    // alloc_or_quit may have run the out-of-memory path, which can free
    // records; the carve area is still intact, so retire it only now.
    retire_carve_area();
    chunk->next = chunks;
    chunk->bytes = bytes - sizeof(pool_chunk);
    chunks = chunk;
    held_bytes += bytes + line_pool_block_overhead;
    carve_at = reinterpret_cast<char*>(chunk + 1);
    carve_left = chunk->bytes;
    // The page holding the chunk's header is resident already.
    populated_to = page_up(carve_at);
    ask_for_huge_pages(carve_at, carve_left);
    ASAN_POISON_MEMORY_REGION(carve_at, carve_left);
}

}  // namespace

size_t line_record_bytes(int32_t capacity) {
    size_t text = capacity > 0 ? static_cast<size_t>(capacity) : 0;
    size_t bytes = header_bytes + text;
    return (bytes + line_pool_granule - 1) / line_pool_granule * line_pool_granule;
}

line_record* line_record_new(int32_t capacity) {
    if (capacity > line_record_max_capacity) capacity = line_record_max_capacity;
    size_t bytes = line_record_bytes(capacity);
    if (bytes > line_pool_max_pooled) {
        void* block = alloc_or_quit(bytes);
        held_bytes += bytes + line_pool_block_overhead;
        ++in_use;
        ++single_blocks_in_use;
        return place_record(block, bytes);
    }
    line_record*& list = free_lists[class_of(bytes)];
    if (list == nullptr && carve_left < bytes) add_chunk(bytes);
    ++in_use;
    if (list != nullptr) {
        line_record* r = list;
        ASAN_UNPOISON_MEMORY_REGION(r, bytes);
        list = r->next_record;
        // The next record of the class is fetched while this one is filled.
        if (list != nullptr) __builtin_prefetch(list, 1);
        return place_record(r, bytes);
    }
    void* at = carve_at;
    populate_ahead(carve_at + bytes);
    expected_bytes = expected_bytes > bytes ? expected_bytes - bytes : 0;
    carve_at += bytes;
    carve_left -= bytes;
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
    return place_record(at, bytes);
}

void line_record_free(line_record* record) {
    if (record == nullptr) return;
    line_watch_forget(record);
    size_t bytes = line_record_bytes(record->capacity);
    --in_use;
    if (bytes > line_pool_max_pooled) {
        held_bytes -= bytes + line_pool_block_overhead;
        --single_blocks_in_use;
        memory_free(record);
        return;
    }
    push_free(record, bytes);
}

void line_pool_expect(size_t bytes) {
    expected_bytes = bytes;
    if (bytes == 0) {
        range_worker_stop(&populator);
        populator_refused = false;
    }
}

size_t line_pool_bytes_held() { return held_bytes; }

size_t line_pool_records_in_use() { return in_use; }

bool line_pool_needs_chunk(int32_t capacity) {
    size_t bytes = line_record_bytes(capacity);
    if (bytes > line_pool_max_pooled) return true;
    return free_lists[class_of(bytes)] == nullptr && carve_left < bytes;
}

bool line_pool_trim() {
    if (in_use != 0) return false;
    line_pool_release_all();
    return true;
}

bool line_pool_can_release_all() { return single_blocks_in_use == 0; }

void line_pool_release_all() {
    range_worker_stop(&populator);  // it may be at work in a chunk
    in_use = 0;
    while (chunks != nullptr) {
        pool_chunk* following = chunks->next;
        ASAN_UNPOISON_MEMORY_REGION(chunks + 1, chunks->bytes);
        memory_free(chunks);
        chunks = following;
    }
    std::memset(free_lists, 0, sizeof free_lists);
    carve_at = nullptr;
    carve_left = 0;
    populated_to = nullptr;
    held_bytes = 0;
}
