// The table of terminal key sequences and the DOS bytes each one stands for.
// The built-in part is generated from a short list of keys and the forms in
// which terminals send them; terminfo's strings are added at start.
#include <algorithm>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/key_table_state.h"
#include "platform/scan_codes.h"

namespace {

// What a key gives plain, with Shift, with Ctrl and with Alt; Alt wins over
// Ctrl and Ctrl over Shift, as on the PC keyboard.
enum key_level { level_plain, level_shift, level_ctrl, level_alt };
struct key_forms {
    std::string by_level[4];
};

std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
key_forms extended_forms(scan_levels s) {
    return {{extended(s.plain), extended(s.shift), extended(s.ctrl), extended(s.alt)}};
}

const key_forms up_forms = extended_forms(scan_up);
const key_forms down_forms = extended_forms(scan_down);
const key_forms right_forms = extended_forms(scan_right);
const key_forms left_forms = extended_forms(scan_left);
const key_forms home_forms = extended_forms(scan_home);
const key_forms end_forms = extended_forms(scan_end);
const key_forms page_up_forms = extended_forms(scan_page_up);
const key_forms page_down_forms = extended_forms(scan_page_down);
const key_forms insert_forms = extended_forms(scan_insert);
const key_forms delete_forms = extended_forms(scan_delete);
const key_forms keypad5_forms = extended_forms(scan_keypad5);
const key_forms shift_tab_forms = extended_forms(scan_shift_tab);

key_forms function_key(int n) { return extended_forms(scan_function(n)); }  // F1..F12

// Keypad operators in application keypad mode: plain they are characters.
key_forms keypad_key(char plain, keypad_scan_levels s) {
    std::string c(1, plain);
    return {{c, c, extended(s.ctrl), extended(s.alt)}};
}
// Enter on the keypad: Ctrl gives a line feed.
key_forms keypad_enter() {
    std::string c(1, '\r');
    return {{c, c, std::string(1, '\n'), extended(scan_alt_keypad_enter)}};
}

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8.
key_level level_of_modifier(int m) {
    int bits = m - 1;
    if (bits & (2 | 8)) return level_alt;
    if (bits & 4) return level_ctrl;
    if (bits & 1) return level_shift;
    return level_plain;
}

// The first entry whose sequence is not below `sequence`.
std::vector<key_entry>::iterator lower_entry(const std::string& sequence) {
    return std::lower_bound(
        key_table.entries.begin(), key_table.entries.end(), sequence,
        [](const key_entry& e, const std::string& s) { return e.sequence < s; });
}

void put(const std::string& sequence, const std::string& dos) {
    if (dos.empty()) return;
    auto at = lower_entry(sequence);
    if (at != key_table.entries.end() && at->sequence == sequence)
        at->dos = dos;
    else
        key_table.entries.insert(at, key_entry{sequence, dos});
}

// A sequence at one level, and the same preceded by ESC as the Alt form
// (rxvt, screen and tmux send Alt with a key that way).
void put_with_alt(const std::string& sequence, const key_forms& key, key_level level) {
    put(sequence, key.by_level[level]);
    put("\033" + sequence, key.by_level[level_alt]);
}

// ESC [ X and ESC O X, with the modifier forms ESC [ 1 ; m X and ESC O m X.
void put_final_key(char final, const key_forms& key, bool csi_plain) {
    std::string f(1, final);
    if (csi_plain) put_with_alt("\033[" + f, key, level_plain);
    put_with_alt("\033O" + f, key, level_plain);
    for (int m = 2; m <= 16; ++m) {
        put("\033[1;" + std::to_string(m) + f, key.by_level[level_of_modifier(m)]);
        if (m <= 9) put("\033O" + std::to_string(m) + f, key.by_level[level_of_modifier(m)]);
    }
}

// ESC [ n ~ with ESC [ n ; m ~, and rxvt's ESC [ n $ (Shift), ^ (Ctrl), @ (Ctrl-Shift).
void put_tilde_key(int n, const key_forms& key) {
    std::string p = "\033[" + std::to_string(n);
    put_with_alt(p + "~", key, level_plain);
    for (int m = 2; m <= 16; ++m)
        put(p + ";" + std::to_string(m) + "~", key.by_level[level_of_modifier(m)]);
    put_with_alt(p + "$", key, level_shift);
    put_with_alt(p + "^", key, level_ctrl);
    put_with_alt(p + "@", key, level_ctrl);
}

void build_table() {
    key_table.entries.clear();
    // Cursor keys, Home, End and the keypad centre: xterm normal and
    // application cursor modes, with modifiers.
    put_final_key('A', up_forms, true);
    put_final_key('B', down_forms, true);
    put_final_key('C', right_forms, true);
    put_final_key('D', left_forms, true);
    put_final_key('H', home_forms, true);
    put_final_key('F', end_forms, true);
    put_final_key('E', keypad5_forms, true);
    // F1..F4 as SS3 P..S (xterm, screen, tmux), modified as CSI 1 ; m P.
    put_final_key('P', function_key(1), false);
    put_final_key('Q', function_key(2), false);
    put_final_key('R', function_key(3), false);
    put_final_key('S', function_key(4), false);
    // The editing keypad and the function keys as CSI n ~ (xterm, rxvt,
    // screen, tmux, Linux console; 1/4 and 7/8 are Home/End in the two
    // conventions, 11..15 are F1..F5 of rxvt and older xterms).
    put_tilde_key(1, home_forms);
    put_tilde_key(2, insert_forms);
    put_tilde_key(3, delete_forms);
    put_tilde_key(4, end_forms);
    put_tilde_key(5, page_up_forms);
    put_tilde_key(6, page_down_forms);
    put_tilde_key(7, home_forms);
    put_tilde_key(8, end_forms);
    const int function_numbers[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 12; ++i) put_tilde_key(function_numbers[i], function_key(i + 1));
    // rxvt: Shift-arrows as CSI a..d, Ctrl-arrows as SS3 a..d.
    const key_forms* arrows[4] = {&up_forms, &down_forms, &right_forms, &left_forms};
    for (int i = 0; i < 4; ++i) {
        put_with_alt(std::string("\033[") + static_cast<char>('a' + i), *arrows[i], level_shift);
        put_with_alt(std::string("\033O") + static_cast<char>('a' + i), *arrows[i], level_ctrl);
    }
    // Linux console: F1..F5 as ESC [ [ A..E, the keypad centre as ESC [ G.
    for (int i = 0; i < 5; ++i)
        put_with_alt(std::string("\033[[") + static_cast<char>('A' + i), function_key(i + 1),
                     level_plain);
    put_with_alt("\033[G", keypad5_forms, level_plain);
    put_with_alt("\033[Z", shift_tab_forms, level_shift);
    // Application keypad (DECKPAM): the operators and Enter, with modifiers
    // as SS3 m x; digits, point, comma and equals are plain characters; the
    // centre key (SS3 u) is Keypad5, as rxvt's terminfo has it.
    struct keypad_operator {
        char final;
        key_forms key;
    };
    const keypad_operator operators[5] = {
        {'o', keypad_key('/', scan_keypad_slash)},
        {'j', keypad_key('*', scan_keypad_star)},
        {'m', keypad_key('-', scan_keypad_minus)},
        {'k', keypad_key('+', scan_keypad_plus)},
        {'M', keypad_enter()},
    };
    for (const keypad_operator& op : operators) {
        std::string f(1, op.final);
        put_with_alt("\033O" + f, op.key, level_plain);
        for (int m = 2; m <= 9; ++m)
            put("\033O" + std::to_string(m) + f, op.key.by_level[level_of_modifier(m)]);
    }
    const char* keypad_digits = "pqrstuvwxy";
    for (int d = 0; d < 10; ++d)
        if (d != 5)
            put(std::string("\033O") + keypad_digits[d],
                std::string(1, static_cast<char>('0' + d)));
    put_with_alt("\033Ou", keypad5_forms, level_plain);
    put("\033On", ".");
    put("\033Ol", ",");
    put("\033OX", "=");
}

void ensure_table() {
    if (!key_table.built) {
        build_table();
        key_table.built = true;
    }
}

// terminfo's names for the keys of the table, with the level each stands for.
struct capability_entry {
    std::string name;
    key_forms key;
    key_level level;
};

const std::vector<capability_entry>& capability_entries() {
    static const std::vector<capability_entry> entries = [] {
        std::vector<capability_entry> e;
        for (int n = 1; n <= 12; ++n)
            e.push_back({"kf" + std::to_string(n), function_key(n), level_plain});
        struct named {
            const char* plain;     // standard capability
            const char* modified;  // stem of xterm's modified forms: stem (Shift), stem3..stem8
            const key_forms* key;
        };
        const named keys[] = {
            {"kcuu1", "kUP", &up_forms},      {"kcud1", "kDN", &down_forms},
            {"kcuf1", "kRIT", &right_forms},  {"kcub1", "kLFT", &left_forms},
            {"khome", "kHOM", &home_forms},   {"kend", "kEND", &end_forms},
            {"kpp", "kPRV", &page_up_forms},  {"knp", "kNXT", &page_down_forms},
            {"kich1", "kIC", &insert_forms},  {"kdch1", "kDC", &delete_forms},
            {"kb2", nullptr, &keypad5_forms}, {"kcbt", nullptr, &shift_tab_forms},
        };
        for (const named& k : keys) {
            e.push_back({k.plain, *k.key, level_plain});
            if (!k.modified) continue;
            e.push_back({k.modified, *k.key, level_shift});
            for (int m = 3; m <= 8; ++m)
                e.push_back({k.modified + std::to_string(m), *k.key, level_of_modifier(m)});
        }
        return e;
    }();
    return entries;
}

}  // namespace

