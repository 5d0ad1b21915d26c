// Globals of the undo subsystem and their reset.
#include "undo/undo_queue.h"

undo_queue main_undo_queue = {};
undo_queue* current_undo_queue = &main_undo_queue;
int undo_state = undo_recording;
pointer_stack undo_group_stack = {{}, 0, undo_group_limit};
undo_replay_guard* active_replay = nullptr;

void undo_init_globals() {
    active_replay = nullptr;
    init_undo();
}
