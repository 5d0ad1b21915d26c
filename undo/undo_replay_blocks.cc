// Replay of the records that need the block buffers: a removed line set
// (undo_removed_line_set) and a removed column area (undo_removed_columns).  Until the line-block
// and column-block commands are built, no command makes these records, and the undo command reports
// them as unknown.
#include "screen/status_line.h"
#include "undo/undo_replay.h"

void replay_removed_line_set(undo_replay_guard&) { show_message("Unknown Undo Type!"); }
void replay_removed_columns(undo_replay_guard&) { show_message("Unknown Undo Type!"); }
