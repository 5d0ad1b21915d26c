// The column commands that the randomised key-script test draws: the column
// command (F3, ESC c, Alt-c, with a count at times) with line motions, then
// either a first-phase letter or the column phase with its motions and any
// menu letter, ENTER or a key that rings; Read and SaveAs answer the
// file-name prompt with one of a few column files or a FIFO (and any overwrite
// question, which otherwise types its answer as text).  Each unit is a
// whole command: nothing it leaves behind stops a later key in a prompt.
#include "edit/random_commands.h"

namespace {

const char* const column_keys[] = {"<F3>", "<F3>", "<esc>c", "<a-c>"};
const char* const line_motions[] = {"<up>",   "<down>",  "<down>", "<down>", "<pgdn>",  "<pgup>",
                                    "<esc>~", "<esc>\\", "<c-e>",  "<a-up>", "<a-down>"};
const char* const column_motions[] = {"<left>",      "<right>",     "<right>", "<right>",
                                      "<home>",      "<end>",       "<c-l>",   "<c-r>",
                                      "<esc><left>", "<esc><right>"};
const char* const first_phase_letters[] = {"i", "p", "P", "r", "s", "x", "e", "<ret>"};
const char* const menu_letters[] = {"i", "k", "K", "d", "c", "C", "p", "r", "s", "x", "e", "<ret>"};

// The answer to Read's or SaveAs' file-name prompt.
std::string file_answer(std::mt19937& random, char letter) {
    if (random_pick(random, 10) == 0) return "<esc>q";  // no name
    if (letter == 'r' && random_pick(random, 6) == 0) return "file.txt<ret>";
    if (letter == 'r' && random_pick(random, 6) == 0) return "missing.txt<ret>";
    if (letter == 'r' && random_pick(random, 6) == 0) return "pipe<ret>";  // a FIFO: refused
    std::string name = "cols" + std::to_string(random_pick(random, 3)) + ".txt<ret>";
    if (letter == 's') name += random_pick(random, 2) == 0 ? "y" : "n";
    return name;
}

}  // namespace

std::string random_column_command(std::mt19937& random) {
    std::string unit;
    if (random_pick(random, 8) == 0) unit += "<esc>" + std::to_string(2 + random_pick(random, 4));
    unit += random_one_of(random, column_keys);
    for (int n = random_pick(random, 4); n > 0; --n) unit += random_one_of(random, line_motions);
    const char* letter = nullptr;
    if (random_pick(random, 3) == 0) {
        letter = random_one_of(random, first_phase_letters);
    } else {
        unit += random_pick(random, 2) == 0 ? "<left>" : "<right>";
        for (int n = random_pick(random, 12); n > 0; --n)
            unit += random_one_of(random, column_motions);
        if (random_pick(random, 10) == 0) unit += "z";  // rings, the marking goes on
        letter = random_one_of(random, menu_letters);
    }
    unit += letter;
    char lower = static_cast<char>(letter[0] | 0x20);
    if (lower == 'r' || lower == 's') {
        // A cancelled column command after it, so that a later Again (F1,
        // drawn on its own) does not stop in the file-name prompt.
        unit += file_answer(random, lower) + "<F3><ret>";
    } else if (random_pick(random, 6) == 0) {
        unit += "<F1>";
    }
    return unit;
}
