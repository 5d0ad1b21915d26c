// The macro commands that the randomised key-script test draws: whole
// recordings from Create to Stop (with commands refused while recording),
// executions with counts, by the menu and by Alt-x, deletions, the list and
// menu keys that only ring.  Bodies are short, so that every execution
// stays within its undo group and undo can go back to the start.
//
// Macros read from files end by opening a menu, a prompt or a question,
// which the unit answers once the playback has ended.
//
// Every unit that runs 'x' from the keyboard defines its macro first, so
// that it is found: Again ('x' is repeatable) must never be left asking for
// a name, and no body holds Again, which would replay 'x' inside the macro.
#include <iterator>

#include "edit/random_commands.h"

namespace {

const char* const names[] = {"a", "bc", "m1"};

const char* const typed_keys[] = {"x", "y", " ", "(", "Q"};

// Keys a macro body is made of.  The last four are refused while recording
// and leave none of their keys behind but the ENTER after them, which
// completes them when the Create was refused and nothing records.  The last
// one, ESC x, is drawn only when the Create cannot be refused: run live, it
// would ask for a macro that is not there, and Again would ask again.
const char* const body_keys[] = {
    "x",     "y",       "<ret>",  "<bs>",         "<del>",       "<left>",      "<right>",
    "<up>",  "<down>",  "<home>", "<end>",        "<F10>",       "<F9>",        "<esc>u",
    "<tab>", "<esc>2D", "<esc>W", "<esc>mD<ret>", "<esc>m<ret>", "<a-m>Q<ret>", "<esc>x<ret>",
};

std::string name(std::mt19937& random) { return names[random_pick(random, std::size(names))]; }

// Create, at least one typed key (so the macro is never empty), Stop.
// created: the name was just deleted, so the Create records.
std::string recording(std::mt19937& random, const std::string& macro, bool created = false) {
    std::string s =
        "<esc>mC" + macro + "<ret>" + typed_keys[random_pick(random, std::size(typed_keys))];
    const int drawn = static_cast<int>(std::size(body_keys)) - (created ? 0 : 1);
    for (int n = random_pick(random, 7); n > 0; --n) s += body_keys[random_pick(random, drawn)];
    static const char* const stops[] = {"<esc>mS", "<a-m>S", "<esc>ms"};
    return s + stops[random_pick(random, std::size(stops))];
}

std::string execution(std::mt19937& random, const std::string& macro) {
    switch (random_pick(random, 4)) {
    case 0: return "<esc>x" + macro + "<ret>";
    case 1: return "<a-x>" + macro + "<ret>";
    default: return "<esc>" + std::to_string(2 + random_pick(random, 3)) + "x" + macro + "<ret>";
    }
}

// Read from its file, run from the menu (so that it does not become the
// Again command), what its keys opened answered, then deleted.
std::string opening_execution(std::mt19937& random) {
    const opening_macro& m = opening_macros[random_pick(random, opening_macro_count)];
    return std::string("<esc>mR") + m.file + "<ret><esc>mX" + m.name + "<ret>" + m.close +
           "<esc>mD" + m.name + "<ret>";
}

}  // namespace

const opening_macro opening_macros[] = {
    {"quit.mac", "oq", "\033q", "<ret>"},
    {"find.mac", "of", "\033f", "<ret>"},
    {"jump.mac", "oj", "\033j", "<ret>"},
    {"mark.mac", "ob", "\033b", "<down><ret>"},
    {"with.mac", "or", "\033ra\r", "<F10>b<ret>"},
    // A question at an occurrence; with none, the answer is typed text.
    {"ask.mac", "oa", "\033ra\rb v\r", "q"},
};
const int opening_macro_count = static_cast<int>(std::size(opening_macros));

std::string random_macro_command(std::mt19937& random) {
    std::string macro = name(random);
    // The execution made it the last macro, which is deleted: one of the
    // others takes its place for Again.
    if (random_pick(random, 9) == 0)
        return opening_execution(random) + recording(random, macro) + execution(random, macro);
    switch (random_pick(random, 8)) {
    case 0:
    case 1: return recording(random, macro);
    case 2:
    case 3: return recording(random, macro) + execution(random, macro);
    case 4:  // the menu's eXecute does not become the again command
        return "<esc>mX" + macro + "<ret>";
    case 5:
        return "<esc>mD" + macro + "<ret>" + recording(random, macro, true) +
               execution(random, macro);
    case 6: return random_pick(random, 2) ? "<esc>mL<ret>" : "<esc>mQ<ret>";
    default: return random_pick(random, 2) ? "<esc>mS" : "<esc>mCzz<ret><esc>mS";
    }
}
