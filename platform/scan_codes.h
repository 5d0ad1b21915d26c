// The enhanced keyboard's scan codes: the second byte that DOS console input
// gives after 0 for an extended key, at each level of the modifiers.  The
// terminal's key table sends them; the keyboard layer turns them into key
// codes.
#pragma once
#include <cstdint>

// One key's scan code plain, with Shift, with Ctrl and with Alt.
struct scan_levels {
    uint8_t plain, shift, ctrl, alt;
};

inline constexpr scan_levels scan_up{72, 72, 141, 152};
inline constexpr scan_levels scan_down{80, 80, 145, 160};
inline constexpr scan_levels scan_right{77, 77, 116, 157};
inline constexpr scan_levels scan_left{75, 75, 115, 155};
inline constexpr scan_levels scan_home{71, 71, 119, 151};
inline constexpr scan_levels scan_end{79, 79, 117, 159};
inline constexpr scan_levels scan_page_up{73, 73, 132, 153};
inline constexpr scan_levels scan_page_down{81, 81, 118, 161};
inline constexpr scan_levels scan_insert{82, 82, 146, 162};
inline constexpr scan_levels scan_delete{83, 83, 147, 163};
inline constexpr scan_levels scan_keypad5{76, 76, 143, 76};
inline constexpr scan_levels scan_shift_tab{15, 15, 15, 15};

// F1..F12.
constexpr scan_levels scan_function(int n) {
    if (n <= 10)
        return {static_cast<uint8_t>(58 + n), static_cast<uint8_t>(83 + n),
                static_cast<uint8_t>(93 + n), static_cast<uint8_t>(103 + n)};
    return {static_cast<uint8_t>(122 + n), static_cast<uint8_t>(124 + n),
            static_cast<uint8_t>(126 + n), static_cast<uint8_t>(128 + n)};
}

// The keypad's operators and Enter are characters plain and with Shift:
// only their Ctrl and Alt levels are scan codes (Ctrl-Enter is a line feed).
struct keypad_scan_levels {
    uint8_t ctrl, alt;
};
inline constexpr keypad_scan_levels scan_keypad_slash{149, 164};
inline constexpr keypad_scan_levels scan_keypad_star{150, 55};
inline constexpr keypad_scan_levels scan_keypad_minus{142, 74};
inline constexpr keypad_scan_levels scan_keypad_plus{144, 78};
inline constexpr uint8_t scan_alt_keypad_enter = 166;

// Alt with a letter or punctuation key: each row of keys from the scan
// code of its first key on.
struct scan_letter_row {
    uint8_t first;
    const char* keys;
};
inline constexpr scan_letter_row scan_letter_rows[] = {
    {16, "qwertyuiop[]"}, {43, "\\"}, {30, "asdfghjkl;'"}, {44, "zxcvbnm,./"}};
