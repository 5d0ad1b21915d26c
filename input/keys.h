// Key values as the keyboard layer sees them: the control bytes the program
// compares against, and the key codes of extended keys (a key code is what
// the scan-code table gives for a key sent as 0 and a scan code, or a raw
// value a macro may hold).
#pragma once

// Raw bytes.
constexpr int key_tab = 9;
constexpr int key_enter = 13;
constexpr int key_escape = 27;
constexpr int key_rubout = 127;  // DEL, as Backspace sends it

// A key that stands for itself as text: the printable ASCII characters.
constexpr bool is_printable_key(int k) { return k >= ' ' && k <= '~'; }

// Key codes.
constexpr int key_down = 258, key_up = 259, key_left = 260, key_right = 261, key_home = 262;
constexpr int key_backspace = 263;  // no DOS key gives it; only a macro holds it
constexpr int key_f1 = 265, key_f2 = 266, key_f3 = 267, key_f4 = 268, key_f5 = 269, key_f6 = 270,
              key_f7 = 271, key_f8 = 272, key_f9 = 273, key_f10 = 274, key_f11 = 275, key_f12 = 276;
constexpr int key_alt_keypad_slash = 313, key_alt_keypad_star = 325, key_alt_keypad_minus = 326,
              key_alt_keypad_plus = 327;
constexpr int key_delete = 330, key_insert = 331, key_page_down = 338, key_page_up = 339;
constexpr int key_keypad5 = 350, key_end = 360;
constexpr int key_find = 362, key_select = 385;  // no DOS key gives them
constexpr int key_alt_down = 387, key_alt_up = 390, key_alt_left = 393, key_alt_right = 402;
constexpr int key_commit_line = 768;  // no DOS key gives it
