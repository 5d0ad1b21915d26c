// Pasted text into the file: it goes in at the text cursor exactly as
// pasted, as one undo action.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "text/original_bytes.h"

// Inserts the pasted bytes at the text cursor, whatever the input mode:
// CR, LF and CR LF end lines (no Auto Indent, no remembered indent), TAB
// goes in as typing a TAB does but its blanks are one TAB on disk, other
// control bytes (ESC among them) and the byte 255 are dropped, bytes above
// 127 go in as they came.  A line grows to 382 characters at most and goes
// on in the next record, as the reader splits a long line, and is written
// as one line.  The current line's TAB spans stay with its text.  The
// cursor ends after the pasted text; the text rows are drawn once; one undo
// takes the whole paste back.
// As a paste receiver it takes no data.
void paste_into_text(const std::string& pasted, void* receiver_data = nullptr);

// The records the paste makes of the current line (with its TAB spans)
// with pasted inserted at column (blanks fill a gap past the line's end),
// before they are linked: cursor_line is the index of the one the cursor
// ends on and cursor_column its column there.  For tests.
struct pasted_lines {
    std::vector<std::string> lines;
    std::vector<std::vector<tab_span>> spans;  // each line's TAB spans
    std::vector<bool> continues;               // each line goes on in the next record
    size_t cursor_line = 0;
    int32_t cursor_column = 0;
};
pasted_lines paste_make_lines(const std::string& line, int32_t column, const std::string& pasted,
                              bool expand_tabs, int32_t tab_width,
                              const std::vector<tab_span>& line_spans = {});
