// The terminal events (size changes, pastes, an idle keyboard that has the
// recovery copies written) that the randomised key-script test draws, and
// a count stopped at once by the stop key (Ctrl-C).
#include <cstdio>
#include <string>

#include "edit/random_commands.h"

namespace {

std::string size_unit(int columns, int rows) {
    return "<size " + std::to_string(columns) + "x" + std::to_string(rows) + ">";
}

// A byte of pasted text in key-script notation.
std::string pasted_byte(int b) {
    if (b == '<') return "<lt>";
    if (b >= 32 && b <= 126) return std::string(1, static_cast<char>(b));
    return script_hex_byte(b);
}

// Text as terminals paste it: words, line ends of every kind, indentation,
// TABs, bytes above 127, now and then an escape sequence or a control byte
// (dropped), and lines past the 382-character limit.
std::string random_paste(std::mt19937& random) {
    static const int line_ends[] = {'\r', '\n', '\r', '\r'};
    std::string unit = "<paste>";
    int length =
        random_pick(random, 10) == 0 ? 300 + random_pick(random, 600) : 1 + random_pick(random, 60);
    for (int i = 0; i < length; ++i) {
        int p = random_pick(random, 100);
        if (p < 8)
            unit += pasted_byte(line_ends[random_pick(random, 4)]);
        else if (p < 9)
            unit += "<0x0d><0x0a>";
        else if (p < 12)
            unit += "<tab>";
        else if (p < 15)
            unit += pasted_byte(0x80 + random_pick(random, 0x80));
        else if (p < 16)
            unit += "<esc>[1;5A";
        else if (p < 17)
            unit += pasted_byte(random_pick(random, 32));
        else if (p < 30)
            unit += ' ';
        else
            unit += pasted_byte("abcdefghijklmnopqrstuvwxyz(){};<>"[random_pick(random, 33)]);
    }
    return unit + "</paste>";
}

}  // namespace

std::string random_terminal_event(std::mt19937& random) {
    static const int sizes[][2] = {{80, 25}, {120, 40}, {80, 24}, {100, 30},
                                   {80, 20}, {132, 43}, {81, 24}};
    int p = random_pick(random, 12);
    if (p < 4) return random_paste(random);
    if (p == 10) return "<idle>";
    if (p == 11) {
        static const char* const counted[] = {"<down>", "<right>", "<c-v>", "<c-x>"};
        return "<esc>" + std::to_string(2 + random_pick(random, 30)) +
               counted[random_pick(random, 4)] + "<c-c>";
    }
    const int* size = sizes[random_pick(random, 7)];
    if (p < 5) {
        // Too small for a while: the keys typed meanwhile run once it fits.
        return size_unit(60, 15) + "ab<ret>" + size_unit(size[0], size[1]);
    }
    return size_unit(size[0], size[1]);
}
