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
        EXPECT_EQ(message_column, s.columns - 9 - (s.columns - 81) / 2 - 46);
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
