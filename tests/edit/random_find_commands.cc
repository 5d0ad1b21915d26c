// The find commands that the randomised key-script test draws: Find and
// Replace by their keys, with counts and "*", patterns with and without
// anchors, replacements that are empty, hold the pattern or make lines too
// long, confirmed runs (every answer list ends with Q, so a unit never
// leaves a question open, but for Again after one, which asks again), the
// offered texts kept or cleared with F10, Again, and the match menu
// changing the anchors and Match case.  Patterns and replacements hold
// UTF-8 characters too (é, É, 日, a combining mark, an emoji, an invalid
// byte), typed as the bytes a UTF-8 terminal sends.
#include "edit/random_commands.h"

#include <iterator>

namespace {

const char* const patterns[] = {
    "a",
    "e",
    " ",
    "  ",
    "ab",
    "th",
    "the",
    "x",
    "^",
    "$",
    "^ ",
    "e$",
    "^a",
    " $",
    "(",
    ";",
    "A",
    "0",
    "caf",
    "na",
    "zz",
    "q",
    "in",
    "i",
    "^$",
    ".",
    "s ",
    "^in",
    // é, É, 日, e with a combining acute, the mark alone, the emoji, 0xFE
    "<0xc3><0xa9>",
    "<0xc3><0x89>",
    "caf<0xc3><0xa9>",
    "<0xe6><0x97><0xa5>",
    "e<0xcc><0x81>",
    "<0xcc><0x81>",
    "<0xf0><0x9f><0x98><0x80>",
    "<0xfe>",
    "<0xa9>",
    "<0xc3><0xa9>$",
};

const char* const replacements[] = {
    "",
    "-",
    "> ",
    ";",
    "ab",
    "xyz",
    "e",
    "ee",
    "a a",
    " ",
    "THE",
    "^",
    "$",
    "a long replacement text that makes long lines longer than they may be",
    "e",
    "<0xc3><0xa9>",
    "<0xe6><0x97><0xa5><0xe6><0x9c><0xac>",
    "<0xcc><0x81>",
};

std::string count(std::mt19937& random) {
    switch (random_pick(random, 6)) {
    case 0: return "<esc>*";
    case 1: return "<esc>" + std::to_string(2 + random_pick(random, 6));
    default: return "<esc>";
    }
}

// The pattern prompt's answer: a new pattern (after F10 or not), or ENTER
// on the offered one.
std::string pattern_answer(std::mt19937& random) {
    if (random_pick(random, 6) == 0) return "<ret>";
    std::string clear = random_pick(random, 2) == 0 ? "<F10>" : "";
    return clear + patterns[random_pick(random, std::size(patterns))] + "<ret>";
}

// The replacement answer, sometimes asking for confirmation, with the
// answers to the questions that follow.
std::string replacement_answer(std::mt19937& random) {
    if (random_pick(random, 8) == 0) return "<ret>";
    std::string text =
        std::string("<F10>") + replacements[random_pick(random, std::size(replacements))];
    if (random_pick(random, 5) != 0) return text + "<ret>";
    std::string answers;
    for (int n = random_pick(random, 5); n > 0; --n) answers += "yYnx"[random_pick(random, 4)];
    return text + " v<ret>" + answers + "q";
}

}  // namespace

std::string random_find_command(std::mt19937& random) {
    int p = random_pick(random, 100);
    if (p < 30) {
        const char* key = random_pick(random, 2) == 0 ? "<F5>" : "f";
        std::string prefix = count(random);
        if (prefix == "<esc>" && key[0] == '<') prefix = "";
        return prefix + key + pattern_answer(random);
    }
    if (p < 70) {
        std::string prefix = count(random);
        std::string answer = pattern_answer(random);
        return prefix + "r" + answer + replacement_answer(random);
    }
    if (p < 75) return "<F6>" + pattern_answer(random) + replacement_answer(random);
    if (p < 95) return random_pick(random, 2) == 0 ? "<F1>" : "<esc>a";
    // The match menu: the next searches use other anchor characters.
    static const char* const anchors[] = {"S#<ret>", "E%<ret>", "S^<ret>", "E$<ret>", "C", "Q"};
    return std::string("<esc>om") + anchors[random_pick(random, std::size(anchors))] + "<ret><ret>";
}
