// The wrap commands that the randomised key-script test draws: 'w' with and
// without a count, the line-block Wrap over a marked block, the margins and
// Right Justify of the wrap menu, and a run of typing and deletions with
// Text wrapping on (which discards the undo queue, as it must).
#include <string>

#include "edit/random_commands.h"

namespace {

int pick(std::mt19937& random, int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
}

// The options menu's wrap menu with one entry, then out of both menus.
std::string wrap_menu(const std::string& entry) { return "<esc>oW" + entry + "<ret><ret>"; }

std::string margin_entry(std::mt19937& random) {
    static const char* const rights[] = {"8", "20", "40", "72", "80", "81", "3"};
    static const char* const lefts[] = {"-1", "0", "2", "6", "-5", "99"};
    if (pick(random, 2) == 0) return std::string("R") + rights[pick(random, 7)] + "<ret>";
    return std::string("L") + lefts[pick(random, 6)] + "<ret>";
}

std::string typing_with_wrap(std::mt19937& random) {
    static const char typing[] = "abcdefghij  klmnop   qrstuvwxyz.,";
    std::string unit = wrap_menu("E");
    for (int n = 5 + pick(random, 40); n > 0; --n) {
        int p = pick(random, 20);
        if (p == 0)
            unit += "<del>";
        else if (p == 1)
            unit += "<bs>";
        else if (p == 2)
            unit += "<esc>W";
        else
            unit += typing[pick(random, sizeof typing - 1)];
    }
    return unit + wrap_menu("D");
}

}  // namespace

std::string random_wrap_command(std::mt19937& random) {
    int p = pick(random, 100);
    if (p < 40) return "<esc>w";
    if (p < 50) return "<esc>" + std::to_string(2 + pick(random, 4)) + "w";
    if (p < 65) {
        static const char* const moves[] = {"", "$", "$$$", "^", "^^", "F", "B"};
        return std::string("<esc>b") + moves[pick(random, 7)] + "W";
    }
    if (p < 75) return wrap_menu("J");
    if (p < 88) return wrap_menu(margin_entry(random));
    return typing_with_wrap(random);
}
