// The undo queue.  Until the queue is built, the operations other layers
// call are here with their final names and do nothing.
#pragma once

// Empties the main undo queue (records and their text).
void flush_undo();
// Ends the undo group of a macro run.
void pop_undo_macro();
// Sets up the empty main undo queue; once at start-up.
void init_undo();
