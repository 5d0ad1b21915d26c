// Replay of the records that need the line-block buffer: a removed line set
// (undo_removed_line_set).  Until the line-block commands are built, no
// command makes these records, and the undo command reports them as unknown.
#include "screen/status_line.h"
#include "undo/undo_replay.h"

void replay_removed_line_set(undo_replay_guard&) { show_message("Unknown Undo Type!"); }
