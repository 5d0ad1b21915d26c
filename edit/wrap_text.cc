// Blanks, words, indent and hanging form of one line of text.
#include "edit/wrap_text.h"

#include "text/lines.h"
#include "text/view_columns.h"

namespace {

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
    if (second <= gap || second >= length) return 0;
    // The second word's display column (its offset in the code page 437 view).
    int32_t at = view_column_of(current_text_state.view, text, length, second);
    return at == column ? second : 0;
}
