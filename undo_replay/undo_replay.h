// The undo command and the replay routines of the record kinds, one per
// kind, with the steps they share: going to the record's line and ending an
// action.  undo_command dispatches to them.
#pragma once
#include "input/command_args.h"
#include "undo/undo_queue.h"

// Takes back one action of the newest record of the current queue; false
// when the queue has none ("No undo actions available", shown on the first
// run of a repetition) or a macro group's replay met an empty queue.
bool undo_newest(bool first_run);
// The undo command ('u', Ctrl-Z): undo_newest once a run; a repetition ends
// when nothing is left to undo.
repetition undo_command(const command_args& a);

// Commits the line buffer, makes the line at index current (the last line
// when the file is shorter), keeping the cached line number exact, and puts
// the cursor at column on it.  Returns that line's 0-based index.
int32_t replay_go_to(int32_t index, int32_t column);

// Ends one undo action of the record being replayed: the current queue and
// the record lose one action, and the record is unlinked and freed when it
// is replayed whole or has no action left.  Nothing is touched when the out-
// of-memory path has discarded the queue during the replay (the guard frees
// the record then).
void replay_end_action(undo_replay_guard& guard, bool whole);

// The replay routine of each kind; each ends through replay_end_action.
void replay_deleted_chars(undo_replay_guard& guard);      // 0
void replay_killed_line_end(undo_replay_guard& guard);    // 1
void replay_deleted_lines(undo_replay_guard& guard);      // 2
void replay_removed_line_set(undo_replay_guard& guard);   // 3
void replay_replacement(undo_replay_guard& guard);        // 4
void replay_inserted_lines(undo_replay_guard& guard);     // 5
void replay_deleted_range(undo_replay_guard& guard);      // 6
void replay_typed_chars(undo_replay_guard& guard);        // 7
void replay_wrapped_paragraph(undo_replay_guard& guard);  // 8
void replay_macro_group(undo_replay_guard& guard);        // 9
void replay_pasted_columns(undo_replay_guard& guard);     // 10
void replay_removed_columns(undo_replay_guard& guard);    // 11
