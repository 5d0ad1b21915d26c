// Find and Replace as a user reaches them: F5, F6, ESC f, ESC r with counts
// and "*", Again, the prompts and their answers, the messages, the cursor
// and the text afterwards, and undo of the replacements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/keyboard.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "search/find.h"
#include "support/harness.h"
#include "support/state_check.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

using lines = std::vector<std::string>;

// Each line, the last included, gets its newline, so {"a", ""} becomes "a\n\n" and an empty vector
// gives an empty file.
std::string joined(const lines& text) {
    std::string s;
    for (const std::string& line : text) s += line + "\n";
    return s;
}

// Fixture that writes a file, plays a key script through the harness, and then reads the program's
// own globals and the screen it left. Those globals describe the latest run only, so a test that
// calls run() several times must check each result before the next call.
class find_keys : public ::testing::Test {
  protected:
    // Runs the keys on file.txt holding the lines.
    void run(const lines& file, const std::string& keys, int columns = 80, int rows = 25) {
        // Written anew for every run, so a table case starts from its own lines whatever the case
        // before it did.
        h.write_file("file.txt", joined(file));
        h.run({"file.txt"}, keys, columns, rows);
    }
    // The text in memory, not file.txt: replacements show here although the keys never save them.
    lines text() const { return current_text(); }
    // The 1-based number of the current line, counted.
    int line_number() const {
        int n = 1;
        // Compares record addresses, not contents, so equal lines are told apart. It relies on
        // current_line being linked in current_text_state.lines.
        for (const line_record* p = current_text_state.lines.first; p != current_line;
             p = next_line(p))
            ++n;
        return n;
    }
    std::string message() const {
        std::string m = h.text(status_line.message_column, 0, message_width);
        // Cuts the padding of the fixed-width field. If the field is all blanks, find_last_not_of
        // gives npos, npos + 1 wraps to 0, and the result is an empty string.
        return m.substr(0, m.find_last_not_of(' ') + 1);
    }
    trel_harness h;
};

const lines words = {"one two", "three two one", "two", "none here"};

struct find_case {
    const char* name;
    lines file;
    const char* keys;
    int line;    // where the cursor ends, 1-based
    int column;  // 0-based
    // An empty string means the message is not checked, not that it must be blank.
    const char* message;
};

TEST_F(find_keys, lands_on_the_right_occurrence) {
    const find_case cases[] = {
        {"next occurrence", words, "<F5>two<ret>", 1, 4, "ESC-h for Help"},
        {"the one under the cursor", words, "<right><right><right><right><F5>two<ret>", 1, 4, ""},
        {"again goes on", words, "<F5>two<ret><F1>", 2, 6, ""},
        {"wraps at the end", words, "<down><down><down><F5>three<ret>", 2, 0, ""},
        {"count 3", words, "<esc>3ftwo<ret>", 3, 0, ""},
        {"count wraps", words, "<down><down><esc>3ftwo<ret>", 2, 6, ""},
        {"only before the cursor", {"xab ab", "z"}, "<end><esc>fab<ret>", 1, 1, ""},
        {"case differs", {"ABC", "abc"}, "<esc>fabc<ret>", 2, 0, ""},
        {"start anchor", {"ab", "xab$", "ab$c"}, "<esc>f^ab$<ret>", 3, 0, ""},
        {"end anchor", {"abc", "bc", "bcx"}, "<right><esc>fbc$<ret>", 1, 1, ""},
        {"anchored pattern longer than the line", {"a", "zab"}, "<esc>fab$<ret>", 2, 1, ""},
        {"star stops at the first match", words, "<esc>*ftwo<ret>", 3, 0,
         "No more occurances: two"},
    };
    for (const find_case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.file, c.keys);
        EXPECT_EQ(line_number(), c.line);
        EXPECT_EQ(view.cursor_column, c.column);
        // The same column once in the view's state and once as the terminal's cursor; they agree
        // because these lines are short enough to need no sideways scrolling.
        EXPECT_EQ(h.cursor_column(), c.column);
        if (*c.message) {
            EXPECT_EQ(message(), c.message);
        }
        EXPECT_EQ(text(), c.file) << "find changes nothing";
    }
}

