// Byte and tab utilities on plain byte ranges.
#pragma once
#include <cstdint>

#include "text/lines.h"

// Index of the first of n bytes equal to b, or -1.
int32_t find_byte(const char* p, int32_t n, char b);
// Index of the first of n bytes different from b, or -1.
int32_t find_other_byte(const char* p, int32_t n, char b);
void fill_bytes(char* p, int32_t n, char value);
// Copies n bytes front to back.
void copy_bytes(char* dst, const char* src, int32_t n);
// Index of the first differing position of two ranges of n bytes, or -1.
int32_t compare_bytes(const char* a, const char* b, int32_t n);
// Sum of n consecutive signed 32-bit words (read unaligned).
int32_t sum_words(const char* p, int32_t n);
// The checksum of one line: its text as little-endian 32-bit words, then
// each remaining byte as a signed value; wraps modulo 2^32.
int32_t line_checksum(const char* text, int32_t length);

// Space, TAB, LF, VT, FF, CR.
bool is_blank_char(unsigned char c);
// TABs are expanded only below column tab_expansion_limit - w (w the tab
// width), so that every stop they reach lies below this column.
constexpr int32_t tab_expansion_limit = 254;
// The next multiple of w strictly greater than c.
int32_t next_tab_stop(int32_t c, int32_t w);
// Expands TABs in place in a NUL-terminated text of the given length inside
// a buffer of capacity bytes (terminator included); returns the new length.
// TABs from column tab_expansion_limit - w on stay, and so does a TAB whose blanks would not
// fit in capacity, with the rest of the text after it.
int32_t expand_tabs(char* text, int32_t length, int32_t w, int32_t capacity);
// Strips trailing blanks and turns blank runs ending before a tab stop into
// TABs, in place in a buffer of at least length + 1 bytes (it writes the
// terminator); returns the new length.  The text never grows.
int32_t compress_tabs(char* text, int32_t length, int32_t w);
// Whitespace characters before the first other character of the line.
int32_t count_leading_blanks(const line_record* line);
