// What the paragraph wrap reads from one line of text: its blanks and
// words, its indent and its hanging form.  Every routine takes a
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

// The length in bytes of the text's hanging prefix at column: the text has
// a first word after its indent, then blanks, then a second word that
// starts exactly at display column column.  0 when it has no such form.
int32_t wrap_hanging_prefix(const char* text, int32_t length, int32_t column, int32_t kept);