TEST_F(find_keys, a_missing_text_leaves_the_cursor_and_says_so) {
    struct missing {
        const char* name;
        lines file;
        const char* keys;
        int line, column;
        const char* message;
    } cases[] = {
        {"on the last line", words, "<down><down><down><right><F5>zzz<ret>", 4, 1,
         "Not Found: zzz"},
        {"one-line file", {"abc"}, "<right><esc>5fzzz<ret>", 1, 1, "Not Found: zzz"},
        {"pattern cut to 28",
         {"abc"},
         "<F5>0123456789012345678901234567890123<ret>",
         1,
         0,
         "Not Found: 0123456789012345678901234567"},
        {"no pattern ever entered", {"abc", "def"}, "<down><F5><ret>", 2, 0, "Not Found:"},
        {"no pattern, replace", {"abc", "def"}, "<esc>*r<ret>", 1, 0, "Not Found:"},
        {"no pattern, again", {"abc", "def"}, "<F5><ret><F1>", 1, 0, "No more occurances:"},
        {"again after the last one", {"a x", "b"}, "<F5>x<ret><F1>", 1, 2, "No more occurances: x"},
        {"replace again with nothing left",
         {"a a", "x", "a"},
         "<esc>2ra<ret>b<ret><F1><F1>",
         3,
         0,
         "No more occurances: a"},
        {"replace again after a counted run that wrapped",
         {"a", "a x"},
         "<down><end><esc>2ra<ret>b<ret><F1>",
         2,
         0,
         "No more occurances: a"},
    };
    for (const missing& c : cases) {
        SCOPED_TRACE(c.name);
        int bells = 0;
        run(c.file, c.keys);
        bells = keyboard.bell_count;
        EXPECT_EQ(line_number(), c.line);
        EXPECT_EQ(view.cursor_column, c.column);
        EXPECT_EQ(message(), c.message);
        // A lower bound, because one script can hold more than one failing command: "no pattern,
        // again" has an F5 and an F1 with nothing to look for.
        EXPECT_GE(bells, 1);
        // rfind with position 0 can match only at the start of the row, so this tests that row 0
        // begins with the file name.
        EXPECT_EQ(h.row_text(0).rfind("file.txt", 0), 0u) << "the prompt is gone";
    }
}

// A replace run continued by Again that comes back to an occurrence it
// left in place has not run dry: it ends without a word.
TEST_F(find_keys, replace_again_back_at_a_kept_occurrence_says_nothing) {
    const struct {
        const char* name;
        lines file;
        const char* keys;
        lines result;
    } cases[] = {
        {"the replacement holds the pattern",
         {"xa", "ya"},
         "<F6>a<ret>ab<ret><F1><F1>",
         {"xab", "yab"}},
        {"the first one declined", {"a", "a"}, "<F6>a<ret>b v<ret>n<F1>y<F1>", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.file, c.keys);
        EXPECT_EQ(text(), c.result);
        // The standing help text shows that no message took its place.
        EXPECT_EQ(message(), "ESC-h for Help");
    }
}

