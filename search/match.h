// Matching a find pattern in one line: exact bytes, no case folding, and
// the two line-anchor characters of the options record (start of line, end
// of line), of which a pattern uses at most one.
#pragma once
#include <cstdint>

#include "text/lines.h"

enum match_anchor { anchor_none = 0, anchor_start = 1, anchor_end = 2 };

// A pattern prepared for matching many lines: the literal text to compare
// (the pattern without its anchor) and where it must stand.
struct match_plan {
    const char* text;  // the literal part
    int32_t length;    // its length: the matched length
    match_anchor anchor;
};

// Prepares pattern (n bytes, n >= 1) with the anchor characters in force.
// The plan refers to the pattern's bytes, which must outlive it.
match_plan match_plan_make(const char* pattern, int32_t n);

// Whether the plan matches line (length bytes) at or after *position; on
// a match *position becomes the match column.  Reads only the line's bytes.
bool match_plan_find(const match_plan& plan, const char* line, int32_t length, int32_t* position);

// Searches up to limit lines along next from *line, the first from column
// from and the others from column 0.  Returns the number of lines passed
// without a match: below limit, *line is the line of the match and *column
// its column; otherwise *line is the line after the last one searched
// (null after the file's last line).
int32_t match_plan_scan(const match_plan& plan, line_record** line, int32_t from, int32_t limit,
                        int32_t* column);
