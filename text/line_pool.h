// The pool that line records come from (line_record_new and line_record_free
// are declared in text/lines.h).  Records are carved from big chunks in size
// classes of 8 bytes; a freed record goes on its class's free list and is
// reused by the next record of that class.  Each new chunk is about 1/32 of
// what the pool holds (whole pages, 8 MiB at most), so a line costs its text
// plus the 24-byte record header, the rounding to 8 and a small share of an
// unfilled chunk.  Chunks are kept for the whole process, so records of any
// file may be freed in any order.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t line_pool_granule = 8;
// Records up to this size come from chunks; larger ones are single blocks.
constexpr size_t line_pool_max_pooled = 4096;

// Bytes of a record that holds capacity text bytes (a multiple of 8).
size_t line_record_bytes(int32_t capacity);
// What one block from alloc_or_quit costs beyond its size: the 4 bytes it
// adds and the C allocator's header and rounding.
constexpr size_t line_pool_block_overhead = 32;

// A file is being read: records of about this many bytes in all are about
// to be made.  Their pages are made resident ahead of use in large steps
// instead of one page fault at a time; nothing beyond the expected bytes
// (and the page they end in) is made resident early.  0 ends it; each call
// replaces the last.
void line_pool_expect(size_t bytes);

// Bytes the pool holds: its chunks plus the single blocks of large records,
// each with line_pool_block_overhead.
size_t line_pool_bytes_held();
// Records handed out and not yet freed.
size_t line_pool_records_in_use();
// Whether a record of this capacity would take a new chunk from
// alloc_or_quit now (lets tests reach the out-of-memory path).
bool line_pool_needs_chunk(int32_t capacity);
// Gives every chunk back when no record is in use; returns whether it did.
bool line_pool_trim();
// Whether line_pool_release_all may be called: no record larger than
// line_pool_max_pooled (a block outside the chunks) is out.
bool line_pool_can_release_all();
// Gives every chunk back, records in use or not: every record the pool
// handed out is gone.  For the way out of the program, where freeing them
// one by one would only cost time.
void line_pool_release_all();
