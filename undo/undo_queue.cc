// Undo records and queues: making, linking and freeing records, the limit of
// 128 records, discarding a queue and the figures for the status panel.
#include "undo/undo_queue.h"

#include <cstring>

#include "text/line_list_copies.h"
#include "text/memory.h"
#include "text/original_bytes.h"

// Builds, links and frees undo records, and keeps the item and action counts of their queue in
// step. A record starts with one action, may be given span snapshots, and is then pushed onto
// whichever queue current_undo_queue names, newest first. A queue owns its linked records, and a
// record owns its saved data, which for a macro group is a whole queue, so freeing can recurse.
// The shared active_replay pointer is what lets a discard spare the record that is being replayed.
undo_record* undo_record_make(int32_t kind, char letter, int32_t line_index, int32_t column) {
    auto* r = static_cast<undo_record*>(alloc_or_quit(sizeof(undo_record)));
    std::memset(static_cast<void*>(r), 0, sizeof(undo_record));
    r->action_count = 1;
    r->command_letter = letter;
    r->line_index = line_index;
    r->column = column;
    r->kind = kind;
    // Zero from the memset would read as a real length, -1 cannot.
    r->line_length = -1;
    return r;
}

namespace {

void free_line_chain(line_record* newest) {
    while (newest != nullptr) {
        // The link is read before the record holding it is freed.
        line_record* older = next_line(newest);
        line_record_free(newest);
        newest = older;
    }
}

void free_line_list(line_list* lines) {
    if (lines == nullptr) return;
    line_list_free(lines);
    memory_free(lines);
}

}  // namespace

void undo_free_snapshots(line_record** snapshots, int32_t count) {
    if (snapshots == nullptr) return;
    for (int32_t i = 0; i < count; ++i)
        if (snapshots[i] != nullptr) line_record_free(snapshots[i]);
    memory_free(snapshots);
}

void undo_record_keep_spans(undo_record* r, const line_record* first, int32_t length,
                            int32_t count) {
    if (count == 1) {
        // Within one line (the most of them): in the record itself.
        r->spans_before_one = line_spans_snapshot(first, length);
        if (r->spans_before_one == nullptr) return;
        // This points into the record itself, so a record must not be copied or moved in memory.
        // The freeing and growing code recognises the case by comparing this address.
        r->spans_before = &r->spans_before_one;
        r->spans_before_count = 1;
        return;
    }
    // Most lines have no spans: nothing is allocated until one has.
    line_record** kept = nullptr;
    const line_record* line = first;
    for (int32_t i = 0; i < count && line != nullptr; ++i, line = next_line(line)) {
        line_record* snapshot = line_spans_snapshot(line, length);
        if (snapshot == nullptr) continue;
        if (kept == nullptr) {
            // Sized for all lines, not just those with spans, so that the index stays the line's
            // offset: with count 5 and spans only on the fourth line, kept[3] is set and the other
            // four stay null.
            kept = static_cast<line_record**>(alloc_or_quit(sizeof(line_record*) * count));
            std::memset(static_cast<void*>(kept), 0, sizeof(line_record*) * count);
        }
        kept[i] = snapshot;
    }
    if (kept == nullptr) return;
    r->spans_before = kept;
    r->spans_before_count = count;
}

void undo_record_add_spans(undo_record* r, int32_t offset, line_record* snapshot) {
    if (snapshot == nullptr) return;
    // Growing keeps the old slots and leaves the gap null. With one snapshot in the record and
    // offset 3, a four-slot array is made, slot 0 is carried over and slot 3 is filled below.
    if (offset >= r->spans_before_count) {
        int32_t count = offset + 1;
        auto* grown = static_cast<line_record**>(alloc_or_quit(sizeof(line_record*) * count));
        std::memset(static_cast<void*>(grown), 0, sizeof(line_record*) * count);
        for (int32_t i = 0; i < r->spans_before_count; ++i) grown[i] = r->spans_before[i];
        // The single slot is part of the record and was not allocated by itself. Its snapshot now
        // belongs to grown[0], and undo_record_free follows spans_before, so it is freed once.
        if (r->spans_before != &r->spans_before_one) memory_free(r->spans_before);
        r->spans_before = grown;
        r->spans_before_count = count;
    }
    if (r->spans_before[offset] != nullptr) line_record_free(r->spans_before[offset]);
    r->spans_before[offset] = snapshot;
}

