// Byte utilities on plain ranges, and the tab utilities that the file
// reader and writer apply to line text.
#include "text/bytes.h"

#include <cstdint>
#include <cstring>

int32_t find_byte(const char* p, int32_t n, char b) {
    for (int32_t i = 0; i < n; ++i)
        if (p[i] == b) return i;
    return -1;
}

int32_t find_other_byte(const char* p, int32_t n, char b) {
    for (int32_t i = 0; i < n; ++i)
        if (p[i] != b) return i;
    return -1;
}

void fill_bytes(char* p, int32_t n, char value) {
    for (int32_t i = 0; i < n; ++i) p[i] = value;
}

// With overlapping ranges the order matters: a dst below src is copied correctly, while dst = src
// + 1 spreads the first byte over the whole range.
void copy_bytes(char* dst, const char* src, int32_t n) {
    for (int32_t i = 0; i < n; ++i) dst[i] = src[i];
}

int32_t compare_bytes(const char* a, const char* b, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return -1;
}

// n counts words, so 4 * n bytes are read. The sum is unsigned because it may wrap around, which
// signed arithmetic must not do.
int32_t sum_words(const char* p, int32_t n) {
    uint32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        uint32_t word;
        std::memcpy(&word, p + 4 * static_cast<size_t>(i), sizeof word);
        sum += word;
    }
    return static_cast<int32_t>(sum);
}

bool is_blank_char(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A width below 1 is taken as 1: every column is a tab stop.
static int32_t usable_width(int32_t w) { return w < 1 ? 1 : w; }

int32_t next_tab_stop(int32_t c, int32_t w) {
    w = usable_width(w);
    // With w = 8, column 5 gives 8 and column 8 gives 16, never the column itself.
    return c + w - c % w;
}

// A TAB whose blanks would not fit in capacity stops the expansion there:
// it and the rest of the text stay as they are, so nothing is lost.
int32_t expand_tabs(char* text, int32_t length, int32_t w, int32_t capacity) {
    if (capacity < 1) return length;
    if (length > capacity - 1) length = capacity - 1;
    if (length < 0) length = 0;
    w = usable_width(w);
    text[length] = '\0';
    // The index serves as the screen column too, because each TAB before it has already become
    // blanks.
    for (int32_t column = 0; text[column] != '\0' && column < tab_expansion_limit - w; ++column) {
        if (text[column] != '\t') continue;
        // The TAB's own byte becomes the first blank and is not counted: at column 3 with w = 8
        // the stop is 8, so 4 more are needed.
        int32_t extra = next_tab_stop(column, w) - column - 1;
        if (length + extra > capacity - 1) break;
        text[column] = ' ';
        if (extra > 0) {
            // length - column bytes are the rest of the text and its terminator.
            std::memmove(text + column + 1 + extra, text + column + 1,
                         static_cast<size_t>(length - column));
            std::memset(text + column + 1, ' ', static_cast<size_t>(extra));
            length += extra;
        }
    }
    return length;
}

int32_t compress_tabs(char* text, int32_t length, int32_t w) {
    if (length < 0) length = 0;
    w = usable_width(w);
    text[length] = '\0';
    while (length > 0 && is_blank_char(static_cast<unsigned char>(text[length - 1])))
        text[--length] = '\0';
    int32_t column = 0;
    // Counts the blanks just before i that may still be folded into a TAB.
    int32_t run = 0;
    for (int32_t i = 0; text[i] != '\0'; ++i, ++column) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!is_blank_char(c)) {
            run = 0;
            continue;
        }
        if (c != '\t') {
            if (column != next_tab_stop(column, w) - 1) {
                ++run;
                continue;
            }
            // For "ab", six blanks and "x" with w = 8, the stop is met at i = 7 with run = 5. The
            // TAB goes to index 2, "x" follows it and the length drops from 9 to 4.
            int32_t start = i - run;
            text[start] = '\t';
            std::memmove(text + start + 1, text + i + 1, static_cast<size_t>(length - i));
            length -= run;
            column -= run;
            i = start;
        }
        // Moves to the last column before the stop; the loop's increment then lands on the stop
        // itself.
        column = next_tab_stop(column, w) - 1;
        run = 0;
    }
    return length;
}

// Bounded by the length, so a line of blanks only gives its full length.
int32_t count_leading_blanks(const line_record* line) {
    int32_t n = 0;
    while (n < line->length && is_blank_char(static_cast<unsigned char>(line->text[n]))) ++n;
    return n;
}
