// The options in the running program: the menu reached by ESC o, the file
// saved there read back by the next start, and an options file with values
// the program cannot use.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "screen/options_record.h"
#include "screen/terminal.h"
#include "support/harness.h"
#include "text/lines.h"

namespace {

// Opens the file in binary, so the size and bytes compared are those on disk. A file that cannot
// be opened gives an empty string, which the size check in the caller reports.
std::string read_home_file(const trel_harness& h, const std::string& name) {
    std::ifstream in(h.home_dir() + "/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(options_program, a_saved_options_file_is_read_by_the_next_start) {
    trel_harness h;
    h.run({}, "<esc>ott8<ret><ret>wr60<ret><ret>cfyellow<ret>bblack<ret>a<ret>s<ret>");
    std::string saved = read_home_file(h, "trel386.opt");
    // ASSERT rather than EXPECT, because the second start below proves nothing without a whole
    // record on disk.
    ASSERT_EQ(saved.size(), 52u);
    EXPECT_EQ(saved.substr(0, 3), "35g");

    // The same harness keeps its home directory, so this start, given no keys, finds the file
    // saved above.
    h.run({});
    EXPECT_EQ(options.tabstop, 8);
    EXPECT_EQ(options.right_margin, 60);
    EXPECT_EQ(options.foreground, colour_yellow);
    EXPECT_EQ(options.background, colour_black);
    EXPECT_EQ(h.attribute(10, 10), colour_black * 16 + colour_yellow);
}

TEST(options_program, unusable_values_in_the_file_give_the_defaults_at_start) {
    trel_harness h;
    options_record r = default_options();
    r.tabstop = 0;
    // Equal colours are unusable as a pair, so both are replaced: white on blue, not red with one
    // new partner.
    r.foreground = r.background = colour_red;
    r.right_margin = -7;
    r.auto_indent = 0;  // usable: kept
    h.write_options(r);
    h.run({});
    EXPECT_EQ(options.tabstop, 4);
    EXPECT_EQ(options.foreground, colour_white);
    EXPECT_EQ(options.background, colour_blue);
    // The record leaves this at its default, and -1 is that default; the -7 given for the right
    // margin is replaced by 72.
    EXPECT_EQ(options.left_margin, -1);
    EXPECT_EQ(options.right_margin, 72);
    EXPECT_EQ(options.auto_indent, 0);
    EXPECT_EQ(h.attribute(10, 10), colour_blue * 16 + colour_white);
}

TEST(options_program, leaving_the_menu_returns_to_the_text_entry_mode) {
    trel_harness h;
    h.write_file("a.txt", "one\ntwo\n");
    h.run({"a.txt"}, "<esc>o<ret>");
    EXPECT_EQ(h.row(0).substr(h.columns() - 9), "      INS");
    EXPECT_EQ(h.row_text(2), "one");
}

TEST(options_program, the_file_format_menu_sets_how_the_file_is_written) {
    trel_harness h;
    h.write_file("a.txt", "one\ntwo\n");
    h.run({"a.txt"}, "<esc>ofd<ret><ret>");
    EXPECT_EQ(current_text_state.format, 'd');
    h.run({"a.txt"}, "<esc>ofl<ret><ret>");
    // The menu key is l, but the format it stores is 'u'.
    EXPECT_EQ(current_text_state.format, 'u');
}

}  // namespace
