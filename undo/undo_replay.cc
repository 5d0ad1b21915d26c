// The undo command: takes the newest record of the current queue and runs
// the replay routine of its kind with recording switched off.  Also the
// steps every replay routine shares, and the replay of a macro group.
#include <algorithm>
#include <cstdlib>

#include "app/dispatch.h"
#include "edit/edit_globals.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "undo/undo_replay.h"

namespace {

using replay_routine = void (*)(undo_replay_guard&);

struct replay_entry {
    int32_t kind;
    replay_routine routine;
};

const replay_entry replay_table[undo_kind_count] = {
    {undo_deleted_chars, replay_deleted_chars},
    {undo_killed_line_end, replay_killed_line_end},
    {undo_deleted_lines, replay_deleted_lines},
    {undo_removed_line_set, replay_removed_line_set},
    {undo_replacement, replay_replacement},
    {undo_inserted_lines, replay_inserted_lines},
    {undo_deleted_range, replay_deleted_range},
    {undo_typed_chars, replay_typed_chars},
    {undo_wrapped_paragraph, replay_wrapped_paragraph},
    {undo_macro_group, replay_macro_group},
    {undo_pasted_columns, replay_pasted_columns},
    {undo_removed_columns, replay_removed_columns},
};

replay_routine routine_of(int32_t kind) {
    for (const replay_entry& entry : replay_table)
        if (entry.kind == kind) return entry.routine;
    return nullptr;
}

}  // namespace

void undo_command() {
    undo_record* r = undo_queue_newest(current_undo_queue);
    if (r == nullptr) {
        if (repeat_count > 1) repeat_count = 1;
        if (repeat_index == 1) show_message("No undo actions available");
        return;
    }
    replay_routine routine = routine_of(r->kind);
    if (routine == nullptr) {
        show_message("Unknown Undo Type!");
        return;
    }
    undo_state = undo_replaying;
    {
        undo_replay_guard guard(r);
        routine(guard);
    }
    undo_state = undo_recording;
    restore_text_cursor();
    term_refresh();
}

// Walks to the line from whichever is nearest: the first line, the last
// line or the current line when its number is known, so that undo near the
// end of a long file does not walk the whole list.
int32_t replay_go_to_line(int32_t index) {
    line_commit();
    list_header* lines = &current_text_state.lines;
    if (lines->count == 0) return 0;
    index = std::clamp<int32_t>(index, 0, lines->count - 1);
    list_node* from = lines->first;
    int32_t steps = index;
    char direction = '+';
    if (lines->count - 1 - index < steps) {
        from = lines->last;
        steps = lines->count - 1 - index;
        direction = '-';
    }
    int32_t known = known_line_number() - 1;  // 0-based, or -1
    if (known >= 0 && std::abs(index - known) < steps) {
        from = current_line;
        steps = std::abs(index - known);
        direction = index >= known ? '+' : '-';
    }
    int32_t taken = 0;
    int status = list_ok;
    current_line = static_cast<line_record*>(list_walk(lines, from, direction, &taken, steps, &status));
    current_line_number_set(index + 1);
    return index;
}

void replay_end_action(undo_replay_guard& guard, bool whole) {
    if (guard.discarded) return;
    undo_record* r = guard.record;
    undo_queue* q = current_undo_queue;
    --q->action_count;
    --r->action_count;
    if (whole || r->action_count <= 0) {
        undo_queue_unlink(q, r);
        q->action_count -= std::max<int32_t>(r->action_count, 0);
        undo_record_free(r);
    }
}

void replay_forget_view_line(const line_record* line) {
    if (view.top_line == line) view.top_line = nullptr;
    if (view.bottom_line == line) view.bottom_line = nullptr;
}

void replay_redraw_from(int32_t column) {
    int row = view.cursor_row;
    term_move(column, row);
    term_clrtoeol(row);
    int32_t length = 0;
    const char* text = shown_line_text(current_line, &length);
    term_draw_line(column, row, 1, text, length, column);
}

// Kind 9: every action of the group's queue is undone, as one action of the
// enclosing queue.
void replay_macro_group(undo_replay_guard& guard) {
    line_commit();
    auto* group = static_cast<undo_queue*>(guard.record->saved);
    if (group == nullptr || group->action_count <= 0) {
        show_message("Nothing to undo, or unsupported cmds");
    } else {
        undo_queue* enclosing = current_undo_queue;
        current_undo_queue = group;
        // Stops also when a record gives back nothing (an unknown kind).
        for (int32_t left = group->action_count; left > 0;) {
            undo_command();
            if (group->action_count >= left) break;
            left = group->action_count;
        }
        current_undo_queue = enclosing;
    }
    replay_end_action(guard, true);
}
