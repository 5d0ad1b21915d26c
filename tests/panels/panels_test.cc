// The help, about and status panels and the small view commands, run as a
// user reaches them: ESC and Alt keys in the running program on screens of
// several sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "app/help_text.h"
#include "input/keyboard.h"
#include "macros/macro.h"
#include "panels/panels.h"
#include "platform/headless.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "support/harness.h"
#include "support/key_script.h"
#include "support/screen_text.h"
#include "support/utf8_texts.h"
#include "text/list.h"

namespace {

// As wide as the default screen; tests on wider screens build their own row of dashes.
const std::string rule(80, '-');
constexpr char footer[] = "ENTER (return to editing)";
constexpr char more[] = "more... press ENTER to view";

// Cuts blanks at the end only. A string of nothing but blanks has no position to find and gives
// "".
std::string trimmed(const std::string& s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

std::string numbered_lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// SetUp writes a two-line a.txt, which a test may overwrite before its run. Each test has a
// harness of its own, while keyboard, terminal and status_line are globals that the tests read
// after a run.
class panels : public ::testing::Test {
  protected:
    void SetUp() override { h.write_file("a.txt", "first line\nsecond line\n"); }
    std::string message_area() const {
        return trimmed(h.text(status_line.message_column, 0, message_width));
    }
    // Whether the editing screen of a.txt is back.
    void expect_editing_screen() const {
        // Only the start of the top row is compared, since the same row also holds status fields
        // such as the mode.
        EXPECT_EQ(h.row_text(0).substr(0, 5), "a.txt");
        EXPECT_EQ(h.row_text(1), rule);
        EXPECT_EQ(h.row_text(2), "first line");
        EXPECT_EQ(h.row_text(3), "second line");
        EXPECT_EQ(h.row_text(h.rows() - 1), "");
        // Zero shows that the program read the script to its end.
        EXPECT_EQ(h.keys_left(), 0);
    }
    trel_harness h;
};

// --- Help ---------------------------------------------------------------

const char* const* const help_lines = help_text_lines();

TEST(help_lines, keep_their_blanks_and_width) {
    EXPECT_EQ(std::strlen(help_lines[1]), 79u);
    EXPECT_EQ(std::string(help_lines[1]).substr(77), "  ");
    // These lines hold one blank and are not empty strings. The indexes are fixed, so a line added
    // to or removed from the text above them shows here.
    for (int blank : {2, 5, 9, 15, 23, 26, 30}) EXPECT_STREQ(help_lines[blank], " ") << blank;
    EXPECT_EQ(help_lines[25][4], '\\');
    for (const char* line : std::span(help_lines, help_line_count))
        EXPECT_LE(std::strlen(line), 79u) << line;
}

// One screen height and the help lines that fit on it. Two rows go to the title and its rule and
// two to the bottom rule and footer, so 25 rows leave 21. From 36 rows on all 32 lines fit, and 50
// rows still give 32.
struct help_case {
    int rows;
    int first_page;  // lines on the first page
};

// Uses WithParamInterface rather than TestWithParam, because panels already derives from
// ::testing::Test and a second copy of that base would not work.
class help_pages : public panels, public ::testing::WithParamInterface<help_case> {};

TEST_P(help_pages, split_by_the_screen_height) {
    const help_case c = GetParam();
    const int rows = c.rows;
    const bool two_pages = c.first_page < help_line_count;
    EXPECT_EQ(help_first_page_lines(rows), c.first_page);

    h.run({"a.txt"}, "<esc>h", 80, rows);
    EXPECT_EQ(h.row_text(0), std::string(22, ' ') + "DOS Trel-386 v3.5g - Trel Help Panel");
    EXPECT_EQ(h.row_text(1), rule);
    EXPECT_EQ(h.row_text(2), help_lines[0]);
    EXPECT_EQ(h.row_text(1 + c.first_page), trimmed(help_lines[c.first_page - 1]));
    // Checks for a blank row only where there is room for one. On 25 rows the text ends on row 22,
    // right above the rule on row 23; on 50 rows it ends on row 33, and row 34 must be empty.
    if (2 + c.first_page < rows - 2) {
        EXPECT_EQ(h.row_text(2 + c.first_page), "");
    }
    EXPECT_EQ(h.row_text(rows - 2), rule);
    EXPECT_EQ(h.row_text(rows - 1), two_pages ? more : footer);
    EXPECT_EQ(h.cursor_column(), 0);
    EXPECT_EQ(h.cursor_row(), 0);

    if (two_pages) {
        h.run({"a.txt"}, "<esc>h<ret>", 80, rows);
        EXPECT_EQ(h.row_text(2), trimmed(help_lines[c.first_page]));
        // On 25 rows the second page has 32 - 21 = 11 lines and ends on row 12. On 20 rows it has
        // 16 and ends on row 17, right above the rule.
        int last_row = 2 + help_line_count - c.first_page - 1;
        EXPECT_EQ(h.row_text(last_row), help_lines[help_line_count - 1]);
        if (last_row + 1 < rows - 2) {
            EXPECT_EQ(h.row_text(last_row + 1), "");
        }
        EXPECT_EQ(h.row_text(rows - 2), rule);
        EXPECT_EQ(h.row_text(rows - 1), footer);
        EXPECT_EQ(h.cursor_row(), 0);
    }

    // One Enter for each page. An Enter too many would reach the text and split its first line,
    // which the check of the editing screen would show.
    h.run({"a.txt"}, two_pages ? "<esc>h<ret><ret>" : "<esc>h<ret>", 80, rows);
    expect_editing_screen();
    EXPECT_EQ(h.text(status_line.mode_column, 0, 9), "      INS");
}

INSTANTIATE_TEST_SUITE_P(heights, help_pages,
                         ::testing::Values(help_case{20, 16}, help_case{25, 21}, help_case{35, 31},
                                           help_case{36, 32}, help_case{50, 32}),
                         [](const auto& test) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and the names must differ: 20_rows, 25_rows and so
                             // on.
                             return std::to_string(test.param.rows) + "_rows";
                         });

TEST_F(panels, help_keys_other_than_enter_ring_the_bell) {
    h.run({"a.txt"}, "<esc>h");
    int bells = keyboard.bell_count;
    h.run({"a.txt"}, "<esc>hq <del><ret>x");
    // The four are q, the blank, Delete and x. The Enter among them turns the page without a bell,
    // so x is refused on the second page.
    EXPECT_EQ(keyboard.bell_count, bells + 4);
    EXPECT_EQ(h.row_text(24), footer);  // on the second page, still waiting
    // The first page of a 25-row screen ends with index 20.
    EXPECT_EQ(h.row_text(2), trimmed(help_lines[21]));
}

TEST_F(panels, help_on_alt_h_and_from_a_wide_screen) {
    h.run({"a.txt"}, "<a-h>", 100, 25);
    EXPECT_EQ(h.row_text(0), std::string(32, ' ') + "DOS Trel-386 v3.5g - Trel Help Panel");
    // The text is centred as a block of 80 columns: (100 - 80) / 2 = 10 blanks at the left, while
    // the rule spans the full width.
    EXPECT_EQ(h.row(2).substr(0, 10), std::string(10, ' '));
    EXPECT_EQ(h.row_text(2).substr(10), help_lines[0]);
    EXPECT_EQ(h.row_text(23), std::string(100, '-'));
}

TEST_F(panels, help_keeps_uncommitted_typing_and_the_mode) {
    h.run({"a.txt"}, "<ins>xy<esc>h<ret><ret>");
    // <ins> switches to overwriting, so x and y have replaced the "fi" of "first line" before the
    // panel opens.
    EXPECT_EQ(h.row_text(2), "xyrst line");
    EXPECT_EQ(h.text(status_line.mode_column, 0, 9), "      OVR");
    EXPECT_EQ(h.cursor_column(), 2);
    EXPECT_EQ(h.cursor_row(), 2);
}

TEST_F(panels, help_returns_to_a_scrolled_view) {
    h.write_file("long.txt", std::string(150, 'a') + "Z\n");
    h.run({"long.txt"}, "<end><esc>h<ret><ret>");
    // The view keeps its left column: the end of the line stays in sight.
    EXPECT_GT(terminal.view_left, 0);
    // The Z has index 150 in its line, and its screen column is that index less the left column of
    // the view.
    EXPECT_EQ(h.text(150 - terminal.view_left, 2, 1), "Z");
    EXPECT_EQ(h.text(status_line.mode_column, 0, 2), "<-");
}

// --- About ---------------------------------------------------------------

TEST(about_lines, are_all_73_wide) {
    for (const char* line : about_lines) EXPECT_EQ(std::strlen(line), 73u) << line;
}

TEST_F(panels, about_panel_is_centred_and_closes_on_enter) {
    // Both widths round a half down: at 80 the text starts at (80 - 73) / 2 = 3, and at 101 the
    // title starts at (101 - 38) / 2 = 31.
    for (int columns : {80, 101}) {
        SCOPED_TRACE(columns);
        h.run({"a.txt"}, "<esc>A", columns, 25);
        std::string title = "DOS Trel-386 v3.5g - About Trel (2005)";
        EXPECT_EQ(h.row_text(0), std::string((columns - 38) / 2, ' ') + title);
        int column = (columns - 73) / 2;
        for (int i = 0; i < about_line_count; ++i)
            EXPECT_EQ(h.text(column, 2 + i, 73), about_lines[i]) << i;
        EXPECT_EQ(h.row(2).substr(0, static_cast<size_t>(column)), std::string(column, ' '));
        // Rows 19 to 22 lie between the end of the text and the rule on row 23.
        for (int r = 19; r < 23; ++r) EXPECT_EQ(h.row_text(r), "") << r;
        EXPECT_EQ(h.row_text(23), std::string(columns, '-'));
        EXPECT_EQ(h.row_text(24), footer);
        EXPECT_EQ(h.cursor_row(), 0);
    }
    // The z must neither close the panel nor reach the text; either way the Enter or the z would
    // change the lines compared next.
    h.run({"a.txt"}, "<esc>Az<ret>");
    expect_editing_screen();
}

// --- Status --------------------------------------------------------------

std::string status_row(const trel_harness& h, int row) { return h.row_text(row); }

TEST_F(panels, status_counts_an_empty_line_by_its_format) {
    struct {
        const char* content;
        const char* format;
        const char* size;
    } cases[] = {
        {"\r\n", "File format:     DOS/Win", "Size:            2 Chars, 1 Lines"},
        {"\n", "File format:     Linux", "Size:            1 Chars, 1 Lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        h.write_file("e.txt", c.content);
        h.run({"e.txt"}, "<esc>s");
        EXPECT_EQ(status_row(h, 4), c.size);
        EXPECT_EQ(status_row(h, 5), c.format);
    }
}

TEST_F(panels, status_counts_tabs_and_long_lines_as_on_disk) {
    // A TAB read as four blanks is one byte; a line of 1,000 characters
    // read as three records is one line.
    h.write_file("t.txt", "a\tb\n" + std::string(1000, 'x') + "\n");
    h.run({"t.txt"}, "<esc>s");
    // "a", the TAB, "b" and the line end are 4 bytes and the long line with its end 1,001,
    // together 1005.
    EXPECT_EQ(status_row(h, 4), "Size:            1005 Chars, 2 Lines");
}

TEST_F(panels, status_shows_typing_as_merged_undo_records) {
    h.write_file("e.txt", "\n");
    h.run({"e.txt"}, std::string(100, 'x') + "<esc>s");
    EXPECT_EQ(status_row(h, 11), "Undo Actions:    100 Actions in 2 Undo Items");
    // The typed line is committed before it is counted.
    EXPECT_EQ(status_row(h, 4), "Size:            101 Chars, 1 Lines");
    // A line counts its characters, its line end and 10 bytes more, and an undo item counts 52.
    // The sums in the next test are built the same way.
    EXPECT_EQ(status_row(h, 13), "Memory In Use:   215 Bytes");  // 100+1+10 + 2*52
}

TEST_F(panels, status_counts_the_single_line_buffer_and_every_open_file) {
    h.write_file("a.txt", "abc\nde\n");
    h.write_file("b.txt", "other\n");
    h.run({"a.txt", "b.txt"}, "<esc>s");
    // The size is that of the current file alone, while the memory figure below also takes in
    // b.txt.
    EXPECT_EQ(status_row(h, 4), "Size:            7 Chars, 2 Lines");
    EXPECT_EQ(status_row(h, 13), "Memory In Use:   43 Bytes");  // (4+10)+(3+10) + (6+10)
    EXPECT_EQ(status_row(h, 15), "Files Open:      2");

    // DelLine moves "abc" into the single-line buffer (counted with two line
    // end bytes: its format byte is not 'u') and pushes one undo record.
    h.run({"a.txt", "b.txt"}, "<esc>l<esc>s");
    EXPECT_EQ(status_row(h, 4), "Size:            3 Chars, 1 Lines");
    EXPECT_EQ(status_row(h, 8), "Single Line Buf: 5 Chars, 1 Lines");
    EXPECT_EQ(status_row(h, 11), "Undo Actions:    1 Actions in 1 Undo Items");
    EXPECT_EQ(status_row(h, 13), "Memory In Use:   96 Bytes");  // 13 + 16 + 15 + 52

    // Typing that is not yet committed counts in the file it belongs to.
    h.run({"a.txt", "b.txt"}, "xy<esc>s");
    // "xyabc" with its line end and 10 bytes makes 16, and the typing adds one undo item of 52.
    // The single-line buffer has no part in this sum.
    EXPECT_EQ(status_row(h, 13), "Memory In Use:   97 Bytes");  // 16 + 13 + 16 + 52
}

TEST_F(panels, status_shortens_a_long_name_from_the_left) {
    std::string name = std::string(60, 'n') + "-tail.txt";  // 69 characters
    h.run({name}, "<esc>s");
    // The label takes 17 columns, the dots 3 and the last 59 characters of the name the rest: 79,
    // one less than the screen width.
    EXPECT_EQ(status_row(h, 3), "Curr Filename:   ..." + name.substr(69 - 59));
    EXPECT_EQ(status_row(h, 3).size(), 79u);
    h.run({name}, "<esc>s", 90, 25);  // 72 columns for the name
    EXPECT_EQ(status_row(h, 3), "Curr Filename:   " + name);
}

TEST_F(panels, status_counts_the_macros_defined) {
    // Kept outside the hook, which may be called again and must add its records and keys just
    // once.
    bool added = false;
    h.set_key_hook([&] {
        if (added) return false;
        added = true;
        // Records of the macro list's own, which the program frees at its end.
        macro_append_new();
        macro_append_new();
        // The keys are queued here and not passed to run, so that both records exist before the
        // panel counts them.
        headless_queue_keys(key_script("<esc>s"));
        return true;
    });
    h.run({"a.txt"});
    EXPECT_EQ(status_row(h, 17), "Macros Defined:  2");
    // The hook holds a reference to the local variable above, and the harness outlives this
    // function, so the hook is taken out before the variable goes.
    h.set_key_hook({});
}

TEST_F(panels, status_closes_on_enter) {
    h.run({"a.txt"}, "<esc>s<ret>");
    expect_editing_screen();
}

// --- The small view commands ----------------------------------------------

TEST_F(panels, select_line_puts_the_current_line_on_the_first_text_row) {
    h.write_file("n.txt", numbered_lines(100));
    for (const char* keys : {"<esc>z", "<a-kp/>"}) {
        SCOPED_TRACE(keys);
        h.run({"n.txt", "-l", "50"}, keys);
        EXPECT_EQ(h.row_text(2), "line 50");
        EXPECT_EQ(h.row_text(24), "line 72");
        EXPECT_EQ(h.cursor_row(), 2);
        EXPECT_EQ(h.cursor_column(), 0);
    }
    // At the end of the file the rows below the last line stay blank.
    h.run({"n.txt", "-l", "99"}, "<esc>z");
    EXPECT_EQ(h.row_text(2), "line 99");
    EXPECT_EQ(h.row_text(3), "line 100");
    EXPECT_EQ(h.row_text(4), "");
}

TEST_F(panels, select_line_shows_uncommitted_typing) {
    h.write_file("n.txt", numbered_lines(100));
    h.run({"n.txt", "-l", "50"}, "ab<esc>z");
    EXPECT_EQ(h.row_text(2), "abline 50");
    EXPECT_EQ(h.cursor_column(), 2);
}

TEST_F(panels, info_counts_the_line_and_shows_the_position) {
    h.write_file("n.txt", numbered_lines(100));
    h.run({"n.txt", "-l", "50"}, "<down><down><right><esc>i");
    EXPECT_EQ(message_area(), "ln:52 col:2  52% (100 lines)");
    h.run({"n.txt", "-l", "50"}, "<down><a-kp*>");
    EXPECT_EQ(message_area(), "ln:51 col:1  51% (100 lines)");
    // Lines added and removed between two Info commands are counted anew.
    h.run({"n.txt", "-l", "50"}, "<esc>i<ret><ret><esc>i");
    EXPECT_EQ(message_area(), "ln:52 col:1  50% (102 lines)");
    h.run({"n.txt", "-l", "50"}, "<esc>i<esc>l<esc>l<up><esc>i");
    EXPECT_EQ(message_area(), "ln:49 col:1  50% (98 lines)");
}

TEST_F(panels, view_screen_repaints_the_whole_screen) {
    h.write_file("n.txt", numbered_lines(100));
    h.run({"n.txt", "-l", "50"}, "<esc>v");
    // Taken after ViewScreen has run on an undamaged screen, as the picture the repaint below has
    // to match in every row.
    std::string clean = h.screen_text();
    EXPECT_EQ(h.row_text(11), "line 50");
    EXPECT_EQ(h.row_text(0).substr(0, 5), "n.txt");

    bool scribbled = false;
    h.set_key_hook([&] {
        if (scribbled) return false;
        scribbled = true;
        // One row of each part: the status line, the rule, the text and the bottom row.
        for (int row : {0, 1, 7, 24})
            term_print(0, row, cursor_stays, "#################### garbage");
        headless_queue_keys(key_script("<esc>v"));
        return true;
    });
    h.run({"n.txt", "-l", "50"});
    h.set_key_hook({});
    EXPECT_EQ(h.screen_text(), clean);
    EXPECT_EQ(h.cursor_row(), 11);
}

// In a UTF-8 terminal ViewScreen and SelectLine draw a UTF-8 name and
// UTF-8 lines again as whole characters, the cursor in its cell.
TEST_F(panels, view_screen_and_select_line_redraw_whole_characters) {
    using namespace utf8_text;
    const std::string name = std::string(cafe) + ".txt";
    const std::vector<std::string> lines = {std::string(cafe) + " " + e_and_mark,
                                            std::string(nihongo) + grinning,
                                            std::string("x") + invalid + "y"};
    h.set_locale("C.UTF-8");
    h.write_file(name, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
    for (const char* keys : {"<down><end><esc>v", "<down><end><esc>z"}) {
        SCOPED_TRACE(keys);
        h.run({name}, keys);
        // Both the name and the row text are UTF-8, so the length here counts bytes, not screen
        // cells.
        EXPECT_EQ(h.row_text(0).substr(0, name.size()), name);
        // <down> makes the second line current. SelectLine moves it to row 2, so its check starts
        // at lines[1]; ViewScreen leaves lines[0] there.
        const int first = std::string(keys).find('z') != std::string::npos ? 1 : 0;
        for (int i = first; i < 3; ++i) EXPECT_EQ(h.row_text(2 + i - first), lines[i]);
        EXPECT_EQ(h.cursor_column(), 8);  // after 日本語 and the emoji
        EXPECT_EQ(h.cursor_row(), 3 - first);
    }
}

TEST_F(panels, view_screen_under_a_menu_keeps_the_menu_line) {
    h.run({"a.txt"});
    // The message is put up after the run has ended, so the test calls view_screen itself; the pop
    // at the end balances this push.
    push_message("File  New  Menu  + : ");
    view_screen();
    EXPECT_EQ(screen_row_trimmed(0), "File  New  Menu  + :");
    EXPECT_EQ(screen_row_trimmed(1), rule);
    EXPECT_EQ(screen_row_trimmed(2), "first line");
    pop_message();
}

}  // namespace
