// Macro groups: one macro execution is one undo action of the enclosing
// queue, with a queue of its own that receives everything the macro records.
#include "screen/status_line.h"
#include "text/memory.h"
#include "undo/undo_queue.h"

void push_undo_macro(int32_t line_index, int32_t column) {
    undo_record* r = undo_record_make(undo_macro_group, 'm', line_index, column);
    auto* group = static_cast<undo_queue*>(alloc_or_quit(sizeof(undo_queue)));
    *group = {};
    r->saved = group;
    undo_queue_push(r);
    pointer_stack_push(&undo_group_stack, current_undo_queue);  // lost when all 16 are in use
    current_undo_queue = group;
}

void pop_undo_macro() {
    if (current_undo_queue == &main_undo_queue) {
        show_message("Undo Macro - Wrong Queue");
        flush_undo();
        return;
    }
    // Something discarded the group's queue during the macro: discard what
    // came after too, so that the group replays nothing.
    if (current_undo_queue->flushed) undo_queue_discard(current_undo_queue);
    if (current_undo_queue->overflowed) show_message(undo_group_too_long);
    const void* saved = pointer_stack_pop(&undo_group_stack);
    if (saved == nullptr) {
        current_undo_queue = &main_undo_queue;
        show_message("Undo Macro - No Undo Queue");
        return;
    }
    current_undo_queue = static_cast<undo_queue*>(const_cast<void*>(saved));
}
