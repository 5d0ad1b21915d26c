// The line record pool.  A block's size follows from its record (its
// capacity, and whether it keeps it in a word in front), so freeing needs
// nothing but the record.  A free block links the free list of its size
// through its first four bytes; a bit for each size tells the lists that
// hold a block, so that a record finds one of its size or a few bytes
// more in one look.  Under AddressSanitizer free and unused pool memory is poisoned, so a use
// after line_record_free is still caught.
//
// The pool's steps are mapped one after the other from its base, which
// lies far from every other mapping (a quarter of the way up to the
// stack), so that the room after the pool stays free for it to grow into
// without holding address space it does not use: a limit on the address
// space counts the pool's steps as it counts the blocks of malloc.  A step
// that cannot be mapped takes the out-of-memory path of text/memory.h.  The
// first bytes of the pool are never handed out: offset 0 is no record.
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

#include "text/line_pool_state.h"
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

constexpr size_t header_bytes = sizeof(line_record);
constexpr size_t front_bytes = line_record_front_bytes;
// Freed blocks are kept on a list for each size, so that a record takes
// back a block of its own size without looking at it; when that list is
// empty, the next list holding a block up to this many bytes bigger serves
// it, the difference kept as the record's room.
constexpr size_t most_spare_bytes = 14;
constexpr size_t bin_count = line_pool_bin_count;
constexpr size_t page_bytes = 4096;
constexpr uintptr_t huge_page_bytes = 2 * 1024 * 1024;
constexpr size_t first_offset = line_pool_first_offset;
// Steps of the pool: about this fraction of what the pool holds, whole
// pages, between these bounds.
constexpr size_t step_share = 8;
constexpr size_t min_step = 64 * 1024;
constexpr size_t max_step = 8 * 1024 * 1024;
// Bytes past the carve point that stay usable, so that a record's last
// bytes may be read a word at a time.
constexpr size_t tail_slack = 64;
// Pages made resident ahead of the carve point at a time, at most.
constexpr size_t max_populate_step = 8 * 1024 * 1024;
// Steps smaller than this (a small file's) stay on ordinary pages.
constexpr size_t min_huge_step = 2 * 1024 * 1024;
// Fewer expected bytes than this fault in quickly enough one by one.
constexpr size_t min_populate_expected = 1024 * 1024;
// While a read is announced, whether to make more pages resident is asked
// each time the records have taken this many more bytes.
constexpr size_t populate_check_step = 64 * 1024;

static_assert(line_record_max_capacity + front_bytes + header_bytes <= line_pool_max_pooled);
static_assert(max_step < memory_reserve_size, "the reserve holds a step and a save after it");

// The announced record bytes not carved yet.
size_t expected_bytes() {
    return line_pool.expected_end > line_pool.carved ? line_pool.expected_end - line_pool.carved
                                                     : 0;
}

// A free block holds the offset of the next one of its size in its first
// 4 bytes (a block has 10 at least).
static_assert(sizeof(uint32_t) <= header_bytes);

void push_free(char* block, size_t bytes) {
    std::memcpy(block, &line_pool.free_lists[bytes], sizeof line_pool.free_lists[bytes]);
    line_pool.free_lists[bytes] = static_cast<uint32_t>(block - line_pool.base);
    line_pool.bins_free[bytes / 64] |= uint64_t{1} << (bytes % 64);
    ++line_pool.free_blocks;
    line_pool.free_bytes += bytes;
    ASAN_POISON_MEMORY_REGION(block, bytes);
}

// The size of the smallest free block that fits a record of bytes bytes
// with at most most_spare_bytes to spare; bin_count when there is none.
size_t free_bin_for(size_t bytes) {
    size_t word = bytes / 64, shift = bytes % 64;
    uint64_t sizes = line_pool.bins_free[word] >> shift;
    if (shift + most_spare_bytes >= 64 && word + 1 < bin_count / 64 + 1)
        sizes |= line_pool.bins_free[word + 1] << (64 - shift);
    sizes &= (uint64_t{1} << (most_spare_bytes + 1)) - 1;
    if (sizes == 0) return bin_count;
    size_t bin = bytes + static_cast<size_t>(__builtin_ctzll(sizes));
    return bin < bin_count ? bin : bin_count;
}

