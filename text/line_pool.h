// The pool that line records come from (line_record_new, line_record_new_exact
// and line_record_free are declared in text/lines.h).  The pool is one range
// of address space, so that a record is named by its offset in it: a link
// of a line list takes 32 bits.  It grows at its end, in steps of about an
// eighth of what it holds (8 MiB at most), up to line_pool_max_bytes.
// Records are carved from it back to back, each block just its record's
// size; a freed block goes on a free list by its size and is reused by a
// record of that size or a few bytes less.  Once no record is in use, the
// pool is carved from its start again.  The pool is given back only whole.
#pragma once
#include <cstddef>
#include <cstdint>

struct line_record;

// The largest block the pool hands out: a record with room of its own for
// line_record_max_capacity bytes.
constexpr size_t line_pool_max_pooled = 4096;
// The pool's bytes at most: what a 32-bit offset reaches.
constexpr size_t line_pool_max_bytes = size_t{1} << 32;

// The bytes a record takes in the pool: its header, its capacity and, when
// it has room of its own, the word that keeps it.
size_t line_record_bytes(const line_record* r);

// A file is being read: records of about this many bytes in all are about
// to be made.  Their pages are made resident ahead of use in large steps
// instead of one page fault at a time; nothing beyond the expected bytes
// (and the page they end in) is made resident early.  0 ends it; each call
// replaces the last.
void line_pool_expect(size_t bytes);

// Bytes the pool holds: every record carved from it, in use or free, and
// what the records carved before held when carving started again.
size_t line_pool_bytes_held();
// Records handed out and not yet freed.
size_t line_pool_records_in_use();
// Whether a record of capacity bytes, even one made to its text, would need
// the pool to grow now (lets tests reach the out-of-memory path).
bool line_pool_needs_chunk(int32_t capacity);
// Gives the pool's memory back when no record is in use; returns whether
// it did.
bool line_pool_trim();
// Gives the pool's memory back, records in use or not: every record the
// pool handed out is gone.  For the way out of the program, where freeing
// them one by one would only cost time.
void line_pool_release_all();
// Test hook: when set, called with each record line_record_free is given,
// before it goes back to the pool (a test that follows records by address
// learns that a record later at the same address is another one).
extern void (*line_pool_free_hook)(const line_record* record);
// Test hook: when the pool holds no record, it is given back, and the next
// record is carved this many bytes before the end of its largest room, as
// in a pool grown to line_pool_max_bytes.
void line_pool_carve_near_end(size_t bytes);
