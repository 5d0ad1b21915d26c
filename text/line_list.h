// Lists of line records: the lines of a file, of a block buffer or of an
// undo record.  They take the operations of text/list.h under the same
// names, with one difference: the header is no node, so null stands for
// the place before the first record (inserting after null inserts at the
// front, and the first record has no record before it).  A record's links
// are read through next_line and prev_line (text/lines.h).  Operations
// never allocate.
#pragma once
#include <cstdint>

struct line_record;

struct line_list {
    line_record* first;  // null when the list is empty
    line_record* last;
    int32_t count;
    uint64_t changes;  // stamp of the list's last change, as in text/list.h
};

// Empties the header (its records are not freed) and gives it a fresh stamp.
void list_clear(line_list* h);
// Gives h a fresh change stamp (see list_touch in text/list.h).
void list_touch(line_list* h);
// Links x after a (null: at the front); writes 0 into status.
void list_insert_after(line_list* h, line_record* a, line_record* x, int* status);
// Links x at the end.
void list_append(line_list* h, line_record* x);
// Takes x out and returns it; 5 into status and x untouched on an empty list.
line_record* list_unlink(line_list* h, line_record* x, int* status);
// Moves the run of count records from first to last (in order, all of
// from) to the end of to, whole.
void list_move_run(line_list* from, line_record* first, line_record* last, int32_t count,
                   line_list* to);
// Moves every record of from, in order, after a (a record of h, or null for
// the front); from is left empty.
void list_insert_list_after(line_list* h, line_record* a, line_list* from);
// The record n steps from s ('+' along next, '-' along prev); stops at an
// end with status 6, the steps taken in *taken.
line_record* list_walk(line_list* h, line_record* s, char direction, int32_t* taken, int32_t n,
                       int* status);