// Takes the first free block of size bin.
char* pop_free(size_t bin) {
    char* block = line_pool.base + line_pool.free_lists[bin];
    ASAN_UNPOISON_MEMORY_REGION(block, bin);
    std::memcpy(&line_pool.free_lists[bin], block, sizeof line_pool.free_lists[bin]);
    --line_pool.free_blocks;
    line_pool.free_bytes -= bin;
    // The next one is fetched while this one is filled.
    if (line_pool.free_lists[bin] == 0)
        line_pool.bins_free[bin / 64] &= ~(uint64_t{1} << (bin % 64));
    else
        __builtin_prefetch(line_pool.base + line_pool.free_lists[bin], 1);
    return block;
}

void clear_links(line_record* r) {
    std::memset(r->next_at, 0, sizeof r->next_at);
    std::memset(r->prev_at, 0, sizeof r->prev_at);
}

// A record of length bytes (at most its capacity) with room of its own in
// a block of bytes bytes: its capacity in the word at the block's start,
// the record after it.
line_record* place_with_room(char* block, size_t bytes, int32_t length = 0) {
    unsigned char word[front_bytes];
    line_bits::store(word, static_cast<uint16_t>(bytes - front_bytes - header_bytes));
    std::memcpy(block, word, sizeof word);
    auto* r = reinterpret_cast<line_record*>(block + front_bytes);
    clear_links(r);
    line_bits::store(
        r->length.bits,
        static_cast<uint16_t>(line_bits::capacity_in_front << line_bits::room_shift | length));
    return r;
}

// A record of length bytes made to its text in a block of bytes bytes (the
// rest of the block its room).
line_record* place_exact(char* block, size_t bytes, int32_t length) {
    auto* r = reinterpret_cast<line_record*>(block);
    clear_links(r);
    size_t room = bytes - header_bytes - static_cast<size_t>(length);
    auto code = static_cast<uint16_t>(room);
    if (room > line_bits::most_room_in_code) {
        code = line_bits::capacity_after_text;
        unsigned char word[2];
        line_bits::store(word, static_cast<uint16_t>(bytes - header_bytes));
        std::memcpy(r->text + length, word, sizeof word);
    }
    line_bits::store(r->length.bits, static_cast<uint16_t>(code << line_bits::room_shift | length));
    return r;
}

char* page_down(char* p) {
    return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(p) & ~(page_bytes - 1));
}
char* page_up(char* p) { return page_down(p + page_bytes - 1); }
char* huge_page_up(char* p) {
    auto at = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<char*>((at + huge_page_bytes - 1) & ~(huge_page_bytes - 1));
}

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0  // an older kernel takes the address as a hint
#endif

// Where the pool would lie: a quarter of the way up to the stack, on a huge
// page boundary, far above the program and its heap and far below the
// shared libraries and the other mappings, which the kernel places from
// the top down.
char* preferred_base() {
    volatile char here = 0;
    auto top = reinterpret_cast<uintptr_t>(&here);
    return reinterpret_cast<char*>((top / 4) & ~(huge_page_bytes - 1));
}

// Maps the n bytes at offset at of the pool, the first step where it may.
bool map_step(size_t at, size_t n) {
    constexpr int flags = MAP_PRIVATE | MAP_ANONYMOUS;
    constexpr int protection = PROT_READ | PROT_WRITE;
    char* wanted = (line_pool.base != nullptr ? line_pool.base : preferred_base()) + at;
    void* got = ::mmap(wanted, n, protection, flags | MAP_FIXED_NOREPLACE, -1, 0);
    if (got != MAP_FAILED && got != wanted) {
        ::munmap(got, n);  // somewhere else: no good for a step after others
        got = MAP_FAILED;
    }
    if (got == MAP_FAILED && line_pool.base == nullptr && at == 0) {
        // The preferred place is taken: anywhere will do for the first step.
        got = ::mmap(nullptr, n, protection, flags, -1, 0);
        if (got == MAP_FAILED) return false;
        wanted = static_cast<char*>(got);
    }
    if (got == MAP_FAILED) return false;
    if (line_pool.base == nullptr) line_pool.base = wanted - at;
    return true;
}