std::vector<std::string> key_terminfo_capabilities() {
    std::vector<std::string> names;
    for (const capability_entry& e : capability_entries()) names.push_back(e.name);
    return names;
}

bool key_table_add_capability(const std::string& capability, const std::string& sequence) {
    for (const capability_entry& e : capability_entries()) {
        if (e.name != capability) continue;
        const std::string& dos = e.key.by_level[e.level];
        if (sequence.size() < 3 || sequence[0] != '\033' || dos.empty()) return false;
        ensure_table();
        put(sequence, dos);
        return true;
    }
    return false;
}

void key_table_reset() {
    build_table();
    key_table.built = true;
}

bool key_table_add(const std::string& sequence, uint8_t scan) {
    if (sequence.size() < 3 || sequence[0] != '\033' || scan == 0) return false;
    ensure_table();
    put(sequence, extended(scan));
    return true;
}

std::string key_table_lookup(const std::string& sequence) {
    ensure_table();
    auto at = lower_entry(sequence);
    if (at != key_table.entries.end() && at->sequence == sequence) return at->dos;
    return "";
}

// Binary search over the sorted table.
key_table_fit key_table_match(const std::string& held, std::string* dos) {
    ensure_table();
    auto at = lower_entry(held);
    bool exact = at != key_table.entries.end() && at->sequence == held;
    if (exact) {
        *dos = at->dos;
        ++at;
    }
    bool longer = at != key_table.entries.end() && at->sequence.compare(0, held.size(), held) == 0;
    if (exact) return longer ? entry_and_starts_longer : whole_entry;
    return longer ? starts_longer : fits_nothing;
}