TEST_F(find_keys, the_prompt_offers_the_pattern_and_f10_clears_it) {
    // <home> moves the cursor off the match; without it the second search would find "two" under
    // the cursor and column 4 would prove nothing.
    run(words, "<F5>two<ret><home><F5><ret>");
    EXPECT_EQ(view.cursor_column, 4) << "ENTER takes the offered pattern";
    run(words, "<F5>two<ret><home><F5><F10>one<ret>");
    EXPECT_EQ(view.cursor_column, 0);
    EXPECT_EQ(line_number(), 1);
    // "one" stands at column 0, where <home> had already put the cursor, so the stored pattern is
    // compared as well.
    EXPECT_EQ(std::string(find_replace.pattern.text), "one");
    // While reading, the prompt and the offered text stand on row 0.
    h.run({"file.txt"}, "<F5>two<ret><F5>");
    // The script stops without <ret>, which leaves the prompt open to be looked at. "Find (F10 to
    // clear): " is 21 characters long, so column 21 is the first one of the offered text.
    EXPECT_EQ(h.row_text(0), "Find (F10 to clear): two");
    EXPECT_EQ(h.cursor_column(), 21);
    // The field is screen columns - 25 wide: longer input rings the bell.
    h.run({"file.txt"}, "<F5>" + std::string(60, 'q'));
    // On 80 columns the field holds 80 - 25 = 55 characters, so 5 of the 60 typed are dropped.
    EXPECT_EQ(h.row_text(0), "Find (F10 to clear): " + std::string(55, 'q'));
}

struct replace_case {
    const char* name;
    lines file;
    const char* keys;
    lines result;
    // Not checked when empty, as in find_case.
    const char* message;
};

TEST_F(find_keys, replaces) {
    const replace_case cases[] = {
        {"quote every line once",
         {"a", "", "b c"},
         "<esc>*r^<ret>> <ret>",
         {"> a", "> ", "> b c"},
         "3 replacement(s) made"},
        {"append to every line",
         {"a", "", "b"},
         "<esc>*r$<ret>;<ret>",
         {"a;", ";", "b;"},
         "3 replacement(s) made"},
        {"a to ab once",
         {"xa", "yy"},
         "<esc>*ra<ret>ab<ret>",
         {"xab", "yy"},
         "1 replacement(s) made"},
        {"one replacement",
         {"a a", "a"},
         "<F6>a<ret>b<ret>",
         {"b a", "a"},
         "1 replacement(s) made"},
        {"count 2", {"a a", "a"}, "<esc>2ra<ret>b<ret>", {"b b", "a"}, "2 replacement(s) made"},
        {"again goes on", {"a a", "a"}, "<F6>a<ret>b<ret><F1><F1>", {"b b", "b"}, ""},
        {"delete every blank",
         {"a  b ", " "},
         "<esc>*r <ret><F10><ret>",
         {"ab", ""},
         "4 replacement(s) made"},
        {"double every x",
         {"xx", "x"},
         "<esc>*rx<ret>xx<ret>",
         {"xxxx", "xx"},
         "3 replacement(s) made"},
        {"start anchor with empty replacement",
         {"ab", "abab"},
         "<esc>*r^ab<ret><F10><ret>",
         {"", "ab"},
         "2 replacement(s) made"},
        {"end anchor alone, empty replacement",
         {"ab", "c"},
         "<esc>*r$<ret><F10><ret>",
         {"ab", "c"},
         "2 replacement(s) made"},
        {"start anchor alone, empty replacement",
         {"ab", "c"},
         "<esc>*r^<ret><F10><ret>",
         {"ab", "c"},
         "2 replacement(s) made"},
        {"wraps on the starting line",
         {"a.a", "a"},
         "<right><right><esc>*ra<ret>bb<ret>",
         {"bb.bb", "bb"},
         "3 replacement(s) made"},
        {"deletes on the wrap-around",
         {"aXa", "a"},
         "<right><right><esc>*ra<ret><F10><ret>",
         {"X", ""},
         "3 replacement(s) made"},
        {"replacement holding the pattern",
         {"ab ab", "b"},
         "<esc>*rb<ret>bb<ret>",
         {"abb abb", "bb"},
         "3 replacement(s) made"},
    };
    for (const replace_case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.file, c.keys);
        EXPECT_EQ(text(), c.result);
        if (*c.message) {
            EXPECT_EQ(message(), c.message);
        }
        // Text starts at screen row 2, so a screen of 25 rows shows at most 23 lines.
        for (size_t i = 0; i < c.result.size() && i < 23; ++i) {
            std::string row = c.result[i];
            // The screen row is read without trailing blanks, so they are cut from the expected
            // line too; "> " is compared as ">", and a line of blanks as an empty row.
            row.erase(row.find_last_not_of(' ') + 1);
            EXPECT_EQ(h.row_text(2 + static_cast<int>(i)), row) << "row " << 2 + i;
        }
        EXPECT_EQ(h.row_text(0).rfind("file.txt", 0), 0u) << "the prompt is gone";
    }
}

