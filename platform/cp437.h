// Code page 437: the glyph of each character byte as Unicode, and the way
// back from a typed Unicode character to its byte.
#pragma once
#include <cstdint>

// The UTF-8 bytes of byte b's glyph (1 to 3 bytes) and their count.  Byte 0
// shows as a space; the control range 1..31 and 127 show as the code page's
// graphics (smileys, arrows...).
struct cp437_utf8 {
    char bytes[4];
    uint8_t length;
};
const cp437_utf8& cp437_glyph(uint8_t b);

// The byte 128..255 whose glyph is the code point, or -1.  Only the upper
// half maps back: a typed character must never become a control byte.
int cp437_from_code_point(uint32_t code_point);
