// Refilling one paragraph between the margins: finding it, deciding
// whether it can be wrapped, filling and justifying its new lines, and
// putting them in place of the old ones with its undo record.  What the
// screen shows afterwards is the callers' (edit/wrap.cc).
#pragma once
#include <cstdint>

#include "text/lines.h"

// A paragraph of the current file: a run of lines longer than 0.
struct paragraph_span {
    line_record* first;
    line_record* last;
    int32_t first_index;  // 0-based line number of first
    int32_t count;        // lines from first to last
};

// The paragraph that holds line (index is its 0-based number), or, when
// line is empty, the next one below it.  Returns false when only empty
// lines follow.
bool paragraph_find(line_record* line, int32_t index, paragraph_span* span);

// Where the cursor stands during an automatic wrap: its character counts
// as a character of the word it touches, and the wrap reports where it
// went.  column == line->length stands for a blank after the line's end.
struct wrap_cursor {
    line_record* line;  // a line of the paragraph, or null
    int32_t column;
};

// What the wrap changed.
struct paragraph_result {
    bool changed;              // the paragraph's lines were replaced
    line_record* cursor_line;  // where the cursor's character went (a line of the paragraph)
    int32_t cursor_offset;     // that line, counted from the paragraph's first line
    int32_t cursor_column;
};

// Wraps the paragraph with the options' margins and Right Justify, unless
// it is a single line not longer than the right margin, too dense ("Paragraph
// too dense to wrap", also when a new line would pass 382 characters) or
// holds only blanks.  Always leaves one wrapped-paragraph undo record at
// the paragraph's first line with column, holding the lines as they were.
// Updates span to the paragraph as it stands afterwards.  Only the
// records of lines that changed are replaced; they and the old records are
// allocated before the file is touched.
void paragraph_wrap(paragraph_span* span, const wrap_cursor& cursor, int32_t column,
                    paragraph_result* result);
