// The undo command as a user reaches it: ESC u and Ctrl-Z in the running
// program, with counts, Again and the file switches that empty the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/options_record.h"
#include "screen/status_line.h"
#include "support/harness.h"
#include "support/state_check.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

// Feeds key sequences to the running program through the harness and compares the resulting text,
// screen rows and message area. h.run starts from the files named in its first argument, and the
// tests then read the state it leaves behind. SetUp writes the two files again for each test.
class undo_keys : public ::testing::Test {
  protected:
    void SetUp() override {
        h.write_file("a.txt", "alpha\nbeta\ngamma\n");
        h.write_file("b.txt", "other\n");
    }
    std::vector<std::string> text() const { return current_text(); }
    std::string message_area() const {
        return h.text(status_line.message_column, 0, message_width);
    }
    trel_harness h;
};

using lines = std::vector<std::string>;
const lines original = {"alpha", "beta", "gamma"};

TEST_F(undo_keys, esc_u_and_ctrl_z_take_back_typing) {
    // Each undo takes back one typed character, so two of them turn xyz into x.
    h.run({"a.txt"}, "xyz<esc>u<c-z>");
    EXPECT_EQ(text(), (lines{"xalpha", "beta", "gamma"}));
    EXPECT_EQ(h.row_text(2), "xalpha");
    h.run({"a.txt"}, "xyz<esc>u<c-z><c-z>");
    EXPECT_EQ(text(), original);
    EXPECT_EQ(h.row_text(2), "alpha");
    EXPECT_EQ(h.cursor_column(), 0);
}

TEST_F(undo_keys, a_count_larger_than_the_queue_stops_quietly) {
    h.run({"a.txt"}, "<del><del><del><esc>10u");
    EXPECT_EQ(text(), original);
    EXPECT_EQ(undo_action_count(), 0);
    // The message is meant for an undo that finds nothing. Here three of the ten undos did work,
    // so it must not show.
    EXPECT_EQ(message_area().find("No undo actions available"), std::string::npos);
    h.run({"a.txt"}, "<esc>10u");
    EXPECT_EQ(message_area().substr(0, 25), "No undo actions available");
}

TEST_F(undo_keys, counted_line_deletions_come_back_one_per_undo) {
    h.run({"a.txt"}, "<esc>3l");
    EXPECT_EQ(text(), (lines{""}));
    // The last line comes back in place of the empty line left for it.
    h.run({"a.txt"}, "<esc>3l<esc>u<esc>u");
    // Undo runs from the newest deletion back: gamma, then beta, with alpha still missing.
    EXPECT_EQ(text(), (lines{"beta", "gamma"}));
    h.run({"a.txt"}, "<esc>3l<esc>3u");
    EXPECT_EQ(text(), original);
    // The text starts at screen row 2, so row 4 shows original[2].
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(h.row_text(row), original[row - 2]);
}

TEST_F(undo_keys, again_repeats_undo) {
    // ESC u brings back beta, and F1 repeats it for alpha.
    h.run({"a.txt"}, "<esc>2l<esc>u<F1>");
    EXPECT_EQ(text(), original);
}

TEST_F(undo_keys, switching_files_empties_the_queue) {
    h.run({"a.txt", "b.txt"}, "xy<esc>n<esc>n<esc>u");
    EXPECT_EQ(message_area().substr(0, 25), "No undo actions available");
    // The typed xy stays in the text; just the means to undo it is gone.
    EXPECT_EQ(text(), (lines{"xyalpha", "beta", "gamma"}));
}

// Undoing an overwrite past a line's end cuts the line back to its length
// from before; a wrap since has filled it further, and the row shows the
// cut.  (Record a macro of two DelChar, overwrite on the next line, play
// the macro three times, undo it and the overwrite.)
TEST_F(undo_keys, an_undo_that_cuts_a_line_shows_the_cut) {
    options_record options = default_options();
    options.text_wrapping = 1;
    options.auto_indent = 0;
    options.tabstop = 3;
    h.write_options(options);
    h.write_file("w.txt",
                 "      indented words here\n\nb\xb4x ,trrc n l \xc8x fA2Cyr) fzim  n hx  a a "
                 "b;\xc7"
                 "2qff \xf7h w3ry \x9c(\xa1:e;( woum prc cf.x(gaa\n");
    h.run({"w.txt"}, "<esc>mCm1<ret><esc>2D<a-m>S<esc><ins><down>x<esc>3xm1<ret><esc>u<esc>u");
    EXPECT_EQ(check_state(), "");
}

}  // namespace
