// Characters of the UTF-8 view, one at a time: what a character is, how
// many cells it takes alone and whether it belongs to a word.  Pure
// functions over a byte range; clusters and columns are in utf8_layout.h,
// the file scan that chooses a view in utf8_scan.h.
//
// A character is a valid UTF-8 sequence: the shortest form of a Unicode
// scalar value (no surrogates, nothing above U+10FFFF, no overlong form).
// Every other byte is a character of its own, one byte long, marked invalid.
#pragma once
#include <cstdint>

struct utf8_char {
    int32_t code_point;  // the scalar value; for an invalid byte, the byte (0x80..0xFF)
    int32_t length;      // bytes, 1..4
    bool valid;
};

// The character that starts at text[at]; at < length.
utf8_char utf8_char_at(const char* text, int32_t length, int32_t at);

// The bytes of the valid character that starts at bytes[0] (1 to 4); 0 when
// the n bytes there start none; -1 when all n are the valid start of a
// character that needs more bytes.
inline int32_t utf8_sequence_length(const unsigned char* p, int32_t n) {
    if (n < 1) return 0;
    unsigned char b = p[0];
    if (b < 0x80) return 1;
    // The second byte's range depends on the lead: it rules out overlong
    // forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
    int32_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (n < 2) return -1;
    if (p[1] < low || p[1] > high) return 0;
    for (int32_t i = 2; i < length; ++i) {
        if (i == n) return -1;
        if ((p[i] & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Whether the scalar value is a control character: C0, DEL or C1.
constexpr bool utf8_is_control(int32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
}

// Cells the character takes on its own: an invalid byte and a control
// character 1 (drawn as their code page 437 glyph or a placeholder);
// otherwise utf8proc's width: 2 for East Asian Wide and Fullwidth and for
// emoji presentation, 0 for combining marks and zero-width characters, 1
// for every other (ambiguous ones included).
int utf8_char_width(const utf8_char& c);

// Whether a character from U+0080 up belongs to a word, for the word
// motions and deletions (ASCII keeps the editor's own delimiter rule).
// Not in a word: the Unicode spaces (U+00A0, U+1680, U+2000..U+200B,
// U+2028, U+2029, U+202F, U+205F, U+3000), the punctuation and symbols of
// the Latin-1 range (U+00A1..U+00BF but the letters ª, µ and º and the
// digits ¹ ² ³ ¼ ½ ¾; × and ÷), the dashes, quotes and other punctuation
// of U+2010..U+2027 and U+2030..U+205E, the CJK marks 、 。 〃 and
// brackets U+3008..U+3011, and the full-width forms of ( ) , . : ;.
// Everything else from U+0080 up is a word character: letters of every
// script, marks, digits, symbols, C1 controls and invalid bytes.
bool utf8_is_word_char(const utf8_char& c);

// The simple case folding of a scalar value: the lower case of its upper
// case, so that the letters of one letter in every case fold to one (σ, ς
// and Σ; ß and ẞ), by utf8proc's case mappings; the Turkish dotted and
// dotless i, which fold only under Turkish rules, fold to themselves.
int32_t utf8_case_folded(int32_t code_point);
