// The line-block commands that the randomised key-script test draws: the
// line-block command with marking motions and every menu letter (Read and
// SaveAs with their file-name answers), Paste, CopyLine, CutLine, PasteLine
// and Again, some with a count.
#include "edit/random_commands.h"

namespace {

const char* const marking_motions[] = {
    "<up>",   "<down>",   "<down>", "<down>",      "<pgup>",      "<pgdn>", "F",
    "<a-up>", "<a-down>", "<c-e>",  "<esc><pgup>", "<esc><pgdn>", "<F4>S",  "<F4>E",
};

// A menu letter with the answers its prompts need.  A SaveAs over a file
// that exists is asked about; the y answers it, or is typed when not asked.
// A key that is neither a motion nor a letter rings the bell.  Again after
// Read or SaveAs asks for a name again, which the next units would answer,
// so CopyLine follows them and becomes the Again command instead.
// clang-format off
const char* const menu_letters[] = {
    "C", "c", "A", "K", "D", "P", "W", "f", "X", "<ret>", "y<ret>",
    "Rblock.txt<ret><c-c>", "Rmissing.txt<ret><c-c>", "Rpipe<ret><c-c>", "R<esc>q<c-c>",
    "Sblock.txt<ret>y<c-c>",
    "S<esc>q<c-c>",
};
// clang-format on

const char* const direct_commands[] = {
    "<F7>", "<esc>p", "<c-c>", "<c-x>", "<c-v>", "<esc>C", "<esc>X", "<esc>V", "<F1>", "<esc>a",
};

std::string count(std::mt19937& random) {
    return "<esc>" + std::to_string(2 + random_pick(random, 4));
}

}  // namespace

std::string random_line_block_command(std::mt19937& random) {
    if (random_pick(random, 100) < 40) {
        std::string unit = random_pick(random, 100) < 15 ? count(random) : "";
        unit += random_pick(random, 2) == 0 ? "<F2>" : "<esc>b";
        for (int n = random_pick(random, 4); n > 0; --n)
            unit += random_one_of(random, marking_motions);
        return unit + random_one_of(random, menu_letters);
    }
    std::string unit = random_pick(random, 100) < 20 ? count(random) : "";
    return unit + random_one_of(random, direct_commands);
}
