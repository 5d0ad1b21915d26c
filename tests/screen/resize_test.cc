// Live resize on the headless screen: after each size change the status
// line, the rule, the text rows, PageDown's step and the cursor are right at
// the new size, with whatever was open still open and drawn at that size.
#include <gtest/gtest.h>

#include <string>

#include "edit/edit_globals.h"
#include "platform/headless.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "support/harness.h"
#include "text/lines.h"

namespace {

std::string numbered_lines(int n) {
    std::string text;
    for (int i = 1; i <= n; i++) text += "line " + std::to_string(i) + "\n";
    return text;
}

std::string current_text() { return std::string(current_line->text, current_line->length); }

// The editing screen at columns x rows: row 0's mode text at the end, the
// rule across, the current line on the cursor's row.
void expect_editing_screen(const trel_harness& h, int columns, int rows, const std::string& mode) {
    EXPECT_EQ(h.columns(), columns);
    EXPECT_EQ(h.rows(), rows);
    EXPECT_EQ(h.text(columns - 9, 0, 9), mode);
    EXPECT_EQ(h.row(1), std::string(static_cast<size_t>(columns), '-'));
    EXPECT_EQ(h.row_text(h.cursor_row()).substr(0, current_text().size()), current_text());
    EXPECT_GE(h.cursor_row(), 2);
    EXPECT_LT(h.cursor_row(), rows);
}

TEST(resize_test, every_size_keeps_the_cursor_on_its_character_and_pages_by_the_new_height) {
    trel_harness h;
    h.write_file("file.txt", numbered_lines(300));
    const struct {
        int columns, rows;
    } sizes[] = {{80, 25}, {120, 40}, {80, 24}, {100, 30}, {80, 20}, {400, 200}};
    std::string script = "<pgdn><pgdn><right><right><right>";
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.columns) + "x" + std::to_string(s.rows));
        script += "<size " + std::to_string(s.columns) + "x" + std::to_string(s.rows) + ">";
        h.run({"file.txt"}, script);
        ASSERT_FALSE(h.exited());
        expect_editing_screen(h, s.columns, s.rows, "      INS");
        EXPECT_EQ(current_text(), "line 45");
        EXPECT_EQ(h.cursor_column(), 3);
        // PageDown steps by the new height.
        h.run({"file.txt"}, script + "<pgdn>");
        EXPECT_EQ(current_text(), "line " + std::to_string(45 + s.rows - 3));
        EXPECT_EQ(status_line.message_column, s.columns - 9 - (s.columns - 81) / 2 - 46);
    }
}

TEST(resize_test, too_small_holds_the_keys_until_the_size_fits) {
    trel_harness h;
    h.write_file("file.txt", "abc\n");
    h.run({"file.txt"}, "<size 60x15>xy<F11>");
    EXPECT_EQ(h.read_file("file.txt"), "abc\n");  // nothing ran
    EXPECT_TRUE(headless_unfit());
    h.run({"file.txt"}, "<size 60x15>xy<size 79x30>z<size 100x30><F11>");
    EXPECT_EQ(h.read_file("file.txt"), "xyzabc\n");
    expect_editing_screen(h, 100, 30, "      INS");
}

}  // namespace

namespace {

// Whatever is open stays open at the new size, and closes onto an editing
// screen of that size.
TEST(resize_test, an_open_menu_prompt_panel_or_selector_is_drawn_again_at_the_new_size) {
    const struct {
        const char* what;
        const char* open;   // keys that open it
        const char* check;  // text that must stand on the row, at the new size
        int row;            // negative: from the bottom
        const char* close;  // keys that close it
        const char* line;   // the current line afterwards
    } cases[] = {
        {"quit menu", "<esc>q", "Abs/All  Save  Discard/Quit  Replace  Write  Update : ", 0,
         "<ret>", "line 23"},
        {"jump's Line prompt", "<F4>L12", "Line: 12", 0, "3<ret>", "line 100"},
        {"Find prompt", "<F5>line 4", "Find (F10 to clear): line 4", 0, "<ret>", "line 40"},
        {"about panel", "<esc>A", "ENTER (return to editing)", -1, "<ret>", "line 23"},
        {"status panel", "<esc>s", "Files Open:      1", 15, "<ret>", "line 23"},
        {"macro listing", "<esc>mL", "Idx     Macro Name              Macro Size", 3, "<ret>",
         "line 23"},
        {"file selector", "<esc>eF", "CurUp/CurDn/CurLeft/CurRight, PgUp/PgDn, ENTER", -1, "<esc>q",
         "line 23"},
        {"tabs menu and its boxed prompt", "<esc>oT", "> Input xlate ON, Output xlate OFF", 2,
         "<ret><ret>", "line 23"},
        {"Replace's boxed With: prompt", "<esc>rl<ret>", "With:", 2, "<F10>b<ret>", "bine 23"},
    };
    const struct { int columns, rows; } sizes[] = {{120, 40}, {80, 24}, {100, 30}};
    for (const auto& c : cases) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(s.columns) + "x" +
                         std::to_string(s.rows));
            trel_harness h;
            h.write_file("file.txt", numbered_lines(100));
            std::string size =
                "<size " + std::to_string(s.columns) + "x" + std::to_string(s.rows) + ">";
            h.run({"file.txt"}, std::string("<pgdn>") + c.open + size);
            ASSERT_FALSE(h.exited());
            ASSERT_EQ(h.columns(), s.columns);
            int row = c.row < 0 ? s.rows + c.row : c.row;
            EXPECT_NE(h.row_text(row).find(c.check), std::string::npos) << "row " << row << ":\n"
                                                                        << h.screen_text();
            h.run({"file.txt"}, std::string("<pgdn>") + c.open + size + c.close);
            expect_editing_screen(h, s.columns, s.rows, "      INS");
            EXPECT_EQ(current_text(), c.line);
        }
    }
}

