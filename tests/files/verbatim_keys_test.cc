// Saving after editing through the keyboard, with the default options
// (Input xlate on, Tabstop 4): every TAB whose blanks no command touched is
// written as a TAB, wherever edits before it moved it; blanks a command
// typed over, deleted or split are written as blanks; every other line as
// it was read.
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
    {"a blank overwritten", "<down><ins>x", "x   echo \"a\tb\"\n\t@true\n"},
    {"typing before the TABs", "<down>x", "x\techo \"a\tb\"\n\t@true\n"},
    {"typing after them", "<down><end> V=1", "\techo \"a\tb\" V=1\n\t@true\n"},
    {"typing between them", "<down><right><right><right><right>@", "\t@echo \"a\tb\"\n\t@true\n"},
    {"typing inside one", "<down><right>x", " x   echo \"a\tb\"\n\t@true\n"},
    {"typing rubbed out again", "<down>xy<bs><bs>", "\techo \"a\tb\"\n\t@true\n"},
    {"delete", "<down><del>", "   echo \"a\tb\"\n\t@true\n"},
    {"rubout", "<down><right><bs>", "   echo \"a\tb\"\n\t@true\n"},
    {"delete word", "<down><esc>W", " \"a\tb\"\n\t@true\n"},
    {"delete to the end", "<down><right><right><right><right><F10>", "\t\n\t@true\n"},
    {"delete left", "<down><right><right><esc>d", "  echo \"a\tb\"\n\t@true\n"},
    // An undo that gives the text back gives its TABs back.
    {"typing undone", "<down><right>x<esc>u", "\techo \"a\tb\"\n\t@true\n"},
    {"typing undone after leaving", "<down><right>x<up><esc>u", "\techo \"a\tb\"\n\t@true\n"},
    {"delete undone", "<down><del><esc>u", "\techo \"a\tb\"\n\t@true\n"},
    {"delete to the end undone", "<down><right><F10><esc>u", "\techo \"a\tb\"\n\t@true\n"},
    {"delete left undone", "<down><right><right><esc>d<esc>u", "\techo \"a\tb\"\n\t@true\n"},
    {"delete word undone", "<down><esc>W<esc>u", "\techo \"a\tb\"\n\t@true\n"},
    {"overwriting undone", "<down><ins>xy<esc>u<esc>u", "\techo \"a\tb\"\n\t@true\n"},
    // Whole lines taken back keep their bytes.
    {"line deleted and undone", "<down><F9><esc>u", "\techo \"a\tb\"\n\t@true\n"},
    {"split at its end", "<down><end><ret>", "\techo \"a\tb\"\n\n\t@true\n"},
    // The new line's indent is typed: blanks.
    {"split inside a TAB", "<down><right><right><ret>", "  \n      echo \"a\tb\"\n\t@true\n"},
    {"split and joined again", "<down><right><right><right><right><ret><esc>u",
     "\techo \"a\tb\"\n\t@true\n"},
    {"joined with the next", "<down><end><del>", "\techo \"a\tb\"\t@true\n"},
    {"joined and split again", "<down><end><del><esc>u", "\techo \"a\tb\"\n\t@true\n"},
};

TEST(verbatim_keys, every_tab_no_command_touched_is_written_as_a_tab) {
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

TEST(verbatim_keys, a_long_line_stays_one_line_when_one_of_its_parts_changes) {
    std::string long_line;
    for (int i = 0; i < 1000; ++i) long_line += static_cast<char>('a' + i % 26);
    trel_harness h;
    h.write_file("data.json", "{\n" + long_line + "\n}\n");
    h.run({"data.json"}, "<end>x<F11>");
    EXPECT_EQ(h.read_file("data.json"), "{x\n" + long_line + "\n}\n");
    // The second part of the long line changed: only its character goes.
    h.run({"data.json"}, "<down><down><del><F11>");
    EXPECT_EQ(h.read_file("data.json"),
              "{x\n" + long_line.substr(0, 382) + long_line.substr(383) + "\n}\n");
}

}  // namespace
