// What the paragraph wrap reads from and does to one line of text: its
// indent, its hanging form, and right justification.  Every routine takes a
// kept column: the cursor's character during an automatic wrap, which
// counts as a character of the word it touches even when it is a blank
// (-1 when there is none).
#pragma once
#include <cstdint>

// The first position at or after i that is not a blank, or length.
int32_t wrap_skip_blanks(const char* text, int32_t i, int32_t length, int32_t kept);
// The first blank at or after i, or length.
int32_t wrap_skip_word(const char* text, int32_t i, int32_t length, int32_t kept);

// Blanks at the start of the text; 0 for a text of blanks only.
int32_t wrap_indent(const char* text, int32_t length, int32_t kept);

// The length of the text's hanging prefix at column: the text has a first
// word after its indent, then blanks, then a second word that starts
// exactly at column.  0 when it has no such form.
int32_t wrap_hanging_prefix(const char* text, int32_t length, int32_t column, int32_t kept);

// Justifies a finished line in place to right characters: its indent (or
// its hanging prefix at body_indent) stays, the spare room goes into the
// gaps between its words, the leftmost gaps taking one blank more.  text
// holds at least right bytes.  A line of one word, or one not shorter than
// right, is left as it is.  Returns the new length; *kept follows its
// character.
int32_t wrap_justify(char* text, int32_t length, int32_t right, int32_t body_indent, int32_t* kept);
