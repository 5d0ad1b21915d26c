// Saving after editing through the keyboard, with the default options
// (Input xlate on, Tabstop 4): the line that a command changed is written
// with its TABs expanded, as it stands; every other line as it was read.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace {

// Line 2 is a recipe line with TABs; the lines around it have TABs too.
const std::string makefile = "all:\ttrel\n\techo \"a\tb\"\n\t@true\n";
const std::string first_line = "all:\ttrel\n";

struct key_case {
    const char* what;
    const char* keys;   // from the first line, column 0; F11 follows
    const char* lines;  // lines 2 on, as written
};

const key_case cases[] = {
    {"untouched", "", "\techo \"a\tb\"\n\t@true\n"},
    {"visited and left", "<down><end><right><up><down><left>", "\techo \"a\tb\"\n\t@true\n"},
    // Overwriting a blank with a blank leaves the text as it was.
    {"a blank overwritten by a blank", "<down><ins> ", "\techo \"a\tb\"\n\t@true\n"},
    {"typing", "<down>x", "x    echo \"a b\"\n\t@true\n"},
    {"typing rubbed out again", "<down>xy<bs><bs>", "    echo \"a b\"\n\t@true\n"},
    {"delete", "<down><del>", "   echo \"a b\"\n\t@true\n"},
    {"rubout", "<down><right><bs>", "   echo \"a b\"\n\t@true\n"},
    {"delete word", "<down><esc>W", " \"a b\"\n\t@true\n"},
    {"delete to the end", "<down><right><right><right><right><F10>", "    \n\t@true\n"},
    {"delete left", "<down><right><right><esc>d", "  echo \"a b\"\n\t@true\n"},
    // An undo that gives the text as read back still counts as a change.
    {"typing undone", "<down>x<esc>u", "    echo \"a b\"\n\t@true\n"},
    {"typing undone after leaving", "<down>x<up><esc>u", "    echo \"a b\"\n\t@true\n"},
    // Whole lines taken back keep their bytes.
    {"line deleted and undone", "<down><F9><esc>u", "\techo \"a\tb\"\n\t@true\n"},
    {"split at its end", "<down><end><ret>", "\techo \"a\tb\"\n\n\t@true\n"},
    {"joined with the next", "<down><end><del>", "    echo \"a b\"    @true\n"},
};

TEST(verbatim_keys, only_the_changed_line_is_written_as_it_stands) {
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("Makefile", makefile);
        h.run({"Makefile"}, std::string(c.keys) + "<F11>");
        EXPECT_EQ(h.read_file("Makefile"), first_line + c.lines);
    }
}

TEST(verbatim_keys, cut_and_pasted_lines_and_saved_blocks_keep_their_bytes) {
    trel_harness h;
    h.write_file("Makefile", makefile);
    h.run({"Makefile"}, "<down><c-x><up><c-v><F11>");
    EXPECT_EQ(h.read_file("Makefile"), "\techo \"a\tb\"\nall:\ttrel\n\t@true\n");
    h.run({"Makefile"}, "<F2><down>Sblock.txt<ret>");
    EXPECT_EQ(h.read_file("block.txt"), "\techo \"a\tb\"\nall:\ttrel\n");
}

TEST(verbatim_keys, a_line_deleted_elsewhere_leaves_the_others_as_read) {
    trel_harness h;
    h.write_file("t.tsv", "a\tb\r\nc\td\r\ne\tf\r\n");
    h.run({"t.tsv"}, "<down><F9><F11>");
    EXPECT_EQ(h.read_file("t.tsv"), "a\tb\r\ne\tf\r\n");
}

TEST(verbatim_keys, a_long_line_stays_one_line_until_one_of_its_parts_changes) {
    std::string long_line;
    for (int i = 0; i < 1000; ++i) long_line += static_cast<char>('a' + i % 26);
    trel_harness h;
    h.write_file("data.json", "{\n" + long_line + "\n}\n");
    h.run({"data.json"}, "<end>x<F11>");
    EXPECT_EQ(h.read_file("data.json"), "{x\n" + long_line + "\n}\n");
    // The second part of the long line changed: the line is written split.
    h.run({"data.json"}, "<down><down><del><F11>");
    EXPECT_EQ(h.read_file("data.json"), "{x\n" + long_line.substr(0, 382) + "\n" +
                                            long_line.substr(383, 381) + "\n" +
                                            long_line.substr(764) + "\n}\n");
}

}  // namespace
