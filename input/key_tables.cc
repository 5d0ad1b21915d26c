// Data of the key translation: what each extended key's scan code becomes,
// and the lookups of the bound keys.
#include "input/key_tables.h"

#include <array>

#include "input/keyboard.h"
#include "platform/scan_codes.h"

namespace {

// The function keys give key_f1 on; the editing keys give one key plain
// and one with Alt; the keypad operators and Enter count only with Alt.
constexpr int function_key_count = 12;
struct editing_key {
    scan_levels scan;
    int16_t plain, alt;
};
constexpr editing_key editing_keys[] = {
    {scan_insert, key_insert, key_insert},
    {scan_delete, key_delete, key_delete},
    {scan_home, key_home, key_home},
    {scan_end, key_end, key_end},
    {scan_page_up, key_page_up, key_page_up},
    {scan_page_down, key_page_down, key_page_down},
    {scan_up, key_up, key_alt_up},
    {scan_down, key_down, key_alt_down},
    {scan_right, key_right, key_alt_right},
    {scan_left, key_left, key_alt_left},
};
struct named_scan {
    uint8_t scan;
    int16_t value;
};
constexpr named_scan other_keys[] = {
    {scan_keypad5.plain, key_keypad5},           {scan_keypad_slash.alt, key_alt_keypad_slash},
    {scan_keypad_star.alt, key_alt_keypad_star}, {scan_keypad_minus.alt, key_alt_keypad_minus},
    {scan_keypad_plus.alt, key_alt_keypad_plus}, {scan_alt_keypad_enter, key_enter},
};

constexpr std::array<scan_code_entry, scan_code_rows> make_scan_code_table() {
    std::array<scan_code_entry, scan_code_rows> table{};
    size_t n = 0;
    for (int f = 1; f <= function_key_count; ++f)
        table[n++] = {scan_function(f).plain, static_cast<int16_t>(key_f1 + f - 1)};
    for (const editing_key& k : editing_keys) table[n++] = {k.scan.plain, k.plain};
    for (const editing_key& k : editing_keys) table[n++] = {k.scan.alt, k.alt};
    for (const named_scan& k : other_keys) table[n++] = {k.scan, k.value};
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
static_assert(function_key_count + 2 * std::size(editing_keys) + std::size(other_keys) +
                  letter_key_count() ==
              scan_code_rows);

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
