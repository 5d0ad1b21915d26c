// Data of the key translation: what each extended key's scan code becomes,
// and the lookups of the bound keys.
#include "input/key_tables.h"

#include <array>

#include "input/keyboard.h"
#include "platform/scan_codes.h"

namespace {

// The extended keys, then Alt with the letter and punctuation keys.
struct named_scan {
    uint8_t scan;
    int16_t value;
};
constexpr named_scan extended_keys[] = {
    // F1..F10, F11, F12
    {scan_function(1).plain, key_f1},
    {scan_function(2).plain, key_f2},
    {scan_function(3).plain, key_f3},
    {scan_function(4).plain, key_f4},
    {scan_function(5).plain, key_f5},
    {scan_function(6).plain, key_f6},
    {scan_function(7).plain, key_f7},
    {scan_function(8).plain, key_f8},
    {scan_function(9).plain, key_f9},
    {scan_function(10).plain, key_f10},
    {scan_function(11).plain, key_f11},
    {scan_function(12).plain, key_f12},
    // Insert, Delete, Home, End, PageUp, PageDn, arrows, keypad 5
    {scan_insert.plain, key_insert},
    {scan_delete.plain, key_delete},
    {scan_home.plain, key_home},
    {scan_end.plain, key_end},
    {scan_page_up.plain, key_page_up},
    {scan_page_down.plain, key_page_down},
    {scan_up.plain, key_up},
    {scan_down.plain, key_down},
    {scan_right.plain, key_right},
    {scan_left.plain, key_left},
    {scan_keypad5.plain, key_keypad5},
    // Alt with the same keys
    {scan_insert.alt, key_insert},
    {scan_delete.alt, key_delete},
    {scan_home.alt, key_home},
    {scan_end.alt, key_end},
    {scan_page_up.alt, key_page_up},
    {scan_page_down.alt, key_page_down},
    {scan_up.alt, key_alt_up},
    {scan_down.alt, key_alt_down},
    {scan_right.alt, key_alt_right},
    {scan_left.alt, key_alt_left},
    // Alt with the keypad operators and Enter
    {scan_keypad_slash.alt, key_alt_keypad_slash},
    {scan_keypad_star.alt, key_alt_keypad_star},
    {scan_keypad_minus.alt, key_alt_keypad_minus},
    {scan_keypad_plus.alt, key_alt_keypad_plus},
    {scan_alt_keypad_enter, key_enter},
};

constexpr std::array<scan_code_entry, scan_code_rows> make_scan_code_table() {
    std::array<scan_code_entry, scan_code_rows> table{};
    size_t n = 0;
    for (const named_scan& k : extended_keys) table[n++] = {k.scan, k.value};
    // Alt with a letter key gives the letter, row by row.
    for (const scan_letter_row& row : scan_letter_rows)
        for (int i = 0; row.keys[i] != 0; ++i)
            table[n++] = {static_cast<uint8_t>(row.first + i), row.keys[i]};
    return table;
}

constexpr size_t letter_key_count() {
    size_t n = 0;
    for (const scan_letter_row& row : scan_letter_rows)
        for (int i = 0; row.keys[i] != 0; ++i) ++n;
    return n;
}
static_assert(std::size(extended_keys) + letter_key_count() == scan_code_rows);

}  // namespace

constexpr std::array<scan_code_entry, scan_code_rows> scan_code_table = make_scan_code_table();

int scan_code_value(int s) {
    for (const scan_code_entry& e : scan_code_table)
        if (e.scan == s) return e.value;
    return -1;
}

control_key_entry control_key_find(int32_t k) {
    const auto& keys = bound_keys.control_keys;
    return k >= 0 && static_cast<size_t>(k) < keys.size() ? keys[k] : unbound_control_key(k);
}

const key_code_entry* key_code_find(int32_t k) {
    const auto& codes = bound_keys.key_codes;
    const int32_t place = k - key_code_first;
    if (place < 0 || static_cast<size_t>(place) >= codes.size()) return nullptr;
    return codes[place].code == k ? &codes[place] : nullptr;
}
