// The commands of the blocks, search, macros, wrap and terminal subsystems
// that the randomised key-script test draws, one generator for each, each in
// its own file.  A generator returns one unit in key-script notation (the
// command with the answers to its menus and prompts), or "" for none.
#pragma once
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>

// A number from 0 to n - 1.
inline int random_pick(std::mt19937& random, int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
}
// A byte in key-script notation: <0xNN>.
inline std::string script_hex_byte(int b) {
    char s[8];
    std::snprintf(s, sizeof s, "<0x%02x>", b & 0xff);
    return s;
}
// One of the choices.
template <std::size_t n>
const char* random_one_of(std::mt19937& random, const char* const (&choices)[n]) {
    return choices[random_pick(random, static_cast<int>(n))];
}

// Macro files that every run finds in its directory: each macro's keys end
// by opening a menu, a prompt or a question, which the unit then answers.
struct opening_macro {
    const char* file;
    const char* name;
    const char* keys;   // the macro's keys as bytes
    const char* close;  // the keys that answer what they opened, in key-script notation
};
extern const opening_macro opening_macros[];
extern const int opening_macro_count;

std::string random_line_block_command(std::mt19937& random);
std::string random_find_command(std::mt19937& random);
std::string random_macro_command(std::mt19937& random);
std::string random_wrap_command(std::mt19937& random);
std::string random_column_command(std::mt19937& random);
std::string random_terminal_event(std::mt19937& random);
