// The line input editor: a line of text read and edited on one row (a
// prompt's answer, a name, a pattern), with pastes and resizes.
#pragma once
#include "input/keyboard.h"

// Whether the line inputs take UTF-8 now (the terminal's for a name, the
// current file's view for a text to match).
bool line_input_takes_utf8();
// Sets what the line inputs of one scope take and puts the previous back.
struct line_input_text_scope {
    line_input_text saved;
    explicit line_input_text_scope(line_input_text text);
    ~line_input_text_scope();
    line_input_text_scope(const line_input_text_scope&) = delete;
    line_input_text_scope& operator=(const line_input_text_scope&) = delete;
};

// Whether read_line_input blanks the row from the column first, and whether
// it starts from the given text (cursor at its start) or an empty one.
enum input_row_start { row_as_it_is, row_cleared };
enum input_text_start { text_empty, text_given };
// Edits text (a buffer of limit bytes) on row from column until ENTER.
// Returns the text's length.
int read_line_input(char* text, int limit, int column, int row, input_row_start clear,
                    input_text_start start);
// The same in a field whose width follows the screen: field_width gives the
// characters it holds at the present size (at most limit - 1), asked again
// after every resize; a text longer than a narrowed field is cut to it.
int read_line_input_in_field(char* text, int limit, int (*field_width)(), int column, int row,
                             input_row_start clear, input_text_start start);
// Applies one key to the text at *position, the cursor standing at
// (*column, *row); the text never grows beyond limit - 1.  Returns its length.
int edit_line_input(char* text, int limit, int key, int* position, int* column, int* row);
// The same for a character that the terminal sent as UTF-8 (read_typed_key's
// key_utf8_character), as line_input_text says.
int edit_line_input_character(char* text, int limit, const typed_character& c, int* position,
                              int* column, int* row);
// Shows prompt at (column, row) and reads a line into result (limit bytes).
// Input coordinates input_after_prompt (both): right after the prompt;
// input_in_prompt (both): the prompt is the initial text, edited at
// (column, row).  Returns the length.
constexpr int input_after_prompt = -1, input_in_prompt = -2;
int prompt_input(int column, int row, const char* prompt, int input_column, int input_row,
                 char* result, int limit);
