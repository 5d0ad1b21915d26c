// Indent, hanging form and right justification of one line of text.
#include "options/wrap_text.h"

#include <cstring>

#include "text/lines.h"

namespace {

// A kept of -1 equals no index, so every blank then separates words.
bool is_blank(const char* text, int32_t i, int32_t kept) { return text[i] == ' ' && i != kept; }

}  // namespace

int32_t wrap_skip_blanks(const char* text, int32_t i, int32_t length, int32_t kept) {
    while (i < length && is_blank(text, i, kept)) ++i;
    return i;
}

int32_t wrap_skip_word(const char* text, int32_t i, int32_t length, int32_t kept) {
    while (i < length && !is_blank(text, i, kept)) ++i;
    return i;
}

int32_t wrap_indent(const char* text, int32_t length, int32_t kept) {
    int32_t i = wrap_skip_blanks(text, 0, length, kept);
    return i < length ? i : 0;
}

int32_t wrap_hanging_prefix(const char* text, int32_t length, int32_t column, int32_t kept) {
    int32_t first = wrap_skip_blanks(text, 0, length, kept);
    if (first >= length) return 0;
    int32_t gap = wrap_skip_word(text, first, length, kept);
    int32_t second = wrap_skip_blanks(text, gap, length, kept);
    // With "- item" and column 2, the gap is at 1 and the second word at 2, so the prefix is 2.
    return second > gap && second < length && second == column ? column : 0;
}

int32_t wrap_justify(char* text, int32_t length, int32_t right, int32_t body_indent,
                     int32_t* kept) {
    if (length >= right || length <= 0) return length;
    int32_t start = wrap_hanging_prefix(text, length, body_indent, *kept);
    if (start == 0) start = wrap_indent(text, length, *kept);

    // The words after the start, as [begin, end) pairs.
    struct word {
        int32_t begin, end;
    };
    // Words have a blank between them, so a line within max_line_length cannot overfill this.
    word words[max_line_length];
    int32_t n = 0, used = 0;
    for (int32_t i = wrap_skip_blanks(text, start, length, *kept); i < length;
         i = wrap_skip_blanks(text, i, length, *kept)) {
        int32_t end = wrap_skip_word(text, i, length, *kept);
        words[n++] = {i, end};
        used += end - i;
        i = end;
    }
    int32_t gaps = n - 1;
    if (gaps <= 0) return length;  // nothing to spread the room over
    // Room is counted as if each gap held one blank, so wider gaps in the text are evened out too.
    int32_t spare = right - (used + gaps + start);
    if (spare <= 0) return length;
    // For "aa bb cc" with right 11 and start 0, spare is 3 over 2 gaps: the first gets 3 blanks,
    // the second 2, and 6 + 5 makes 11.
    int32_t each = 1 + spare / gaps, wider = spare % gaps;

    // Built apart from text, because words moving right would overwrite later words not yet
    // copied.
    char laid[line_buffer_size];
    // A kept column inside the indent or prefix stays, since those bytes do not move.
    int32_t at = 0, kept_now = *kept < start ? *kept : -1;
    for (int32_t k = 0; k < n; ++k) {
        if (k > 0) {
            int32_t blanks = each + (k <= wider ? 1 : 0);
            std::memset(laid + at, ' ', static_cast<size_t>(blanks));
            at += blanks;
        }
        const word& w = words[k];
        // laid begins at column start of the line, so start is added to get a column in text.
        if (*kept >= w.begin && *kept < w.end) kept_now = start + at + (*kept - w.begin);
        std::memcpy(laid + at, text + w.begin, static_cast<size_t>(w.end - w.begin));
        at += w.end - w.begin;
    }
    std::memcpy(text + start, laid, static_cast<size_t>(at));
    *kept = kept_now;
    return start + at;
}
