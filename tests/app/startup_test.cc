// Start-up: the first screen at 80 x 25 and 80 x 24, the command line with
// its start line and options, the files it opens and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_mode.h"
#include "input/keyboard.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "support/harness.h"
#include "text/file_list.h"
#include "text/lines.h"

namespace {

// Line N takes 6 bytes plus its digits, LF included, so n = 30 gives 9 * 7 + 21 * 8 = 231 bytes,
// the count one_file expects in the status line. n = 0 gives an empty string.
std::string numbered_lines(int n) {
    std::string text;
    for (int i = 1; i <= n; i++) text += "line " + std::to_string(i) + "\n";
    return text;
}

// The text is taken by the record's length, not up to a NUL. Call it only after a run that left a
// current line, since the pointer is not checked.
std::string current_line_text() {
    return std::string(current_line->text, static_cast<size_t>(current_line->length));
}

class first_screen_test : public testing::TestWithParam<int> {};

TEST_P(first_screen_test, without_arguments) {
    const int rows = GetParam();
    trel_harness h;
    h.run({}, "", 80, rows);
    ASSERT_FALSE(h.exited());
    // The label is 18 characters; comparing 23 columns also proves that the five after it are
    // blank.
    EXPECT_EQ(h.text(0, 0, 23), "DOS Trel-386 v3.5g     ");
    EXPECT_EQ(h.text(25, 0, 14), "ESC-h for Help");
    EXPECT_EQ(h.text(71, 0, 9), "      INS");
    EXPECT_EQ(h.row(1), std::string(80, '-'));
    for (int r = 2; r < rows; r++) EXPECT_EQ(h.row_text(r), "") << r;
    EXPECT_EQ(h.cursor_column(), 0);
    EXPECT_EQ(h.cursor_row(), 2);
    // The default colours: white on blue, on every row.
    for (int r : {0, 1, rows - 1}) EXPECT_EQ(h.attribute(40, r), 0x17) << r;
    // A start without names still leaves one open file, so the editor has a text to show.
    EXPECT_EQ(open_file_count, 1);
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
    EXPECT_EQ(input_modes.input_mode, mode_insert);
}

// The first key redraws the status line: the product label gives way to the
// file's name.
TEST_P(first_screen_test, first_key_shows_the_name) {
    trel_harness h;
    h.run({}, "<esc><ret>", 80, GetParam());
    EXPECT_EQ(h.row_text(0).substr(0, 12), "Unnamed File");
    EXPECT_EQ(h.text(25, 0, 14), "ESC-h for Help");
    EXPECT_EQ(h.text(71, 0, 9), "      INS");
}

TEST_P(first_screen_test, one_file) {
    const int rows = GetParam();
    trel_harness h;
    h.write_file("notes.txt", numbered_lines(30));
    h.run({"notes.txt"}, "", 80, rows);
    EXPECT_EQ(h.text(0, 0, 23), "DOS Trel-386 v3.5g     ");
    EXPECT_EQ(h.text(25, 0, 26), "231 Chars 30 Lines [Linux]");
    // Until the first key the help hint stands over the flags and the mode.
    EXPECT_EQ(h.text(66, 0, 14), "ESC-h for Help");
    EXPECT_EQ(h.row_text(2), "line 1");
    EXPECT_EQ(h.row_text(rows - 1), "line " + std::to_string(rows - 2));
    EXPECT_EQ(h.cursor_row(), 2);
    EXPECT_EQ(current_line_text(), "line 1");
}

INSTANTIATE_TEST_SUITE_P(rows, first_screen_test, testing::Values(25, 24),
                         [](const testing::TestParamInfo<int>& test) {
                             // googletest allows only letters, digits and underscores in this
                             // suffix, hence "80x25" with a plain x.
                             return "80x" + std::to_string(test.param);
                         });

TEST(startup_test, three_files) {
    trel_harness h;
    // Each file holds its own name as its text, so row 2 tells which of the three is on screen.
    for (const char* name : {"a", "b", "c"}) h.write_file(name, std::string(name) + "\n");
    h.run({"a", "b", "c"});
    EXPECT_EQ(open_file_count, 3);
    EXPECT_EQ(current_file_index, 0);
    EXPECT_EQ(h.text(0, 0, 2), "a ");
    EXPECT_EQ(h.text(25, 0, 15), "3 files opened ");
    EXPECT_EQ(h.text(66, 0, 14), "ESC-h for Help");
    EXPECT_EQ(h.row_text(2), "a");
}

TEST(startup_test, start_line) {
    const struct {
        const char* line;
        int rows;
        const char* current;
        int cursor_row;
    } cases[] = {
        {"40", 25, "line 25", 11}, {"0", 25, "line 1", 2},    {"x", 25, "line 1", 2},
        {"3", 25, "line 3", 4},    {"20", 24, "line 20", 11}, {"20", 30, "line 20", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " at rows " + std::to_string(c.rows));
        trel_harness h;
        h.write_file("f", numbered_lines(25));
        h.run({"f", "-l", c.line}, "", 80, c.rows);
        EXPECT_EQ(current_line_text(), c.current);
        EXPECT_EQ(h.cursor_row(), c.cursor_row);
        // This ties the record to the screen: the row under the cursor must show the same line
        // that is current.
        EXPECT_EQ(h.row_text(c.cursor_row), c.current);
        EXPECT_EQ(h.text(0, 0, 18), "DOS Trel-386 v3.5g");
    }
}

TEST(startup_test, minus_l_ends_the_names) {
    trel_harness h;
    // A file called "5" exists on purpose: were the argument of -l taken as a name too, three
    // files would be open instead of two.
    for (const char* name : {"a", "b", "5"}) h.write_file(name, "x\n");
    h.run({"a", "b", "-l", "5"});
    EXPECT_EQ(open_file_count, 2);
    EXPECT_EQ(h.text(25, 0, 14), "2 files opened");
}

TEST(startup_test, help_option_opens_no_named_file) {
    trel_harness h;
    h.write_file("a", "x\n");
    // ESC ENTER closes the help panel's pages and is harmless afterwards.
    h.run({"-h", "a", "b"}, "<esc><ret><esc><ret><esc><ret>");
    EXPECT_EQ(open_file_count, 1);
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
}

TEST(startup_test, browse_option_queues_escape_q_r) {
    trel_harness h;
    h.run({"-b", "a"});
    // The run gets no keys of its own. Nothing is left of the three preset keys, so the program
    // has read them, and the array still holds them for the checks below; 27 is ESC.
    EXPECT_EQ(keyboard.preset_keys_left, 0);
    EXPECT_EQ(keyboard.preset_keys[0], 27);
    EXPECT_EQ(keyboard.preset_keys[1], 'q');
    EXPECT_EQ(keyboard.preset_keys[2], 'r');
}

TEST(startup_test, missing_file_becomes_a_new_file_of_that_name) {
    trel_harness h;
    h.run({"new.txt"});
    EXPECT_STREQ(status_line.current_file_name, "new.txt");
    EXPECT_EQ(has_name, 1234);
    EXPECT_EQ(h.text(25, 0, 17), "New File: new.txt");
    // Naming a file on the command line only opens an empty text under that name; nothing is
    // created on disk.
    EXPECT_FALSE(h.file_exists("new.txt"));
}

TEST(startup_test, overlong_name_is_replaced) {
    trel_harness h;
    h.run({std::string(300, 'n')});
    EXPECT_STREQ(status_line.current_file_name, "Filename-too-large.txt");
    EXPECT_EQ(h.text(25, 0, 18), "Filename too large");
}

// The names are all different, f0 to f(n - 1), and no such files are written: each one opens as a
// new file.
std::vector<std::string> many_names(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; i++) names.push_back("f" + std::to_string(i));
    return names;
}

