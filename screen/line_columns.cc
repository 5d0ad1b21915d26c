// A line's columns and characters in the current file's view: the identity
// in the code page 437 view, the UTF-8 layout's clusters in the other.
#include "screen/line_columns.h"

#include <algorithm>

#include "platform/locale.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/utf8_layout.h"
#include "text/view_columns.h"

bool utf8_view_shown() { return current_text_state.view == text_view_utf8; }

// Depends on the terminal alone, while utf8_view_shown goes by the current file's own view.
text_view plain_text_view() { return terminal_utf8 ? text_view_utf8 : text_view_cp437; }

int32_t column_of_offset(const char* text, int32_t length, int32_t offset) {
    return view_column_of(current_text_state.view, text, length, offset);
}

int32_t offset_of_column(const char* text, int32_t length, int32_t column) {
    return view_offset_of_column(current_text_state.view, text, length, column);
}

int32_t character_start(const char* text, int32_t length, int32_t offset) {
    return view_character_start(current_text_state.view, text, length, offset);
}

int32_t next_character(const char* text, int32_t length, int32_t offset) {
    // Length is not consulted here: at the end of the line the result is offset + 1, so a caller
    // walking the line must test for the end itself.
    if (!utf8_view_shown()) return offset + 1;
    return utf8_next_boundary(text, length, offset);
}

int32_t previous_character(const char* text, int32_t length, int32_t offset) {
    if (!utf8_view_shown()) return offset > 0 ? offset - 1 : 0;
    return utf8_previous_boundary(text, length, offset);
}

// An offset inside a character is first taken back to that character's start, so the width is that
// of the whole cluster. At or past the end the width is 1.
int character_width(const char* text, int32_t length, int32_t offset) {
    if (!utf8_view_shown() || offset >= length) return 1;
    return utf8_cluster_width(text, length, character_start(text, length, offset));
}

namespace {

// Length is set before the test, so with no current line callers get an empty text of length 0 and
// need no null check.
const char* cursor_line_text(int32_t* length) {
    *length = 0;
    if (current_line == nullptr || current_text_state.lines.count == 0) return "";
    return shown_line_text(current_line, length);
}

}  // namespace

int32_t cursor_line_column(int32_t offset) {
    if (!utf8_view_shown()) return offset;
    int32_t length = 0;
    const char* text = cursor_line_text(&length);
    return utf8_column_of(text, length, offset);
}

// The limit of line_space_width - 1 holds in the UTF-8 view alone; in the other view column comes
// back unchanged, however large.
int32_t cursor_line_offset(int32_t column) {
    if (!utf8_view_shown()) return column;
    int32_t length = 0;
    const char* text = cursor_line_text(&length);
    // Past the end a column is a byte: the offset stays in the line space.
    return std::min(utf8_offset_of_column(text, length, column), line_space_width - 1);
}

int32_t cursor_display_column() { return cursor_line_column(view.cursor_column); }

// With the cursor past the end of its line, or with no line at all, character_width answers 1.
int cursor_character_width() {
    if (!utf8_view_shown()) return 1;
    int32_t length = 0;
    const char* text = cursor_line_text(&length);
    return character_width(text, length, view.cursor_column);
}
