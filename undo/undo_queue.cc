// The undo queue (placeholder operations until the records are built).
#include "undo/undo.h"

void flush_undo() {}
void pop_undo_macro() {}
void init_undo() {}
