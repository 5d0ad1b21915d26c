// The steps that Kill, Delete and CutLine share around taking a run of
// lines out of the current file: what is noted before, where the current
// line and the view go after, and the empty line that a file left without
// lines gets.
#pragma once
#include <cstdint>

#include "text/lines.h"

struct line_removal {
    line_record* before;  // the line before the run, or null
    line_record* after;   // the line after it, or null
    bool before_shown;    // before stands on the screen, on before_row
    int before_row;
    bool first_at_top;    // the run began on the view's top line
    int32_t first_index;  // 0-based index of the run's first line
    bool emptied;         // the file lost every line; an empty one stands in
    int32_t count;        // lines taken
};

// Moves the run from first (whose 0-based index is given) to last, in
// order, to the end of into, and notes what the finish needs.  When that
// leaves the file with no line, an empty line is appended and becomes
// current, and the removal says so.
line_removal line_removal_take(line_record* first, line_record* last, int32_t first_index,
                               line_list* into);
// Makes the line after the run current (or the one before, a row higher),
// sets the cached line number, recomputes the view and damages the text
// rows.
void line_removal_finish(const line_removal& removal);
// The 0-based index of a line of the current file (counted from the
// nearest known place).
int32_t line_index_of(const line_record* line);
