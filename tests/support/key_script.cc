// Parsing of key scripts (see key_script.h).
#include "support/key_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/headless.h"

namespace {

// Extended keys: the scan code that follows the 0 byte.
const std::map<std::string, int>& scan_codes() {
    // Built on the first call and shared by later ones. Names are matched exactly, case included,
    // and codes above 127 still fit the single byte name_bytes casts them to: F11 gives 0, then
    // 133.
    static const std::map<std::string, int> table = {
        {"F1", 59},      {"F2", 60},       {"F3", 61},         {"F4", 62},     {"F5", 63},
        {"F6", 64},      {"F7", 65},       {"F8", 66},         {"F9", 67},     {"F10", 68},
        {"F11", 133},    {"F12", 134},     {"up", 72},         {"down", 80},   {"left", 75},
        {"right", 77},   {"home", 71},     {"end", 79},        {"pgup", 73},   {"pgdn", 81},
        {"ins", 82},     {"del", 83},      {"kp5", 76},        {"a-up", 152},  {"a-down", 160},
        {"a-left", 155}, {"a-right", 157}, {"a-home", 151},    {"a-end", 159}, {"a-pgup", 153},
        {"a-pgdn", 161}, {"a-ins", 162},   {"a-del", 163},     {"a-kp/", 164}, {"a-kp*", 55},
        {"a-kp-", 74},   {"a-kp+", 78},    {"a-kpenter", 166},
    };
    return table;
}

// Alt with a character key: the scan code of the key, row by row.
int alt_scan_code(char c) {
    // Each string follows the keys of one keyboard row, so a key's code is the row's first code
    // plus its index: 'd' is at index 2 of the second row, 30 + 2 = 32.
    static const char* const rows[] = {"qwertyuiop[]", "asdfghjkl;'", "zxcvbnm,./"};
    static const int first_codes[] = {16, 30, 44};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Kept apart because its code continues no row: the second row ends at 40 and the third starts
    // at 44.
    if (c == '\\') return 43;
    for (int r = 0; r < 3; r++)
        for (int i = 0; rows[r][i] != '\0'; i++)
            if (rows[r][i] == c) return first_codes[r] + i;
    // Digits and other characters outside the rows end here, and name_bytes turns the -1 into an
    // unknown name.
    return -1;
}

// The bytes of one <name>, or false when the name is unknown.
bool name_bytes(const std::string& name, std::string* out) {
    static const std::map<std::string, int> plain = {
        {"esc", 27}, {"ret", 13}, {"tab", 9}, {"bs", 8}, {"lt", '<'},
    };
    // Bytes are appended to what *out already holds, and a name that fails leaves it untouched.
    if (auto p = plain.find(name); p != plain.end()) {
        out->push_back(static_cast<char>(p->second));
        return true;
    }
    if (auto s = scan_codes().find(name); s != scan_codes().end()) {
        out->push_back('\0');
        out->push_back(static_cast<char>(s->second));
        return true;
    }
    if (name.size() == 3 && name[0] == 'c' && name[1] == '-' && std::islower(name[2])) {
        out->push_back(static_cast<char>(name[2] - 'a' + 1));
        return true;
    }
    // The letter's case does not matter here, unlike for control keys: <a-x> and <a-X> both give
    // 0, 45.
    if (name.size() == 3 && name[0] == 'a' && name[1] == '-') {
        int code = alt_scan_code(name[2]);
        if (code < 0) return false;
        out->push_back('\0');
        out->push_back(static_cast<char>(code));
        return true;
    }
    if (name.size() == 4 && name[0] == '0' && name[1] == 'x' && std::isxdigit(name[2]) &&
        std::isxdigit(name[3])) {
        out->push_back(static_cast<char>(std::strtol(name.c_str() + 2, nullptr, 16)));
        return true;
    }
    return false;
}

}  // namespace

// Each branch leaves i on the last character of what it consumed, since the loop's own i++ steps
// past it. On failure *bytes keeps what was translated before the fault.
bool key_script_parse(const std::string& script, std::string* bytes, std::string* error) {
    bytes->clear();
    for (size_t i = 0; i < script.size(); i++) {
        // <paste>...</paste>: the text between, in the same notation, as one paste.
        if (script.compare(i, 7, "<paste>") == 0) {
            size_t end = script.find("</paste>", i + 7);
            if (end == std::string::npos) {
                *error = "<paste> without </paste> at offset " + std::to_string(i);
                return false;
            }
            // The recursive call clears its output first, so the paste needs a string of its own
            // or the bytes gathered so far would be lost. Offsets in its messages count from the
            // start of the pasted text.
            std::string text;
            if (!key_script_parse(script.substr(i + 7, end - i - 7), &text, error)) return false;
            *bytes += headless_paste_event(text);
            // The end mark is 8 characters long, so this is its '>'.
            i = end + 7;
            continue;
        }
        if (script.compare(i, 6, "<idle>") == 0) {
            *bytes += headless_idle_event();
            i += 5;
            continue;
        }
        // All three conversions and the final '>' must match. A malformed form such as <size 100>
        // falls through to the name lookup and is reported as an unknown key.
        int columns = 0, rows = 0;
        char close_mark = 0;
        if (script.compare(i, 6, "<size ") == 0 &&
            std::sscanf(script.c_str() + i, "<size %dx%d%c", &columns, &rows, &close_mark) == 3 &&
            close_mark == '>') {
            *bytes += headless_size_event(columns, rows);
            i = script.find('>', i);
            continue;
        }
        char c = script[i];
        // Line ends are dropped only between tokens; one inside <...> becomes part of the name and
        // makes it unknown.
        if (c == '\n' || c == '\r') continue;
        if (c != '<') {
            bytes->push_back(c);
            continue;
        }
        size_t close = script.find('>', i + 1);
        if (close == std::string::npos) {
            *error = "unclosed '<' at offset " + std::to_string(i) + " (write <lt> for '<')";
            return false;
        }
        std::string name = script.substr(i + 1, close - i - 1);
        if (!name_bytes(name, bytes)) {
            *error = "unknown key <" + name + "> at offset " + std::to_string(i);
            return false;
        }
        i = close;
    }
    return true;
}

// ADD_FAILURE does not stop the test, so after a bad script the caller goes on with the bytes that
// precede the fault.
std::string key_script(const std::string& script) {
    std::string bytes, error;
    if (!key_script_parse(script, &bytes, &error)) ADD_FAILURE() << "bad key script: " << error;
    return bytes;
}