TEST_F(find_keys, star_replaces_more_than_32000_occurrences) {
    // 1100 lines of 30 letters give 33000 matches, more than a signed 16-bit counter can hold.
    lines file(1100, std::string(30, 'x'));
    run(file, "<esc>*rx<ret>y<ret>");
    EXPECT_EQ(text(), lines(1100, std::string(30, 'y')));
    EXPECT_EQ(message(), "33000 replacement(s) made");
}

TEST_F(find_keys, a_replacement_never_makes_a_line_longer_than_382) {
    lines file = {std::string(381, '-') + "a", "a"};
    run(file, "<esc>*ra<ret>bb<ret>");
    EXPECT_EQ(text(), (lines{std::string(381, '-') + "a", "bb"}));
    EXPECT_EQ(message(), "1 replacement(s) made");
    run(file, "<F6>a<ret>bb<ret>");
    EXPECT_EQ(message(), "Can't replace - makes line too long");
    EXPECT_EQ(view.cursor_column, 381) << "the cursor stays on the occurrence";
    EXPECT_EQ(text(), file);
}

TEST_F(find_keys, confirmation_asks_at_every_occurrence) {
    const lines file = {"a a", "a", "a"};
    // The keys run out at the first question, so row 0 still shows it. The " v" after the
    // replacement turns confirmation on and is not part of the stored text.
    run(file, "<esc>*ra<ret>b v<ret>");
    EXPECT_EQ(h.row_text(0), "OK to replace ?");
    EXPECT_TRUE(find_replace.confirm);
    EXPECT_EQ(std::string(find_replace.replacement.text), "b");
    run(file, "<esc>*ra<ret>b v<ret>ynyy");
    EXPECT_EQ(text(), (lines{"b a", "b", "b"}));
    EXPECT_EQ(message(), "3 replacement(s) made");
    // Q ends the run with what was replaced so far.
    run(file, "<esc>*ra<ret>b v<ret>yq");
    EXPECT_EQ(text(), (lines{"b a", "a", "a"}));
    EXPECT_EQ(message(), "1 replacement(s) made");
    EXPECT_EQ(h.row_text(0).rfind("file.txt", 0), 0u);
    // An answer without " v" asks nothing again.
    run(file, "<esc>*ra<ret>b v<ret>q<esc>*r<ret><F10>c<ret>");
    // <ret> takes the offered pattern "a", and F10 clears the old replacement before "c" is typed.
    // No answers follow in the script, yet all four places change.
    EXPECT_EQ(text(), (lines{"c c", "c", "c"}));
}

TEST_F(find_keys, confirmation_shows_an_occurrence_off_the_screen_first) {
    lines file(60, "-");
    file[40] = "a";
    run(file, "<F6>a<ret>b v<ret>");
    EXPECT_EQ(h.row_text(11), "a");
    // While the question waits, the cursor marks the occurrence on row 11 and not the prompt on
    // row 0.
    EXPECT_EQ(h.cursor_row(), 11);
    EXPECT_EQ(h.cursor_column(), 0);
}

TEST_F(find_keys, undo_takes_replacements_back_one_by_one) {
    const lines file = {"abc one", "abc", "x abc"};
    run(file, "<esc>*rabc<ret><F10><ret><esc>u");
    EXPECT_EQ(text(), (lines{" one", "", "x abc"}));
    EXPECT_EQ(h.row_text(4), "x abc");
    run(file, "<esc>*rabc<ret><F10><ret><esc>u<esc>u");
    EXPECT_EQ(text(), (lines{" one", "abc", "x abc"})) << "an emptied line comes back";
    EXPECT_EQ(h.row_text(3), "abc");
    run(file, "<esc>*rabc<ret>zz<ret><esc>3u");
    EXPECT_EQ(text(), file);
    // No step is left over: three replacements are exactly three undo items.
    EXPECT_EQ(undo_item_count(), 0);
}

