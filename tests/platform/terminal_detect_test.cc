// Which terminals get 16 colours, background erase, synchronized output and
// the application keypad.
#include "platform/terminal_detect.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs facts about a terminal with the four decisions expected from terminal_detect, and
// one parameterized test runs once per row. The facts are filled in by position, so the order of
// values in a row has to follow the fields of terminal_facts.
struct detect_case {
    const char* name;
    terminal_facts facts;
    bool sixteen, erase, sync, keypad;
};
std::ostream& operator<<(std::ostream& os, const detect_case& c) { return os << c.name; }
class TerminalDetect : public ::testing::TestWithParam<detect_case> {};

TEST_P(TerminalDetect, Decides) {
    const detect_case& c = GetParam();
    terminal_profile p = terminal_detect(c.facts);
    EXPECT_EQ(p.caps.sixteen_colours, c.sixteen);
    EXPECT_EQ(p.caps.erase_background, c.erase);
    EXPECT_EQ(p.caps.synchronized, c.sync);
    EXPECT_EQ(p.keypad_application, c.keypad);
}

// The two screen rows differ in the flag alone: with it set, a count of 8 still gives sixteen
// colours, without it it does not. A plain xterm claiming 8 gets sixteen as well, while linux gets
// them at 16 but not at 8.
const detect_case cases[] = {
    {"xterm_256color", {"xterm-256color", nullptr, false, 256, 1}, true, true, true, true},
    {"plain_xterm_claims_8", {"xterm", nullptr, false, 8, 1}, true, true, true, true},
    {"tmux", {"tmux-256color", nullptr, true, 256, 1}, true, true, true, true},
    {"screen_inside_tmux", {"screen", nullptr, true, 8, 0}, true, false, true, true},
    {"plain_screen", {"screen", nullptr, false, 8, 0}, false, false, true, true},
    {"rxvt_unicode", {"rxvt-unicode-256color", nullptr, false, 256, 1}, true, true, true, true},
    {"linux_console", {"linux", nullptr, false, 8, 1}, false, true, false, false},
    {"linux_16color", {"linux-16color", nullptr, false, 16, 1}, true, true, false, false},
    {"unknown_with_colorterm", {"foo", "truecolor", false, -1, -1}, true, false, true, true},
    {"no_terminfo_xterm", {"xterm-kitty", nullptr, false, -1, -1}, true, true, true, true},
    {"terminfo_16_colours", {"vt340", nullptr, false, 16, 0}, true, false, true, true},
    {"unset_term", {nullptr, nullptr, false, -1, -1}, false, false, true, true},
};
// gtest accepts only letters, digits and underscores in these names and needs them unique within
// the table.
INSTANTIATE_TEST_SUITE_P(Terminals, TerminalDetect, ::testing::ValuesIn(cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