// The help panel takes one page on a screen of more than 35 rows and two
// otherwise, whichever size it is shown at.
TEST(resize_test, the_help_panel_pages_by_the_size_it_has_now) {
    trel_harness h;
    h.write_file("file.txt", numbered_lines(100));
    h.run({"file.txt"}, "<esc>h<size 120x40>");
    EXPECT_EQ(h.row_text(39), "ENTER (return to editing)");
    EXPECT_NE(h.row_text(33).find("Manual: README.md"), std::string::npos);
    h.run({"file.txt"}, "<esc>h<size 120x40><ret>");
    expect_editing_screen(h, 120, 40, "      INS");
    // Shrunk on the first page: the rest comes on a second one.
    h.run({"file.txt"}, "<esc>h<size 120x40><size 80x20>");
    EXPECT_EQ(h.row_text(19), "more... press ENTER to view");
    h.run({"file.txt"}, "<esc>h<size 120x40><size 80x20><ret>");
    EXPECT_EQ(h.row_text(19), "ENTER (return to editing)");
    h.run({"file.txt"}, "<esc>h<size 120x40><size 80x20><ret><ret>");
    expect_editing_screen(h, 80, 20, "      INS");
}

TEST(resize_test, the_quit_menu_keeps_the_name_at_the_right_end_and_the_cursor_after_it) {
    trel_harness h;
    h.write_file("file.txt", "abc\n");
    h.run({"file.txt"}, "<esc>q<size 120x40>");
    EXPECT_EQ(h.text(120 - 9, 0, 8), "file.txt");
    EXPECT_EQ(h.cursor_row(), 0);
    EXPECT_EQ(h.cursor_column(), 54);
}

TEST(resize_test, a_question_is_asked_again_and_answered_at_the_new_size) {
    trel_harness h;
    h.write_file("file.txt", "abc\n");
    h.write_file("other.txt", "other\n");
    h.run({"file.txt"}, "<esc>qWother.txt<ret><size 100x30>");
    EXPECT_EQ(h.row_text(0), "File already exists: Overwrite ?");
    h.run({"file.txt"}, "<esc>qWother.txt<ret><size 100x30>Y");
    EXPECT_EQ(h.read_file("other.txt"), "abc\n");
    expect_editing_screen(h, 100, 30, "      INS");
}

TEST(resize_test, a_paste_after_a_resize_goes_where_the_cursor_is) {
    trel_harness h;
    h.write_file("file.txt", numbered_lines(50));
    h.run({"file.txt"}, "<down><end><size 120x40><paste>!<ret>new</paste><F11>");
    EXPECT_EQ(h.read_file("file.txt").substr(0, 23), "line 1\nline 2!\nnew\nline");
}

}  // namespace

namespace {

// The Find field's width follows the screen (78 characters at most, 25 less
// than the screen otherwise): a narrower screen cuts a longer text to it, a
// wider one lets it grow again.
TEST(resize_test, the_find_field_takes_its_width_from_the_new_size) {
    trel_harness h;
    h.write_file("file.txt", numbered_lines(100));
    const std::string typed(70, 'x');
    h.run({"file.txt"}, "<size 120x40><F5>" + typed + "<size 80x24>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(h.row_text(0), "Find (F10 to clear): " + std::string(80 - 25, 'x'));
    EXPECT_EQ(h.cursor_column(), 21 + 80 - 25);
    h.run({"file.txt"}, "<size 120x40><F5>" + typed + "<size 80x24><size 120x40>yyyy");
    EXPECT_EQ(h.row_text(0).substr(0, 21 + 80 - 25 + 4),
              "Find (F10 to clear): " + std::string(80 - 25, 'x') + "yyyy");
}

}  // namespace