// 300 names: the notice waits for a key, then exactly 256 files are open.
TEST(startup_test, too_many_names) {
    trel_harness h;
    h.run(many_names(300));
    EXPECT_EQ(h.row_text(0), "Trel: Too many files - not all will be opened");
    EXPECT_EQ(h.row_text(2), "> Any key to continue");
    // With no key to answer the notice, the run stops there, before the first file is opened.
    EXPECT_EQ(open_file_count, 0);
    // The second run starts the program afresh with the same names; its one key answers the
    // notice, and keys_left() below shows that it was used up.
    h.run(many_names(300), "k");
    EXPECT_EQ(open_file_count, 256);
    EXPECT_EQ(h.keys_left(), 0);
}

// 256 names are all taken, without the notice.
TEST(startup_test, names_up_to_the_limit) {
    trel_harness h;
    h.run(many_names(256));
    EXPECT_EQ(open_file_count, 256);
    EXPECT_EQ(h.text(25, 0, 16), "256 files opened");
}

TEST(startup_test, unreadable_only_file_ends_with_its_status) {
    trel_harness h;
    // The length 5 counts two letters, two control bytes and the LF.
    h.write_file("binary", std::string("ab\x01\x02\n", 5));
    h.run({"binary"}, "<ret>");
    EXPECT_TRUE(h.exited());
    EXPECT_EQ(h.exit_status(), 8);
}

// The sizes lie just outside the limits, one column or row at a time, so a limit moved by one
// makes a case fail.
TEST(startup_test, display_that_cannot_hold_the_screen) {
    const struct {
        int columns, rows;
        const char* text;
    } cases[] = {
        {79, 25, "Trel requires at least 20 rows and 80 columns"},
        {80, 19, "Trel requires at least 20 rows and 80 columns"},
        {video_max_columns + 1, 25, "Trel cannot support screen sizes this large"},
        {80, video_max_rows + 1, "Trel cannot support screen sizes this large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        trel_harness h;
        h.run({"a"}, "", c.columns, c.rows);
        // Without a key the program is still waiting at its message; the same start with one key
        // then ends it with status 0.
        EXPECT_FALSE(h.exited());
        EXPECT_EQ(h.row_text(0), c.text);
        EXPECT_EQ(h.row_text(2), "press any key to exit");
        h.run({"a"}, "k", c.columns, c.rows);
        EXPECT_TRUE(h.exited());
        EXPECT_EQ(h.exit_status(), 0);
        EXPECT_EQ(h.keys_left(), 0);
    }
}

}  // namespace
