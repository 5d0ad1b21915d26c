// The status panel's figures that other subsystems count.
#pragma once
#include "panels/panels.h"

// The memory figure: the lines of every open file and of the line-block and
// single-line buffers with 16 bytes each of overhead, and 52 bytes for each
// record of the current undo queue.  Saves the current file's state into its
// record first.
long status_memory_in_use();
// The memory figure and the count of the macro list.
status_figures status_figures_count();
