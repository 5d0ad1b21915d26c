// Decoding one character, its width and the word test.
#include "text/utf8.h"

#include <utf8proc.h>

namespace {

// A range of scalar values, both ends included.
struct code_range {
    int32_t first, last;
};

// Characters from U+0080 up that end a word (see utf8.h).
constexpr code_range word_delimiters[] = {
    {0x00A0, 0x00A9}, {0x00AB, 0x00B1}, {0x00B4, 0x00B4}, {0x00B6, 0x00B8}, {0x00BB, 0x00BB},
    {0x00BF, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x1680, 0x1680}, {0x2000, 0x200B},
    {0x2010, 0x2029}, {0x202F, 0x205F}, {0x3000, 0x3003}, {0x3008, 0x3011}, {0xFF08, 0xFF09},
    {0xFF0C, 0xFF0C}, {0xFF0E, 0xFF0E}, {0xFF1A, 0xFF1B},
};

}  // namespace

utf8_char utf8_char_at(const char* text, int32_t length, int32_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(text) + at;
    if (p[0] < 0x80) return {p[0], 1, true};
    int32_t n = utf8_sequence_length(p, length - at);
    if (n <= 0) return {p[0], 1, false};
    int32_t c = p[0] & (0x7F >> n);
    for (int32_t i = 1; i < n; ++i) c = (c << 6) | (p[i] & 0x3F);
    return {c, n, true};
}

int utf8_char_width(const utf8_char& c) {
    if (!c.valid || utf8_is_control(c.code_point)) return 1;
    if (c.code_point < 0x300) return 1;  // no wide or zero-width character below the marks
    return utf8proc_charwidth(c.code_point);
}

bool utf8_is_word_char(const utf8_char& c) {
    if (!c.valid) return true;
    for (const code_range& r : word_delimiters)
        if (c.code_point >= r.first && c.code_point <= r.last) return false;
    return true;
}

int32_t utf8_case_folded(int32_t code_point) {
    constexpr int32_t capital_dotted_i = 0x130, small_dotless_i = 0x131;
    if (code_point == capital_dotted_i || code_point == small_dotless_i) return code_point;
    return utf8proc_tolower(utf8proc_toupper(code_point));
}
