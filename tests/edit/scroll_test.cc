// Page motions with their position display, and the half-screen scrolls.
#include <gtest/gtest.h>

#include <string>

#include "edit/motion.h"
#include "edit_fixture.h"

namespace {

// Drives the page motions and the half-screen and sideways scrolls by their command keys, and
// compares the view, the cursor and the position message with values worked out by hand. A test
// loads its lines, may place a line on a chosen screen row, runs the keys and then checks the
// state. Text starts on row 2, so placing line n on row r makes line n - (r - 2) the top line, and
// the expected numbers follow from that. Loading comes before placing or moving the cursor. Two
// parameterised fixtures build on this one, for page and scroll combinations and for other screen
// sizes.
struct scroll_test : edit_test {};

TEST_F(scroll_test, page_down_keeps_the_cursor_row) {
    load(numbered_lines(100));
    place(9, 10);
    run('F');
    EXPECT_EQ(line_text(view.top_line), "line 23");
    EXPECT_EQ(view.cursor_row, 10);
    EXPECT_EQ(line_text(current_line), "line 31");
    EXPECT_EQ(shown_message(), "ln:31 col:1  31% (100 lines)");
    expect_consistent();
    run('F');
    EXPECT_EQ(line_text(current_line), "line 53");
    EXPECT_EQ(shown_message(), "ln:53 col:1  53% (100 lines)");
    expect_consistent();
}

TEST_F(scroll_test, page_down_with_the_last_line_on_screen_goes_to_it) {
    load(numbered_lines(30));
    place(20, 5);
    view.cursor_column = 7;
    run('F');
    EXPECT_EQ(current_line, last_line());
    EXPECT_EQ(view.cursor_column, terminal.view_left);
    EXPECT_EQ(shown_message(), "ln:30 col:1  100% (30 lines)");
    expect_consistent();
}

TEST_F(scroll_test, page_down_near_the_end_stops_at_the_last_line) {
    load(numbered_lines(35));
    place(20, 20);
    run('F');
    EXPECT_EQ(line_text(view.top_line), "line 24");
    EXPECT_EQ(current_line, last_line());
    EXPECT_EQ(view.cursor_row, 13);
    EXPECT_EQ(shown_message(), "ln:35 col:1  100% (35 lines)");
    expect_consistent();
}

TEST_F(scroll_test, page_up_on_the_first_page_goes_to_line_1) {
    load(numbered_lines(100));
    place(12, 12);
    view.cursor_column = 5;
    run('B');
    EXPECT_EQ(current_line, first_line());
    EXPECT_EQ(view.cursor_row, 2);
    EXPECT_EQ(view.cursor_column, terminal.view_left);
    EXPECT_EQ(shown_message(), "ln:1 col:1  1% (100 lines)");
    expect_consistent();
}

TEST_F(scroll_test, page_up_keeps_the_cursor_row) {
    load(numbered_lines(100));
    place(70, 15);
    run('B');
    EXPECT_EQ(line_text(current_line), "line 48");
    EXPECT_EQ(view.cursor_row, 15);
    EXPECT_EQ(shown_message(), "ln:48 col:1  48% (100 lines)");
    expect_consistent();
    run('B');
    EXPECT_EQ(line_text(current_line), "line 26");
    EXPECT_EQ(shown_message(), "ln:26 col:1  26% (100 lines)");
    expect_consistent();
}

// The start of the file comes first although the line is more than a page
// down: the cursor goes to line 1, and so does the position.
TEST_F(scroll_test, page_up_reaching_the_start_shows_line_1) {
    load(numbered_lines(100));
    place(32, 24);  // top line 10
    run('B');
    run('B');
    EXPECT_EQ(current_line, first_line());
    EXPECT_EQ(shown_message(), "ln:1 col:1  1% (100 lines)");
    expect_consistent();
}

TEST_F(scroll_test, page_motions_on_a_short_file) {
    load(numbered_lines(5));
    run('F');
    EXPECT_EQ(current_line, last_line());
    run('B');
    EXPECT_EQ(current_line, first_line());
    expect_consistent();
}

TEST_F(scroll_test, page_motions_count_the_number_when_it_is_unknown) {
    load(numbered_lines(100));
    place(40, 10);
    // Cleared after the placing, so that the motion has no earlier number to add its 22 lines to;
    // the message must still say 40 + 22 = 62.
    current_line_number_cache = 0;  // nothing to carry
    run('F');
    EXPECT_EQ(shown_message(), "ln:62 col:1  62% (100 lines)");
    expect_consistent();
}

// A page motion away from the start or the end, then the half-page scroll
// the same way: the view moves half a page and the cursor keeps its row.
struct half_page_case {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int32_t number;  // line placed on row 10
    char page_key;
    const char* after_page;  // current line after the page motion
    char scroll_key;
    const char* top;  // after the scroll
    const char* current;
    // The whole position message after the scroll, not just its start.
    const char* position;
};

struct half_page_test : scroll_test, ::testing::WithParamInterface<half_page_case> {};

TEST_P(half_page_test, scroll_moves_the_view_half_a_page) {
    const half_page_case& c = GetParam();
    load(numbered_lines(100));
    place(c.number, 10);
    run(c.page_key);
    // Stops the test here on a mismatch, because the values below are worked out from this line.
    ASSERT_EQ(line_text(current_line), c.after_page);
    run(c.scroll_key);
    EXPECT_EQ(line_text(view.top_line), c.top);
    EXPECT_EQ(line_text(current_line), c.current);
    EXPECT_EQ(view.cursor_row, 10);
    EXPECT_EQ(shown_message(), c.position);
    expect_consistent();
}

INSTANTIATE_TEST_SUITE_P(directions, half_page_test,
                         ::testing::Values(
                             // top line 42 before the page motion
                             half_page_case{"up", 50, 'B', "line 28", '-', "line 9", "line 17",
                                            "ln:17 col:1  17% (100 lines)"},
                             // top line 22 before the page motion
                             half_page_case{"down", 30, 'F', "line 52", '+', "line 55", "line 63",
                                            "ln:63 col:1  63% (100 lines)"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(scroll_test, scrolls_at_the_ends_of_the_file) {
    load(numbered_lines(100));
    run('-');
    EXPECT_EQ(current_line, first_line());
    expect_consistent();
    // The top line is 77 and the bottom one 99, so a single line is left below the screen, less
    // than half a page.
    place(95, 20);
    run('+');
    EXPECT_EQ(current_line, last_line());
    expect_consistent();
}

TEST_F(scroll_test, scroll_left_and_right_move_view_and_cursor) {
    load({std::string(500, 'q'), "b"});
    view.cursor_column = 25;
    // Starting 20 columns in, less than half of the 80-column width, shows that the scroll left
    // stops at column 0 instead of passing it.
    hscroll_to(20);
    restore_text_cursor();
    run('(');
    EXPECT_EQ(terminal.view_left, 0);
    EXPECT_EQ(view.cursor_column, 0);
    EXPECT_EQ(message().substr(0, 25), "Scrolled left to column 0");
    expect_consistent();
    view.cursor_column = 10;
    run(')');
    EXPECT_EQ(terminal.view_left, 40);
    EXPECT_EQ(view.cursor_column, 50);
    EXPECT_EQ(message().substr(0, 27), "Scrolled right to column 40");
    expect_consistent();
    // More scrolls than the line has room for: the view stops at 432, where its 80 columns end at
    // column 511, and the cursor stops there too.
    for (int i = 0; i < 20; ++i) run(')');
    EXPECT_EQ(terminal.view_left, 432);
    EXPECT_EQ(view.cursor_column, 511);
    expect_consistent();
}

struct sized_scroll_test : scroll_test, ::testing::WithParamInterface<screen_size> {
    // Starts the screen at the case's size before the test body runs, so screen_rows is already
    // right when the page is worked out.
    void SetUp() override { start(GetParam().columns, GetParam().rows); }
};

// The page is the text rows less one at every screen size.
TEST_P(sized_scroll_test, pages_follow_the_screen_height) {
    // The title rows and the one line of overlap are taken off: 25 rows give a page of 22, 20 rows
    // a page of 17.
    int page = screen_rows - 3;
    load(numbered_lines(500));
    place(10, 5);
    run('F');
    EXPECT_EQ(line_number_of(current_line), 10 + page);
    expect_consistent();
    run('B');
    EXPECT_EQ(line_number_of(current_line), 10);
    expect_consistent();
    place(200, screen_rows - 1);
    run('$');
    EXPECT_EQ(view.cursor_row, screen_rows - 1);
    expect_consistent();
    run('M');
    // The middle row is rounded down: 25 rows give 2 + 11 = 13, and 24 rows give 2 + 10 = 12.
    EXPECT_EQ(view.cursor_row, 2 + page / 2);
    run('-');
    expect_consistent();
    run('+');
    expect_consistent();
    // After all the motions, the number kept along the way must equal one counted afresh.
    EXPECT_EQ(current_line_number_keyed(), true_line_number());
}

INSTANTIATE_TEST_SUITE_P(sizes, sized_scroll_test,
                         ::testing::Values(screen_size{80, 25}, screen_size{80, 24},
                                           screen_size{132, 50}, screen_size{100, 20}));

}  // namespace
