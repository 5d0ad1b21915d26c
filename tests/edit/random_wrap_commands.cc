// The wrap commands that the randomised key-script test draws: 'w' with and
// without a count, the line-block Wrap over a marked block, the margins and
// Right Justify of the wrap menu, and a run of typing and deletions with
// Text wrapping on (which discards the undo queue, as it must), typing
// accented and wide characters among ASCII.
#include <string>

#include "edit/random_commands.h"

namespace {

// The options menu's wrap menu with one entry, then out of both menus.
std::string wrap_menu(const std::string& entry) { return "<esc>oW" + entry + "<ret><ret>"; }

std::string margin_entry(std::mt19937& random) {
    static const char* const rights[] = {"8", "20", "40", "72", "80", "81", "3"};
    static const char* const lefts[] = {"-1", "0", "2", "6", "-5", "99"};
    if (random_pick(random, 2) == 0)
        return std::string("R") + rights[random_pick(random, 7)] + "<ret>";
    return std::string("L") + lefts[random_pick(random, 6)] + "<ret>";
}

std::string typing_with_wrap(std::mt19937& random) {
    static const char typing[] = "abcdefghij  klmnop   qrstuvwxyz.,";
    std::string unit = wrap_menu("E");
    for (int n = 5 + random_pick(random, 40); n > 0; --n) {
        int p = random_pick(random, 20);
        if (p == 0)
            unit += "<del>";
        else if (p == 1)
            unit += "<bs>";
        else if (p == 2)
            unit += "<esc>W";
        else if (p == 3)
            unit += "<0xc3><0xa9>";  // é
        else if (p == 4)
            unit += "<0xe6><0x97><0xa5>";  // 日
        else
            unit += typing[random_pick(random, sizeof typing - 1)];
    }
    return unit + wrap_menu("D");
}

}  // namespace

std::string random_wrap_command(std::mt19937& random) {
    int p = random_pick(random, 100);
    if (p < 40) return "<esc>w";
    if (p < 50) return "<esc>" + std::to_string(2 + random_pick(random, 4)) + "w";
    if (p < 65) {
        static const char* const moves[] = {"", "$", "$$$", "^", "^^", "F", "B"};
        return std::string("<esc>b") + moves[random_pick(random, 7)] + "W";
    }
    if (p < 75) return wrap_menu("J");
    if (p < 88) return wrap_menu(margin_entry(random));
    return typing_with_wrap(random);
}
