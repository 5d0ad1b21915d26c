// State shared by the editing commands: the remembered indent, the scratch
// line in which a split builds its new line, the word delimiters, the
// screen figures the motions step by, and the bookkeeping that keeps the
// cached current line number exact across motions without counting lines.
#pragma once
#include <cstdint>

#include "text/lines.h"

// A second area shaped like the line buffer, where a split builds its new
// line before the record is allocated.
constexpr int32_t scratch_line_size = 388;
struct scratch_line_area {
    int32_t length = 0;
    char text[scratch_line_size] = {};
};

struct edit_state {
    // Indent of the last line split with Auto Indent on that held more than
    // blanks; shared by every file for the whole run.
    int32_t remembered_indent = 0;
    scratch_line_area scratch_line;
};
extern edit_state editing;

// The last column that typing and the cursor may move past (381).
constexpr int32_t last_typing_column = max_line_length - 1;

// Whether an edit is to be recorded for undo: not while undo replays one.
bool recording_undo();

// Blank, parentheses, period, comma, semicolon, colon (TAB is not one).
bool is_word_delimiter(char c);
// Whether the character at offset (< length) of a line ends a word: an
// ASCII one by is_word_delimiter; in the UTF-8 view a character above ASCII
// that is no word character (utf8_is_word_char), in the code page 437 view
// none.
bool word_delimiter_at(const char* text, int32_t length, int32_t offset);

// Screen figures: the last text row, the steps from the top text row to the
// bottom one (22 on 25 rows), half of them (11), half the width (40).
int last_text_row();
int page_lines();
int half_page_lines();
int half_screen_width();

// Stores number as the current line's number when it is above 0.
void keep_line_number(int32_t number);

// The line list of the current file and its ends.
inline line_list* current_lines() { return &current_text_state.lines; }
inline line_record* first_line() { return current_text_state.lines.first; }
inline line_record* last_line() { return current_text_state.lines.last; }
// The record n steps from line ('+' or '-'), the steps taken in *taken.
line_record* walk_lines(line_record* line, char direction, int32_t n, int32_t* taken = nullptr);

void edit_init_globals();