TEST_F(find_keys, a_view_far_down_is_drawn_once_at_the_end) {
    lines file(200, "-");
    file[150] = "aim";
    run(file, "<F5>aim<ret>");
    EXPECT_EQ(line_number(), 151);
    EXPECT_EQ(h.cursor_row(), 11);
    EXPECT_EQ(h.row_text(11), "aim");
    EXPECT_EQ(h.row_text(2), "-");
    file[199] = "aim";
    run(file, "<esc>*raim<ret>b<ret>");
    EXPECT_EQ(line_number(), 200) << "back on the last replacement";
    EXPECT_EQ(h.row_text(11), "b");
    EXPECT_EQ(h.cursor_row(), 11);
}

TEST_F(find_keys, the_match_menu_changes_the_anchors) {
    run({"ab", "x^ab"},
        "<esc>om"
        "S#<ret><ret><ret><esc>f^ab<ret>");
    EXPECT_EQ(line_number(), 2) << "'^' is an ordinary character now";
    EXPECT_EQ(view.cursor_column, 1);
    run({"ab", "x^ab"},
        "<esc>om"
        "S#<ret><ret><ret><esc>*r#<ret>-<ret>");
    // '#' alone matches the start of each line, so "-" is inserted twice and the '^' in the text
    // is left alone.
    EXPECT_EQ(text(), (lines{"-ab", "-x^ab"}));
}

// Again must start afresh when the lines of the run it would continue are
// gone: freed by a longer commit or by closing their file, or in another
// file.  Under AddressSanitizer a look at a freed record fails the test.
TEST_F(find_keys, again_after_the_matched_lines_left_the_file_starts_afresh) {
    // The second file becomes the current one in the last two cases, whose expected text {"y"} is
    // its single line after Again replaced the "x".
    h.write_file("b.txt", "x\n");
    struct again_case {
        const char* name;
        const char* keys;
        lines result;
    } cases[] = {
        {"line rewritten longer",
         "<F6>x<ret>y<ret>"
         "<esc>>"
         "0123456789012345678901234<down>"
         "<F1>",
         {"y0123456789012345678901234", "y", "-"}},
        {"typed over, no command between",
         "<esc>*rx<ret>y<ret>0123456789012345678901234<F1>",
         {"y", "0123456789012345678901234y", "-"}},
        {"file closed",
         "<F6>x<ret>y<ret><esc>qDy"
         "<F1>",
         {"y"}},
        {"another file", "<F6>x<ret>y<ret><esc>n<F1>", {"y"}},
    };
    for (const again_case& c : cases) {
        SCOPED_TRACE(c.name);
        h.write_file("file.txt", "x\nx\n-\n");
        h.run({"file.txt", "b.txt"}, c.keys);
        EXPECT_EQ(text(), c.result);
    }
}

}  // namespace

namespace {

// A line with a TAB expanded on reading that the search only passed over is
// written as it was read, and so is one whose replacement was taken back.
TEST_F(find_keys, untouched_lines_are_saved_as_read) {
    h.write_file("file.txt", "a\tb\nold x\n\told\n");
    h.run({"file.txt"}, "<esc>2rold<ret>new<ret><esc>u<F11>");
    EXPECT_EQ(h.read_file("file.txt"), "a\tb\nnew x\n\told\n");
    // A replacement after the TAB keeps it.
    h.run({"file.txt"}, "<esc>rold<ret>older<ret><F11>");
    EXPECT_EQ(h.read_file("file.txt"), "a\tb\nnew x\n\tolder\n");
}

}  // namespace
