// The text view: choosing the top and bottom lines, drawing the text rows,
// placing the text cursor and the scroll indicator's bookkeeping.
#include <gtest/gtest.h>

#include <string>

#include "screen/options_record.h"
#include "screen/painter.h"
#include "screen/screen_fixture.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "support/screen_text.h"

namespace {

// 0-based index of a line of the current list.
int index_of(const line_record* line) {
    int i = 0;
    for (const line_record* n = current_text_state.lines.first; n; n = next_line(n), ++i)
        if (n == line) return i;
    // A null pointer or a line outside the list gives -1, which matches no expected index.
    return -1;
}

// Only the current line changes here. The top line, bottom line and cursor row stay as they were
// until recompute_view, goto_column or the test itself sets them.
void make_current(int index) { current_line = line_at(index); }

struct view_test : screen_test {};

TEST_F(view_test, recompute_places_the_current_line_on_the_wished_row) {
    struct cas {
        int lines, current, wished;
        int row, top, bottom;
    };
    const cas cases[] = {
        {30, 2, 11, 4, 0, 22},      // near the start: as low as the lines above allow
        {100, 50, 11, 11, 41, 63},  // in the middle: on the wished row
        {100, 95, 11, 11, 86, 99},  // near the end: the bottom is the last line
        {100, 50, 2, 2, 50, 72},    // wished row at the top
        {100, 50, 24, 24, 28, 50},  // wished row at the bottom
        {1, 0, 11, 2, 0, 0},        // a one-line file
    };
    for (const cas& c : cases) {
        screen_load_lines(numbered_lines(c.lines));
        make_current(c.current);
        EXPECT_EQ(recompute_view(c.wished), c.row) << c.lines << "/" << c.current;
        EXPECT_EQ(index_of(view.top_line), c.top) << c.lines << "/" << c.current;
        EXPECT_EQ(index_of(view.bottom_line), c.bottom) << c.lines << "/" << c.current;
    }
}

TEST_F(view_test, a_damaged_view_fills_the_rows_from_the_top_line) {
    screen_load_lines(numbered_lines(40));
    make_current(20);
    view.cursor_column = 3;
    view.cursor_row = recompute_view(11);
    term_print(0, 24, cursor_stays, "stale");
    damage_view();
    for (int row = 2; row < 25; ++row)
        EXPECT_EQ(screen_row_trimmed(row), "line " + std::to_string(row + 10));
    EXPECT_EQ(screen_cursor(), (screen_position{3, 11}));

    // The second text is shorter than the first, so the rows after its last line must be blanked
    // and not keep the old drawing.
    screen_load_lines({"one", "two\tTAB"});
    damage_view();
    EXPECT_EQ(screen_row_trimmed(3), "two?TAB");
    EXPECT_EQ(screen_row_trimmed(4), "");
    EXPECT_EQ(screen_row_trimmed(24), "");
}

TEST_F(view_test, the_rows_show_the_uncommitted_line_buffer) {
    screen_load_lines({"stored", "next"});
    // The 11 bytes carry no terminator; the length tells how much of the buffer counts. The
    // current line is the first one here, so its row shows the buffer while the next row still
    // shows its stored text.
    std::memcpy(line_buffer.text, "edited text", 11);
    line_buffer.length = 11;
    damage_view();
    EXPECT_EQ(screen_row_trimmed(2), "edited text");
    EXPECT_EQ(screen_row_trimmed(3), "next");
    line_buffer.length = 0;
}

TEST_F(view_test, damage_from_the_cursor_keeps_the_rows_above) {
    screen_load_lines(numbered_lines(40));
    damage_view();
    paint_text_rows();
    make_current(5);
    view.cursor_row = 7;
    term_print(0, 3, cursor_stays, "kept");
    line_record* fifth = line_at(5);
    // The record is changed behind the view's back, and four bytes replace four so that its length
    // stays right. The cursor is on row 7 = 2 + 5, so this line is the first to be redrawn.
    std::memcpy(fifth->text, "LINE", 4);
    damage_view_from_cursor();
    EXPECT_EQ(screen_row_trimmed(3), "kept 2");
    EXPECT_EQ(screen_row_trimmed(7), "LINE 6");
    EXPECT_EQ(screen_row_trimmed(24), "line 23");
    EXPECT_EQ(screen_cursor(), (screen_position{0, 7}));

    // A short view (bottom line earlier) leaves the rows after it blank.
    view.bottom_line = line_at(8);
    // Index 8 belongs on row 2 + 8 = 10, so drawing ends there and row 11 is cleared although the
    // text goes on.
    damage_view_from_cursor();
    EXPECT_EQ(screen_row_trimmed(10), "line 9");
    EXPECT_EQ(screen_row_trimmed(11), "");
}

TEST_F(view_test, find_in_view_knows_the_rows_between_top_and_bottom) {
    screen_load_lines(numbered_lines(40));
    make_current(10);
    // The row found is 2 + index - top: index 1 gives 2 and index 23 gives 24. Indexes 0 and 24
    // are the nearest lines outside.
    view.cursor_row = recompute_view(11);  // top 1, bottom 23
    int row = -1;
    EXPECT_EQ(find_in_view(line_at(1), &row), 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(find_in_view(line_at(23), &row), 1);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(find_in_view(line_at(0), &row), 0);
    EXPECT_EQ(find_in_view(line_at(24), &row), 0);
}

TEST_F(view_test, goto_column_moves_within_the_view_or_recentres) {
    screen_load_lines(numbered_lines(100));
    damage_view();
    // Index 7 lies in the view 0-22, so only the cursor moves, to row 2 + 7 = 9. Index 60 does
    // not, so the view is rebuilt around the middle row 11, with top 60 - 9 = 51.
    make_current(7);
    goto_column(4);
    EXPECT_EQ(view.cursor_row, 9);
    EXPECT_EQ(view.cursor_column, 4);
    EXPECT_EQ(screen_cursor(), (screen_position{4, 9}));
    EXPECT_EQ(index_of(view.top_line), 0);

    make_current(60);
    goto_column(2);
    EXPECT_EQ(view.cursor_row, 11);
    EXPECT_EQ(index_of(view.top_line), 51);
    EXPECT_EQ(screen_row_trimmed(11), "line 61");
    EXPECT_EQ(screen_row_trimmed(2), "line 52");
    EXPECT_EQ(screen_cursor(), (screen_position{2, 11}));
}

TEST_F(view_test, continue_after_takes_the_next_line_or_the_last) {
    struct cas {
        int removed_at, from_cursor, top, n;
        int current, row;
    };
    // With n = 6 the cursor row is n + 1 = 7. After the last line there is no next one, so n drops
    // to 5 and the row is 5 + 1 = 6. The two whole-text cases ignore n and use the top row 2 or
    // the middle row 11.
    const cas cases[] = {
        {10, 1, 0, 6, 11, 7},   // from the cursor: row n + 1
        {10, 0, 1, 6, 11, 2},   // whole text, current on top
        {10, 0, 0, 6, 11, 11},  // whole text, current in the middle
        {29, 1, 0, 6, 29, 6},   // the last line: it stays current, n - 1
    };
    for (const cas& c : cases) {
        screen_load_lines(numbered_lines(30));
        make_current(c.removed_at);
        recompute_view(11);
        continue_after(line_at(c.removed_at), c.from_cursor, c.top, c.n);
        EXPECT_EQ(index_of(current_line), c.current) << c.removed_at << c.from_cursor << c.top;
        EXPECT_EQ(view.cursor_row, c.row) << c.removed_at << c.from_cursor << c.top;
        EXPECT_EQ(screen_row_trimmed(c.row), "line " + std::to_string(c.current + 1));
        EXPECT_EQ(screen_cursor(), (screen_position{0, c.row}));
    }
}

TEST_F(view_test, restore_text_cursor_keeps_inside_the_line_space) {
    screen_load_lines({std::string(512, 'x')});
    view.cursor_column = 600;
    view.cursor_row = 2;
    restore_text_cursor();
    EXPECT_EQ(get_view_left(), 432);
    EXPECT_EQ(screen_cursor(), (screen_position{79, 2}));
}

TEST_F(view_test, scroll_indicator_is_drawn_only_when_the_view_leaves_or_reaches_column_0) {
    screen_load_lines({std::string(300, 'x')});
    update_scroll_indicator();
    EXPECT_EQ(screen_text(71, 0, 2), "  ");
    hscroll_to(30);
    update_scroll_indicator();
    EXPECT_EQ(screen_text(71, 0, 2), "<-");
    // The marker stands where the arrow was. Going from 30 to 60 leaves it alone because the view
    // was already away from column 0; only the return to 0 draws again, as blanks.
    term_print(71, 0, cursor_stays, "##");
    hscroll_to(60);
    update_scroll_indicator();
    EXPECT_EQ(screen_text(71, 0, 2), "##") << "still scrolled: nothing drawn";
    hscroll_to(0);
    update_scroll_indicator();
    EXPECT_EQ(screen_text(71, 0, 2), "  ");
    EXPECT_EQ(screen_cursor(), (screen_position{0, 2}));
}

struct view_size_test : screen_size_test {};

TEST_P(view_size_test, the_text_rows_reach_the_last_screen_row) {
    int rows = GetParam().rows;
    screen_load_lines(numbered_lines(200));
    make_current(100);
    int middle = (rows - 2) / 2;
    goto_column(0);
    EXPECT_EQ(view.cursor_row, middle);
    EXPECT_EQ(index_of(view.bottom_line), 100 + rows - 1 - middle);
    EXPECT_EQ(screen_row_trimmed(rows - 1), "line " + std::to_string(101 + rows - 1 - middle));
    EXPECT_EQ(screen_row_trimmed(middle), "line 101");
    EXPECT_EQ(screen_row_trimmed(2), "line " + std::to_string(101 - middle + 2));
}
INSTANTIATE_TEST_SUITE_P(sizes, view_size_test, ::testing::ValuesIn(layout_sizes));

}  // namespace
