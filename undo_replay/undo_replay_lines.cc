// Replay of the records that change whole lines: deleted lines (one line
// per action), a removed line set, inserted lines and a wrapped paragraph.
#include <algorithm>

#include "screen/damage.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "undo_replay/undo_replay.h"

namespace {

int bottom_text_row() { return screen_rows - 1; }

// A line comes in at row: the rows from it down show the lines one row
// lower (the bottom one's line leaves the screen).
void open_row(int row) { damage_rows_from(row); }

// Unlinks line from the current file and frees it; the view forgets it
// (the caller recomputes the view afterwards).
void remove_line(line_record* line) {
    int status = list_ok;
    line_run_leaving(&current_text_state.lines, line, line);
    list_unlink(&current_text_state.lines, line, &status);
    if (view.top_line == line) view.top_line = nullptr;
    if (view.bottom_line == line) view.bottom_line = nullptr;
    line_record_free(line);
}

line_record* first_line_of_file() {
    const line_list& lines = current_text_state.lines;
    return lines.count > 0 ? lines.first : nullptr;
}

// A file always keeps one line: an empty one when everything went.
void keep_one_line() {
    line_list* lines = &current_text_state.lines;
    if (lines->count > 0) return;
    line_record* empty = line_record_new(0);
    list_append(lines, empty);
    current_line = empty;
}

// The file's only line was deleted and an empty line took its place: the
// line comes back in place of that empty line.
void replay_only_line(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    line_list* lines = &current_text_state.lines;
    line_record* stand_in = first_line_of_file();
    auto* line = undo_saved_line_chain(r);
    r->saved = next_line(line);
    int status = list_ok;
    list_insert_after(lines, nullptr, line, &status);
    if (lines->count == 2 && stand_in != nullptr && stand_in->length == 0) remove_line(stand_in);
    line_run_entered(lines, line, line);
    current_line = line;
    current_line_number_set(1);
    view.cursor_row = recompute_view(first_text_row);
    damage_view();
    goto_column(r->column);
    --r->count;
    replay_end_action(guard, false);
}

}  // namespace

void replay_deleted_lines(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    if (r->saved == nullptr) return replay_end_action(guard, true);
    // The cursor column stays; the row follows the line found.
    int32_t index = replay_go_to(r->line_index, view.cursor_column);
    line_record* after = prev_line(current_line);  // the line before it, or null
    if (r->flag == undo_was_only_line) return replay_only_line(guard);
    if (r->flag != undo_was_inner_line) {
        // The file's last line came back after the line that is last now.
        after = current_line;
        ++index;
        if (view.cursor_row >= bottom_text_row()) {
            // The rows show the lines one row higher.
            damage_text_rows();
            if (view.top_line != nullptr && next_line(view.top_line) != nullptr)
                view.top_line = next_line(view.top_line);
        } else {
            ++view.cursor_row;
        }
    }
    open_row(view.cursor_row);
    auto* line = undo_saved_line_chain(r);
    r->saved = next_line(line);  // the chain loses its newest line
    int status = list_ok;
    list_insert_after(&current_text_state.lines, after, line, &status);
    line_run_entered(&current_text_state.lines, line, line);
    current_line = line;
    current_line_number_set(index + 1);
    view.cursor_row = recompute_view(view.cursor_row);
    // The line above may go on in it again.
    if (after != nullptr) damage_line_end(after);
    goto_column(r->column);
    --r->count;
    replay_end_action(guard, false);
}

// The removed lines go back where they stood: the first of them at the
// recorded index, the rest after it in order.  They are moved out of the
// record, which is freed.  When they were all the file had, the empty line
// that stood in for them goes.  They come back as a paste there: the cursor
// goes to the line that followed them (the view re-centred when that line
// is off the screen) and the first of them takes its row; lines that ended
// the file go below its last line, one row lower.  The view then places
// the first of them on that row, or as low as the lines above it allow.
void replay_removed_line_set(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    line_list* saved = undo_saved_lines(r);
    line_list* lines = &current_text_state.lines;
    line_commit();
    int32_t index = std::clamp<int32_t>(r->line_index, 0, lines->count);
    line_record* stand_in = nullptr;
    if (r->flag == undo_was_only_line && lines->count == 1 && first_line_of_file()->length == 0) {
        stand_in = first_line_of_file();
        index = 0;
    }
    replay_go_to(index, r->column);
    int row = view.cursor_row;
    if (saved != nullptr && saved->count > 0) {
        line_record* after = prev_line(current_line);
        if (index == lines->count) {
            after = current_line;
            ++row;
        }
        current_line = saved->first;
        line_record* last = saved->last;
        list_insert_list_after(lines, after, saved);
        if (stand_in != nullptr) remove_line(stand_in);
        line_run_entered(lines, current_line, last);
        current_line_number_set(index + 1);
    }
    view.cursor_row = recompute_view(row);
    damage_view();
    replay_end_action(guard, true);
}

void replay_inserted_lines(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    int32_t index = replay_go_to(r->line_index, r->column);
    line_record* before = prev_line(current_line);
    for (int32_t n = 0; n < r->count; ++n) {
        line_record* line = current_line;
        line_record* next = next_line(line);
        remove_line(line);
        if (next == nullptr) {
            // Past the end of the file: the last line is current, a row up.
            line_list* lines = &current_text_state.lines;
            current_line = lines->count > 0 ? lines->last : nullptr;
            view.cursor_row = std::max(view.cursor_row - 1, first_text_row);
            index = current_text_state.lines.count - 1;
            break;
        }
        current_line = next;
    }
    keep_one_line();
    // Lines that went in between two parts of a long line leave it one again.
    if (r->flag == undo_inside_line && before != nullptr) line_continue_into_next(before);
    current_line_number_set(std::max(index, 0) + 1);
    view.cursor_row = recompute_view(view.cursor_row);
    damage_view();
    replay_end_action(guard, true);
}

void replay_wrapped_paragraph(undo_replay_guard& guard) {
    undo_record* r = guard.record;
    replay_go_to(r->line_index, 0);
    line_commit();
    line_record* before = prev_line(current_line);
    int32_t removed = 0;
    for (line_record* line = current_line; line != nullptr && removed < r->count; ++removed) {
        line_record* next = next_line(line);
        remove_line(line);
        line = next;
    }

    // The rows from the cursor's down show other lines.
    damage_rows_from(view.cursor_row);
    // The saved lines go back whole, in order; they belong to the file from
    // now on.
    line_list* saved = undo_saved_lines(r);
    int32_t restored = saved != nullptr ? saved->count : 0;
    line_record* first_restored = nullptr;
    if (restored > 0) {
        first_restored = saved->first;
        line_record* last_restored = saved->last;
        list_insert_list_after(&current_text_state.lines, before, saved);
        line_run_entered(&current_text_state.lines, first_restored, last_restored);
    } else {
        // Nothing was saved: the line after the paragraph, or the last one.
        line_record* after = before != nullptr ? next_line(before) : current_text_state.lines.first;
        first_restored = before != nullptr && after == nullptr ? before : after;
    }
    current_line = first_restored;
    keep_one_line();
    // The cached line number stays right: it is keyed to the line before.
    view.cursor_row = recompute_view(view.cursor_row);
    // The line above may go on in the paragraph again.
    if (before != nullptr) damage_line_end(before);
    if (removed > restored || view.top_line == nullptr)
        damage_view();
    else
        restore_text_cursor();
    replay_end_action(guard, true);
}