// Makes the whole pages in [from, to) resident in one call.
void populate(char* from, char* to) {
#ifdef MADV_POPULATE_WRITE
    if (madvise(from, static_cast<size_t>(to - from), MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
        line_pool.populate_unsupported = true;
#else
    (void)from;
    (void)to;
    line_pool.populate_unsupported = true;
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

// A big step lies partly on huge pages where the kernel has them to give:
// a big file then costs fewer page faults to read and far fewer pages to
// give back at the way out.  Only the huge pages inside the step away from
// its ends are asked for: its first and last 2 MiB stay ordinary pages.
// A huge page is cleared in one piece by whichever thread touches it
// first, so when the reader overtakes the thread that makes the pages
// resident it waits for whole huge pages; with all of a step on huge pages
// a big read took up to twice as long, with none of it a quit took twice
// as long to give the pages back.  A small file's steps stay on ordinary
// pages, so that it is not charged for memory it does not use.
void ask_for_huge_pages(char* from, size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes <= 2 * huge_page_bytes) return;
    auto start =
        (reinterpret_cast<uintptr_t>(from) + 2 * huge_page_bytes - 1) & ~(huge_page_bytes - 1);
    auto end =
        (reinterpret_cast<uintptr_t>(from) + bytes - huge_page_bytes) & ~(huge_page_bytes - 1);
    if (end > start) (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)from;
    (void)bytes;
#endif
}

// Bytes of the next step: a share of the pool, or while a big read is
// announced the bytes still to come, so that it lies on huge pages; whole
// pages, at most max_step, at least what the record needs.  A big step
// ends on a huge page boundary, so that no huge page of the pool lies
// across two steps.
size_t step_bytes_for(size_t needed) {
    size_t wanted = line_pool.usable / step_share;
    size_t expected = expected_bytes();
    if (expected >= min_huge_step && wanted < expected) wanted = expected;
    if (wanted > max_step) wanted = max_step;
    if (wanted < min_step) wanted = min_step;
    if (wanted < needed) wanted = needed;
    size_t unit = wanted >= min_huge_step ? huge_page_bytes : page_bytes;
    size_t end = (line_pool.usable + wanted) / unit * unit;
    if (end < line_pool.usable + needed) end = (line_pool.usable + needed + unit - 1) / unit * unit;
    return end - line_pool.usable;
}

// While a big read is announced, the next step is mapped before the
// records reach the end of the last one, so that its pages too are made
// resident ahead of them.  A step that cannot be mapped now is left to the
// record that needs it.
void map_ahead(char* needed, size_t ahead) {
    if (needed + ahead <= line_pool.base + line_pool.usable) return;
    size_t step = step_bytes_for(0);
    if (step > line_pool_max_bytes - line_pool.usable) return;
    if (!map_step(line_pool.usable, step)) return;
    ask_for_huge_pages(line_pool.base + line_pool.usable, step);
    ASAN_POISON_MEMORY_REGION(line_pool.base + line_pool.usable, step);
    line_pool.usable += step;
}

// The records up to needed are about to be written.  While records are
// expected, once the carve point is within half a step of the pages asked
// for, ask for the next step of pages, as far as the expected bytes reach.
void populate_ahead(char* needed) {
    size_t expected = expected_bytes();
    if (line_pool.populate_unsupported || expected < min_populate_expected) return;
    size_t ahead = expected < max_populate_step ? expected : max_populate_step;
    map_ahead(needed, ahead);
    char* last_page = page_down(line_pool.base + line_pool.usable);
    if (line_pool.populated_to >= last_page || needed + ahead / 2 < line_pool.populated_to) return;
    // Never the huge page the records are written into now: the reader's
    // fault there and the thread's would each clear one.
    char* from = huge_page_up(needed);
    if (from < line_pool.populated_to) from = line_pool.populated_to;
    char* to = page_up(needed + ahead);
    if (to > last_page) to = last_page;
    if (to <= from) return;
    // The thread starts at the first step, so that a read whose records
    // all come from the free lists starts none.
    if (!line_pool.populator.running && !line_pool.populator_refused)
        line_pool.populator_refused =
            !range_worker_start(&line_pool.populator, populate_on_thread, nullptr);
    if (line_pool.populator.running) {
        // Still at the step before: asked again at the next record.
        if (range_worker_busy(&line_pool.populator)) return;
        range_worker_hand(&line_pool.populator, from, static_cast<size_t>(to - from));
    } else {
        populate(from, to);
    }
    line_pool.populated_to = to;
}

// Whether the carve point has room for bytes more (and the slack after).
bool carve_room_for(size_t bytes) {
    return line_pool.carved + bytes + tail_slack <= line_pool.usable;
}

// Carves bytes at the carve point, which has room for them.
inline char* carve(size_t bytes) {
    char* at = line_pool.base + line_pool.carved;
    if (line_pool.carved >= line_pool.populate_next) {
        line_pool.populate_next = line_pool.carved + populate_check_step;
        populate_ahead(at + populate_check_step);
    }
    line_pool.carved += bytes;
    ++line_pool.in_use;
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
    return at;
}

struct growth {
    size_t bytes;  // of the record to be carved
};

// Maps the next step of the pool, for obtain_or_quit; done at once when a
// block of the size was freed meanwhile (the warning path may free
// records).
bool grow(void* context) {
    size_t bytes = static_cast<growth*>(context)->bytes;
    if (free_bin_for(bytes) != bin_count || carve_room_for(bytes)) return true;
    size_t needed = line_pool.carved + bytes + tail_slack - line_pool.usable;
    size_t step = step_bytes_for(needed);
    size_t room = line_pool_max_bytes - line_pool.usable;
    if (step > room) step = room / page_bytes * page_bytes;
    if (step < needed || !map_step(line_pool.usable, step)) return false;
    char* from = line_pool.base + line_pool.usable;
    if (line_pool.usable == line_pool.usable_from)
        line_pool.populated_to = page_up(line_pool.base + line_pool.carved);
    ask_for_huge_pages(from, step);
    ASAN_POISON_MEMORY_REGION(from, step);
    line_pool.usable += step;
    return true;
}

// A block of bytes bytes or a few more, *bytes set to its size: a free one,
// or carved after the last.
char* take_block(size_t* bytes) {
    size_t bin = line_pool.free_blocks != 0 ? free_bin_for(*bytes) : bin_count;
    if (bin == bin_count && !carve_room_for(*bytes)) {
        growth request{*bytes};
        obtain_or_quit(grow, &request);
        bin = free_bin_for(*bytes);
    }
    if (bin != bin_count) {
        ++line_pool.in_use;
        *bytes = bin;
        return pop_free(bin);
    }
    return carve(*bytes);
}

// With no record in use, the records that come next are carved from the
// pool's first bytes again, back to back, over pages that are resident
// already: a file read after the last one was closed is stored as the
// first one was, in the order of its lines, and not scattered over the
// blocks the other one left, which it would fit only in part.
void start_carving_again() {
    if (line_pool.usable_from != 0) return;  // carving near the end (a test)
    std::memset(line_pool.free_lists, 0, sizeof line_pool.free_lists);
    std::memset(line_pool.bins_free, 0, sizeof line_pool.bins_free);
    line_pool.free_blocks = 0;
    line_pool.free_bytes = 0;
    size_t expected = expected_bytes();
    if (line_pool.carved > line_pool.carved_before) line_pool.carved_before = line_pool.carved;
    line_pool.carved = first_offset;
    line_pool.expected_end = line_pool.carved + expected;
    if (line_pool.populate_next != SIZE_MAX) line_pool.populate_next = line_pool.carved;
}

size_t bytes_with_room(int32_t capacity) {
    if (capacity > line_record_max_capacity) capacity = line_record_max_capacity;
    return front_bytes + header_bytes + static_cast<size_t>(capacity > 0 ? capacity : 0);
}

}  // namespace

size_t line_record_bytes(const line_record* r) {
    size_t front = line_has_room_of_its_own(r) ? front_bytes : 0;
    return front + header_bytes + static_cast<size_t>(line_capacity(r));
}

line_record* line_record_new(int32_t capacity) {
    size_t bytes = bytes_with_room(capacity);
    char* block = take_block(&bytes);
    return place_with_room(block, bytes);
}

line_record* line_record_sized(int32_t length, int32_t annex) {
    if (annex <= 0) return line_record_new_exact(length);
    if (length > line_record_max_length) length = line_record_max_length;
    if (length < 0) length = 0;
    size_t bytes = bytes_with_room(length + annex);
    char* block = take_block(&bytes);
    return place_with_room(block, bytes, length);
}

line_record* line_record_new_exact(int32_t length) {
    if (length > line_record_max_length) length = line_record_max_length;
    if (length < 0) length = 0;
    size_t bytes = header_bytes + static_cast<size_t>(length);
    if (line_pool.free_blocks == 0 && carve_room_for(bytes)) {
        // A file being read: the next bytes, just the record's, no room.
        auto* r = reinterpret_cast<line_record*>(carve(bytes));
        clear_links(r);
        line_bits::store(r->length.bits, static_cast<uint16_t>(length));
        return r;
    }
    char* block = take_block(&bytes);
    return place_exact(block, bytes, length);
}

line_record* line_record_place(void* block, int32_t capacity) {
    return place_with_room(static_cast<char*>(block), bytes_with_room(capacity));
}

void (*line_pool_free_hook)(const line_record* record) = nullptr;

void line_record_free(line_record* record) {
    if (record == nullptr) return;
    if (line_pool_free_hook != nullptr) line_pool_free_hook(record);
    line_watch_forget(record);
    size_t bytes = line_record_bytes(record);
    char* block = reinterpret_cast<char*>(record);
    if (line_has_room_of_its_own(record)) block -= front_bytes;
    push_free(block, bytes);
    if (--line_pool.in_use == 0) start_carving_again();
}

void line_pool_expect(size_t bytes) {
    // The free blocks take in about as many bytes of them before the pool
    // is carved further.
    size_t carving = bytes > line_pool.free_bytes ? bytes - line_pool.free_bytes : 0;
    line_pool.expected_end = line_pool.carved + carving;
    line_pool.populate_next = carving >= min_populate_expected ? line_pool.carved : SIZE_MAX;
    if (bytes == 0) {
        range_worker_stop(&line_pool.populator);
        line_pool.populator_refused = false;
    }
}

size_t line_pool_bytes_held() {
    return (line_pool.carved > line_pool.carved_before ? line_pool.carved
                                                       : line_pool.carved_before) -
           first_offset;
}

size_t line_pool_records_in_use() { return line_pool.in_use; }

bool line_pool_needs_chunk(int32_t capacity) {
    size_t bytes = header_bytes + static_cast<size_t>(capacity > 0 ? capacity : 0);
    return free_bin_for(bytes) == bin_count && !carve_room_for(bytes);
}

bool line_pool_trim() {
    if (line_pool.in_use != 0) return false;
    line_pool_release_all();
    return true;
}

void line_pool_release_all() {
    range_worker_stop(&line_pool.populator);  // it may be at work in the pool
    line_pool.in_use = 0;
    if (line_pool.usable > line_pool.usable_from) {
        char* from = line_pool.base + line_pool.usable_from;
        ASAN_UNPOISON_MEMORY_REGION(from, line_pool.usable - line_pool.usable_from);
        ::munmap(from, line_pool.usable - line_pool.usable_from);
    }
    std::memset(line_pool.free_lists, 0, sizeof line_pool.free_lists);
    std::memset(line_pool.bins_free, 0, sizeof line_pool.bins_free);
    line_pool.free_blocks = 0;
    line_pool.free_bytes = 0;
    line_pool.usable_from = 0;
    line_pool.usable = 0;
    line_pool.carved = line_pool.carved_before = first_offset;
    line_pool.populated_to = nullptr;
    line_pool.expected_end = 0;
    line_pool.populate_next = SIZE_MAX;
}

void line_pool_carve_near_end(size_t bytes) {
    if (line_pool.in_use != 0 || bytes > line_pool_max_bytes - first_offset) return;
    if (line_pool.base == nullptr) {
        line_record_free(line_record_new(0));  // the pool takes its place
    }
    line_pool_release_all();
    // The pool's room below stays unmapped: it costs nothing.
    size_t from = (line_pool_max_bytes - bytes) / page_bytes * page_bytes;
    if (!map_step(from, line_pool_max_bytes - from)) return;
    ASAN_POISON_MEMORY_REGION(line_pool.base + from, line_pool_max_bytes - from);
    line_pool.usable_from = from;
    line_pool.usable = line_pool_max_bytes;
    line_pool.carved = line_pool_max_bytes - bytes;
    line_pool.populated_to = line_pool.base + line_pool.usable;
}
