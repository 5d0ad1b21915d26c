// The undo command: takes the newest record of the current queue and runs
// the replay routine of its kind with recording switched off.  Also the
// steps every replay routine shares, and the replay of a macro group.
#include <algorithm>
#include <cstdlib>

#include "edit/edit_globals.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/original_bytes.h"
#include "undo_replay/undo_replay.h"

namespace {

using replay_routine = void (*)(undo_replay_guard&);

// Indexed by undo_kind, in the order of the enum.
const replay_routine replay_table[undo_kind_count] = {
    replay_deleted_chars,      // 0
    replay_killed_line_end,    // 1
    replay_deleted_lines,      // 2
    replay_removed_line_set,   // 3
    replay_replacement,        // 4
    replay_inserted_lines,     // 5
    replay_deleted_range,      // 6
    replay_typed_chars,        // 7
    replay_wrapped_paragraph,  // 8
    replay_macro_group,        // 9
    replay_pasted_columns,     // 10
    replay_removed_columns,    // 11
};
static_assert(undo_removed_columns == undo_kind_count - 1);

replay_routine routine_of(int32_t kind) {
    return kind >= 0 && kind < undo_kind_count ? replay_table[kind] : nullptr;
}

}  // namespace

bool undo_newest(bool first_run) {
    undo_record* r = undo_queue_newest(current_undo_queue);
    if (r == nullptr) {
        if (first_run) show_message("No undo actions available");
        return false;
    }
    replay_routine routine = routine_of(r->kind);
    if (routine == nullptr) {
        show_message("Unknown Undo Type!");
        return true;
    }
    bool goes_on = true;
    undo_state = undo_replaying;
    {
        undo_replay_guard guard(r);
        guard.first_run = first_run;
        routine(guard);
        goes_on = !guard.queue_ran_out;
    }
    undo_state = undo_recording;
    restore_text_cursor();
    term_refresh();
    return goes_on;
}

repetition undo_command(const command_args& a) {
    return undo_newest(a.index == 1) ? repetition::go_on : repetition::stop;
}

// Walks to the line from whichever is nearest: the first line, the last
// line or the current line when its number is known, so that undo near the
// end of a long file does not walk the whole list.
line_record* undo_line_near(int32_t index) {
    line_list* lines = &current_text_state.lines;
    if (lines->count == 0) return nullptr;
    index = std::clamp<int32_t>(index, 0, lines->count - 1);
    line_record* from = lines->first;
    int32_t steps = index;
    char direction = '+';
    if (lines->count - 1 - index < steps) {
        from = lines->last;
        steps = lines->count - 1 - index;
        direction = '-';
    }
    int32_t known = current_line_number_keyed() - 1;  // 0-based, or -1
    if (known >= 0 && std::abs(index - known) < steps) {
        from = current_line;
        steps = std::abs(index - known);
        direction = index >= known ? '+' : '-';
    }
    int32_t taken = 0;
    int status = list_ok;
    return list_walk(lines, from, direction, &taken, steps, &status);
}

int32_t replay_go_to(int32_t index, int32_t column) {
    line_commit();
    line_list* lines = &current_text_state.lines;
    if (lines->count == 0) {
        goto_column(column);
        return 0;
    }
    index = std::clamp<int32_t>(index, 0, lines->count - 1);
    current_line = undo_line_near(index);
    current_line_number_set(index + 1);
    goto_column(column);
    return index;
}

void undo_record_restore_spans(const undo_record* r) {
    if (r->spans_before == nullptr) return;
    line_commit();
    line_record* line = undo_line_near(r->line_index);
    for (int32_t i = 0; i < r->spans_before_count && line != nullptr; ++i) {
        line_record* next = next_line(line);  // the restore may replace line's record
        line_spans_restore(line, r->spans_before[i]);
        line = next;
    }
}

void replay_end_action(undo_replay_guard& guard, bool whole) {
    if (guard.discarded) return;
    undo_record* r = guard.record;
    undo_queue* q = current_undo_queue;
    --q->action_count;
    --r->action_count;
    if (whole || r->action_count <= 0) {
        undo_record_restore_spans(r);
        undo_queue_unlink(q, r);
        q->action_count -= std::max<int32_t>(r->action_count, 0);
        undo_record_free(r);
    }
}

// A macro group: every action of the group's queue is undone, as one action of the
// enclosing queue.
void replay_macro_group(undo_replay_guard& guard) {
    line_commit();
    auto* group = undo_saved_group(guard.record);
    if (group == nullptr || group->action_count <= 0) {
        show_message("Nothing to undo, or unsupported cmds");
    } else {
        undo_queue* enclosing = current_undo_queue;
        current_undo_queue = group;
        // Stops also when a record gives back nothing (an unknown kind).
        for (int32_t left = group->action_count; left > 0;) {
            if (!undo_newest(guard.first_run)) {
                guard.queue_ran_out = true;
                break;
            }
            if (group->action_count >= left) break;
            left = group->action_count;
        }
        current_undo_queue = enclosing;
    }
    replay_end_action(guard, true);
}