void undo_record_free(undo_record* r) {
    if (r == nullptr) return;
    // undo_free_snapshots would also release the array, which here lies inside the record.
    if (r->spans_before == &r->spans_before_one)
        line_record_free(r->spans_before_one);
    else
        undo_free_snapshots(r->spans_before, r->spans_before_count);
    // The kind alone decides what the saved data is and how it is released, so it must match what
    // was stored.
    switch (r->kind) {
    case undo_deleted_chars:
    case undo_killed_line_end:
    case undo_replacement:
    case undo_deleted_range:
    case undo_typed_chars: memory_free(r->saved); break;
    case undo_deleted_lines: free_line_chain(undo_saved_line_chain(r)); break;
    case undo_pasted_columns:
        memory_free(r->line_lengths);
        memory_free(r->line_starts);
        free_line_list(undo_saved_lines(r));
        break;
    case undo_removed_columns:
        memory_free(r->line_starts);
        free_line_list(undo_saved_lines(r));
        break;
    case undo_removed_line_set:
    case undo_wrapped_paragraph: free_line_list(undo_saved_lines(r)); break;
    case undo_macro_group:
        if (auto* group = undo_saved_group(r)) {
            undo_queue_discard(group);
            memory_free(group);
        }
        break;
    default: break;
    }
    memory_free(r);
}

undo_record* undo_queue_newest(const undo_queue* q) {
    return q->records.count > 0 ? static_cast<undo_record*>(q->records.first) : nullptr;
}

void undo_queue_push(undo_record* r) {
    undo_queue* q = current_undo_queue;
    int status = list_ok;
    // Inserting after the header puts r first, so first is the newest record and last the oldest.
    list_insert_after(&q->records, &q->records, r, &status);
    ++q->item_count;
    if (q->item_count > undo_queue_limit && q != &main_undo_queue) {
        // A macro group that loses its oldest change can no longer be undone
        // as a whole: it keeps only the newest record (a caller may still be
        // filling it) and replays nothing once it is closed.
        undo_queue_unlink(q, r);
        // r was unlinked first because the discard frees what is still linked. The discard also
        // zeroes both counts, hence the 1 set below and the one action added at the end.
        undo_queue_discard(q);
        q->flushed = 1;
        q->overflowed = 1;
        list_insert_after(&q->records, &q->records, r, &status);
        q->item_count = 1;
    } else if (q->item_count > undo_queue_limit) {
        auto* oldest = static_cast<undo_record*>(q->records.last);
        undo_queue_unlink(q, oldest);
        // All the actions of the dropped record leave with it, read before it is freed: 140
        // actions with an oldest record of 5 become 135, then 136 with the new one.
        q->action_count -= oldest->action_count;
        undo_record_free(oldest);
    }
    ++q->action_count;
}

void undo_queue_unlink(undo_queue* q, undo_record* r) {
    int status = list_ok;
    list_unlink(&q->records, r, &status);
    // A failed unlink leaves the count alone. The action count is left to the caller, since a
    // record may hold several actions.
    if (status == list_ok) --q->item_count;
}

void undo_queue_discard(undo_queue* q) {
    list_node* node = q->records.count > 0 ? q->records.first : nullptr;
    while (node != nullptr) {
        list_node* older = node->next;
        auto* r = static_cast<undo_record*>(node);
        // The replay routine still uses this record, so it is only marked, and the guard's
        // destructor frees it later.
        if (active_replay != nullptr && r == active_replay->record)
            active_replay->discarded = true;
        else
            undo_record_free(r);
        node = older;
    }
    // Until this point the header still refers to freed records. The queue structure itself is
    // kept, as its owner releases it.
    list_clear(&q->records);
    q->item_count = 0;
    q->action_count = 0;
}

line_list* undo_new_line_list() {
    auto* lines = static_cast<line_list*>(alloc_or_quit(sizeof(line_list)));
    list_clear(lines);
    return lines;
}

line_list* undo_copy_lines(const line_record* first, const line_record* last) {
    line_list* lines = undo_new_line_list();
    line_list_append_copies(lines, first, last);
    return lines;
}

undo_replay_guard::undo_replay_guard(undo_record* r) : record(r), outer(active_replay) {
    active_replay = this;
}

undo_replay_guard::~undo_replay_guard() {
    // The outer guard is put back first, so active_replay does not refer to a guard that is going
    // away.
    active_replay = outer;
    // A discarded record is in no queue any more and replay_end_action returns early for it, so it
    // is freed here.
    if (discarded) undo_record_free(record);
}

void flush_undo() {
    undo_queue_discard(current_undo_queue);
    current_undo_queue->flushed = 1;
}

void init_undo() {
    undo_queue_discard(&main_undo_queue);
    // Discarding does not touch this flag, so it is cleared separately.
    main_undo_queue.flushed = 0;
    current_undo_queue = &main_undo_queue;
    pointer_stack_setup(&undo_group_stack, undo_group_limit);
    undo_state = undo_recording;
}

int32_t undo_action_count() { return current_undo_queue->action_count; }
int32_t undo_item_count() { return current_undo_queue->item_count; }
