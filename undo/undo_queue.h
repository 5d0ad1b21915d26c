// Queue operations shared by the push, group and replay code: making,
// linking, unlinking and freeing records, and the guard that keeps the
// record being replayed alive when memory runs out and the current queue is
// discarded under it.
#pragma once
#include "screen/prompts.h"
#include "undo/undo.h"

// Saved queues of the open macro groups (16 slots).
extern pointer_stack undo_group_stack;

// The record being replayed.  A discard of its queue leaves it alone and
// sets discarded; the guard then frees it when the replay ends (also when a
// test's exit unwinds through the replay).  Nested replays (macro groups)
// chain to the outer guard.
struct undo_replay_guard {
    undo_record* record;
    bool discarded = false;
    undo_replay_guard* outer;
    bool first_run = true;       // the replay is the first run of an Undo repetition
    bool queue_ran_out = false;  // a group's replay met an empty queue: the repetition ends

    explicit undo_replay_guard(undo_record* r);
    ~undo_replay_guard();
    undo_replay_guard(const undo_replay_guard&) = delete;
    undo_replay_guard& operator=(const undo_replay_guard&) = delete;
};
extern undo_replay_guard* active_replay;

// A new record with the given fields, action count 1, count 0, no data.
undo_record* undo_record_make(int32_t kind, char letter, int32_t line_index, int32_t column);
// Frees r with everything it owns.  r must not be in a queue.
void undo_record_free(undo_record* r);
// The newest record of q, or null.
undo_record* undo_queue_newest(const undo_queue* q);
// Links r in front of the current queue, drops the oldest record beyond 128,
// and counts one more action.
void undo_queue_push(undo_record* r);
// Takes r out of q (item count down); r is not freed.
void undo_queue_unlink(undo_queue* q, undo_record* r);
// Frees every record of q (but the one being replayed) and zeroes its counts.
void undo_queue_discard(undo_queue* q);
// Keeps in r the TAB spans of count lines from first down (as they show,
// the line buffer's for the current line) as they stand before a change;
// with length not -1 (and count 1), those of the line's first length
// characters.  Nothing is kept when none of them has spans.
void undo_record_keep_spans(undo_record* r, const line_record* first, int32_t length = -1,
                            int32_t count = 1);
// Keeps snapshot (of line_spans_snapshot, taken over; null: nothing) for
// the line offset lines below r's line index.
void undo_record_add_spans(undo_record* r, int32_t offset, line_record* snapshot);
// Gives the lines from r's line index down the spans r kept of them, each
// whose text is again the one it had.
void undo_record_restore_spans(const undo_record* r);
// The line at a 0-based index of the current file (the last when the file
// is shorter), walked to from the nearest known place.
line_record* undo_line_near(int32_t index);
// A new empty line list for a record to own.
line_list* undo_new_line_list();
// A new line list holding copies (length and text) of the lines from first
// along next to last inclusive, or to the end when last is not reached.
line_list* undo_copy_lines(const line_record* first, const line_record* last);
