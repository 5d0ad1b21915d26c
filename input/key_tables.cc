// Data of the key translation: what each control key, extended key and key
// code becomes.
#include "input/key_tables.h"

#include "input/keyboard.h"

const control_key_entry control_key_table[control_key_rows] = {
    {0, false, false},          // 0  (no key)
    {'I', true, true},          // 1  Ctrl-A
    {'L', false, true},         // 2  Ctrl-B  Last
    {'C', false, true},         // 3  Ctrl-C  CopyLine
    {'$', false, true},         // 4  Ctrl-D  down
    {';', false, true},         // 5  Ctrl-E  ExtMotion
    {'I', true, true},          // 6  Ctrl-F
    {'M', false, true},         // 7  Ctrl-G  Middle
    {'#', false, true},         // 8  Ctrl-H, Backspace  Rubout
    {key_tab, false, false},    // 9  TAB
    {'I', true, true},          // 10 Ctrl-J
    {'I', true, true},          // 11 Ctrl-K
    {',', false, true},         // 12 Ctrl-L  left
    {key_enter, false, false},  // 13 ENTER
    {'F', false, true},         // 14 Ctrl-N  PageDown
    {'I', true, true},          // 15 Ctrl-O
    {'B', false, true},         // 16 Ctrl-P  PageUp
    {'I', true, true},          // 17 Ctrl-Q
    {'.', false, true},         // 18 Ctrl-R  right
    {'I', true, true},          // 19 Ctrl-S
    {'H', false, true},         // 20 Ctrl-T  Home
    {'^', false, true},         // 21 Ctrl-U  up
    {'V', false, true},         // 22 Ctrl-V  PasteLine
    {'I', true, true},          // 23 Ctrl-W
    {'X', false, true},         // 24 Ctrl-X  CutLine
    {'I', true, true},          // 25 Ctrl-Y
    {'u', false, true},         // 26 Ctrl-Z  Undo
};

const scan_code_entry scan_code_table[scan_code_rows] = {
    // F1..F10, F11, F12
    {59, key_f1},
    {60, key_f2},
    {61, key_f3},
    {62, key_f4},
    {63, key_f5},
    {64, key_f6},
    {65, key_f7},
    {66, key_f8},
    {67, key_f9},
    {68, key_f10},
    {133, key_f11},
    {134, key_f12},
    // Insert, Delete, Home, End, PageUp, PageDn, arrows, keypad 5
    {82, key_insert},
    {83, key_delete},
    {71, key_home},
    {79, key_end},
    {73, key_page_up},
    {81, key_page_down},
    {72, key_up},
    {80, key_down},
    {77, key_right},
    {75, key_left},
    {76, key_keypad5},
    // Alt with the same keys
    {162, key_insert},
    {163, key_delete},
    {151, key_home},
    {159, key_end},
    {153, key_page_up},
    {161, key_page_down},
    {152, key_alt_up},
    {160, key_alt_down},
    {157, key_alt_right},
    {155, key_alt_left},
    // Alt with the keypad operators and Enter
    {164, key_alt_keypad_slash},
    {55, key_alt_keypad_star},
    {74, key_alt_keypad_minus},
    {78, key_alt_keypad_plus},
    {166, key_enter},
    // Alt with the letter and punctuation keys, row by row
    {16, 'q'},
    {17, 'w'},
    {18, 'e'},
    {19, 'r'},
    {20, 't'},
    {21, 'y'},
    {22, 'u'},
    {23, 'i'},
    {24, 'o'},
    {25, 'p'},
    {26, '['},
    {27, ']'},
    {43, '\\'},
    {30, 'a'},
    {31, 's'},
    {32, 'd'},
    {33, 'f'},
    {34, 'g'},
    {35, 'h'},
    {36, 'j'},
    {37, 'k'},
    {38, 'l'},
    {39, ';'},
    {40, '\''},
    {44, 'z'},
    {45, 'x'},
    {46, 'c'},
    {47, 'v'},
    {48, 'b'},
    {49, 'n'},
    {50, 'm'},
    {51, ','},
    {52, '.'},
    {53, '/'},
};

const key_code_entry key_code_table[key_code_rows] = {
    {key_down, '$', '}'},
    {key_up, '^', '{'},
    {key_left, ',', '['},
    {key_right, '.', ']'},
    {key_home, '<', '<'},
    {key_backspace, '#', '#'},
    {key_f1, 'a', 'a'},
    {key_f2, 'b', 'b'},
    {key_f3, 'c', 'c'},
    {key_f4, 'j', 'j'},
    {key_f5, 'f', 'f'},
    {key_f6, 'r', 'r'},
    {key_f7, 'p', 'p'},
    {key_f8, 'e', 'e'},
    {key_f9, 'l', 'l'},
    {key_f10, 'k', 'k'},
    {key_f11, 'U', 'U'},
    {key_f12, 'q', 'q'},
    {key_alt_keypad_slash, 'z', 'z'},
    {key_alt_keypad_star, 'i', 'i'},
    {key_alt_keypad_minus, 'g', 'g'},
    {key_alt_keypad_plus, 'n', 'n'},
    {key_delete, 'D', 'W'},
    {key_insert, 'I', 'I'},
    {key_page_down, 'F', '~'},
    {key_page_up, 'B', '\\'},
    {key_keypad5, ':', ':'},
    {key_end, '>', '>'},
    {key_find, '<', '<'},
    {key_select, '>', '>'},
    {key_alt_down, '+', '+'},
    {key_alt_up, '-', '-'},
    {key_alt_left, '(', '('},
    {key_alt_right, ')', ')'},
    {key_commit_line, '_', '_'},
};

int scan_code_value(int s) {
    for (const scan_code_entry& e : scan_code_table)
        if (e.scan == s) return e.value;
    return -1;
}

const key_code_entry* key_code_find(int32_t k) {
    for (const key_code_entry& e : key_code_table)
        if (e.code == k) return &e;
    return nullptr;
}
