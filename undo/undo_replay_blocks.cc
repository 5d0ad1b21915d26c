// Replay of the records that need the block buffers: a removed line set
// (kind 3) and a removed column area (kind 11).  Until the line-block and
// column-block commands are built, no command makes these records, and the
// undo command reports them as unknown.
#include "screen/status_line.h"
#include "undo/undo_replay.h"

void replay_removed_line_set(undo_replay_guard&) { show_message("Unknown Undo Type!"); }
void replay_removed_columns(undo_replay_guard&) { show_message("Unknown Undo Type!"); }
