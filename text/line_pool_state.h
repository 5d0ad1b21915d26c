// The line pool's state, one record (line_pool_globals.cc).  The pool is one
// mapping for the life of the process, and records of an earlier run may
// still lie in it, so the record is never reset by `= {}`: only
// line_pool_release_all gives the pages back and sets it to an empty pool,
// keeping where the pool lies.
#pragma once
#include <cstddef>
#include <cstdint>

#include "text/line_pool.h"
#include "text/range_worker.h"

// Free lists, one for each block size up to the largest pooled block.
constexpr size_t line_pool_bin_count = line_pool_max_pooled + 1;
// The bytes before the first record: offset 0 names none.
constexpr size_t line_pool_first_offset = 64;

struct line_pool_state {
    char* base = nullptr;                    // where the pool lies: records are offsets from here
    size_t usable_from = 0;                  // the pool's mapped bytes lie from here
    size_t usable = 0;                       // to here, from base
    size_t carved = line_pool_first_offset;  // bytes from base handed out so far
    size_t carved_before = line_pool_first_offset;  // the most before carving started again
    uint32_t free_lists[line_pool_bin_count] = {};  // offset of the first free block of each size
    uint64_t bins_free[line_pool_bin_count / 64 + 1] = {};  // a bit for each size with a block
    size_t free_blocks = 0;                                 // blocks on the free lists
    size_t free_bytes = 0;                                  // and their bytes
    size_t in_use = 0;
    char* populated_to = nullptr;       // pages below this are resident or asked for
    bool populate_unsupported = false;  // the kernel refused MADV_POPULATE_WRITE
    size_t expected_end = 0;            // where the announced records end, as carved now
    size_t populate_next = SIZE_MAX;    // the carve point at which to look ahead again
    range_worker populator = {};        // runs while a big read is announced
    bool populator_refused = false;     // its thread could not be started for this read
};
extern line_pool_state line_pool;
