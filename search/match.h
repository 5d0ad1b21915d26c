// Matching a find pattern in one line: the pattern's bytes, the two
// line-anchor characters of the options record (start of line, end of
// line), of which a pattern uses at most one, and the Match case setting.
//
// In the UTF-8 view a match is made of whole characters: it starts and ends
// where a character with its combining marks starts or ends (utf8_layout.h),
// so it never begins on a continuation byte or a mark that belongs to the
// character before it, and never ends before a mark of its last character.
// With Match case off (run_settings), ASCII letters match either case; in
// the UTF-8 view so do the letters of every script with case, compared by
// their simple case folding (é É, ñ Ñ, ß ẞ, σ ς Σ, д Д); a character above
// ASCII matches only characters above ASCII.  In the code page 437 view
// only ASCII letters fold.  Bytes that are part of no character match only
// themselves.
#pragma once
#include <cstdint>

#include "text/lines.h"

enum match_anchor { anchor_none = 0, anchor_start = 1, anchor_end = 2 };

// A pattern prepared for matching many lines: the literal text to compare
// (the pattern without its anchor), where it must stand, and how.
struct match_plan {
    const char* text;  // the literal part
    int32_t length;    // its length: the matched length, but where case folds
    match_anchor anchor;
    bool whole_characters;  // the UTF-8 view: matches start and end between characters
    bool ignore_case;       // Match case off
    bool folds_utf8;        // ignore_case in the UTF-8 view with a character above ASCII in text
};

// Prepares pattern (n bytes, n >= 1) with the anchor characters, the
// current file's view and Match case as they stand.  The plan refers to the
// pattern's bytes, which must outlive it.
match_plan match_plan_make(const char* pattern, int32_t n);

// Whether the plan matches line (length bytes) at or after *position; on
// a match *position becomes the match column and *matched, when given, the
// bytes matched (the plan's length but where folded letters differ in
// length, as ß and ẞ).  Reads only the line's bytes.
bool match_plan_find(const match_plan& plan, const char* line, int32_t length, int32_t* position,
                     int32_t* matched = nullptr);

// Searches up to limit lines along next from *line, the first from column
// from and the others from column 0.  Returns the number of lines passed
// without a match: below limit, *line is the line of the match and *column
// its column; otherwise *line is the line after the last one searched
// (null after the file's last line).
int32_t match_plan_scan(const match_plan& plan, line_record** line, int32_t from, int32_t limit,
                        int32_t* column);
