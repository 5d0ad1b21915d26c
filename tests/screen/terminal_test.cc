// The terminal layer: start and end, moves in line columns of the view, the
// view's horizontal scroll rules over the 512-column line space, the
// drawing operations and the colour table.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "screen/options_record.h"
#include "screen/painter.h"
#include "screen/screen_fixture.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/view_scroll.h"
#include "screen/window.h"
#include "support/screen_text.h"

namespace {

// A line long enough to scroll over: column i holds a letter that names it.
std::string long_line(int length) {
    std::string text;
    // Ten neighbouring columns share a letter and the alphabet starts again at column 260, so
    // columns 0-9 and 260-269 both hold 'A'. A view that is one column off therefore shows up
    // where the letter changes.
    for (int i = 0; i < length; ++i) text += static_cast<char>('A' + (i / 10) % 26);
    return text;
}

// What a text row must show of text for the current view.
std::string expected_row(const std::string& text) {
    // The row is built from the view the terminal reports, so a match proves only that the drawing
    // agrees with that view. Tests that care where the view lies check its left edge separately.
    // Columns past the end of the text count as blanks, and a tab fills one cell that reads back
    // as '?'.
    std::string shown;
    for (int c = terminal.view_left; c <= terminal.view_right; ++c) {
        char ch = c < static_cast<int>(text.size()) ? text[c] : ' ';
        shown += ch == '\t' ? '?' : ch;
    }
    return shown;
}

// The lines differ in length so that one view can meet full and short rows together: at left 432
// the first line still fills the row, while those of 100 and 300 columns have ended and must leave
// blanks.
struct terminal_test : screen_test {
    std::vector<std::string> lines = {long_line(512), long_line(100), "a\tb", "", long_line(300)};
    void SetUp() override {
        screen_test::SetUp();
        screen_load_lines(lines);
        damage_view();
        paint_text_rows();
    }
    // Line i is expected on screen row 2 + i, which holds only while the first line is the top
    // line. None of the tests calling this scroll vertically.
    void expect_rows_follow_view() {
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(screen_row(2 + static_cast<int>(i)), expected_row(lines[i]))
                << "row " << 2 + i << " for view " << terminal.view_left;
    }
};

TEST_F(terminal_test, start_sets_the_size_and_view_from_the_grid) {
    EXPECT_EQ(screen_columns, 80);
    EXPECT_EQ(screen_rows, 25);
    EXPECT_EQ(terminal.pad_width, 512);
    EXPECT_EQ(terminal.view_width, 80);
    EXPECT_EQ(get_view_left(), 0);
    // The right edge is inclusive: left + width - 1, here 0 + 80 - 1 = 79.
    EXPECT_EQ(get_view_right(), 79);
    EXPECT_EQ(terminal.terminal_window, 0);
    // An attribute is background * 16 + foreground, so the default colours 7 on 1 give 0x17.
    EXPECT_EQ(screen_attribute(40, 12), 0x17);
}

// Past the right edge, the view moves until ten columns lie beyond the cursor: for 85 the right
// edge becomes 95, the left 95 - 79 = 16, and the cursor stands on screen column 85 - 16 = 69.
// Past the left edge, the left becomes column - 10, so 120 gives 110.
TEST_F(terminal_test, a_placed_cursor_scrolls_the_view_with_a_margin_of_ten) {
    struct step {
        int column, row, left;
        screen_position cursor;
    };
    // The steps depend on their order, as each starts from the view the one before left. Column
    // 150 needs no scroll only because 200 has just set the view to 131-210. Column 600 is first
    // held to 511, the last of the line space, which puts the left at 512 - 80 = 432.
    const step steps[] = {
        {85, 5, 16, {69, 5}},                            // past the right edge
        {3, 5, 0, {3, 5}},                               // 3 - 10 is below 0
        {200, 2, 131, {69, 2}}, {150, 6, 131, {19, 6}},  // inside: no scroll
        {120, 3, 110, {10, 3}}, {600, 4, 432, {79, 4}},  // clamped to the line space
    };
    for (const step& s : steps) {
        current_line = line_at(s.row - first_text_row);  // the line on the cursor row
        view.cursor_column = s.column;
        view.cursor_row = s.row;
        restore_text_cursor();
        EXPECT_EQ(get_view_left(), s.left) << "to " << s.column;
        EXPECT_EQ(get_view_right(), s.left + 79) << "to " << s.column;
        EXPECT_EQ(screen_cursor(), s.cursor) << "to " << s.column;
        expect_rows_follow_view();
    }
}

// With the view at 100-179, line column 130 is screen column 30. Columns 99 and 180 are the first
// ones outside on either side, and a refused move leaves the cursor where the last good one put
// it. On row 0, column 50 is accepted although it lies left of the view.
TEST_F(terminal_test, moves_take_line_columns_of_the_view_on_the_text_rows_only) {
    hscroll_to(100);
    term_move(130, 10);
    EXPECT_EQ(screen_cursor(), (screen_position{30, 10}));
    term_move(99, 10);
    EXPECT_EQ(screen_cursor(), (screen_position{30, 10})) << "left of the view: refused";
    term_move(180, 10);
    EXPECT_EQ(screen_cursor(), (screen_position{30, 10})) << "right of the view: refused";
    EXPECT_EQ(get_view_left(), 100) << "a move never scrolls";
    term_move(50, 0);
    EXPECT_EQ(screen_cursor(), (screen_position{50, 0})) << "rows 0 and 1 are screen columns";
    term_move(5, 1);
    EXPECT_EQ(screen_cursor(), (screen_position{5, 1}));
}

// With cursor_stepped the view follows by just enough to show the cursor, without the margin of
// ten. Column 80 from view 0-79 gives left 1 and screen column 79; a placed cursor would give 80 +
// 10 - 79 = 11.
TEST_F(terminal_test, a_stepped_cursor_scrolls_the_view_one_column_at_its_edges) {
    struct step {
        int from_left, column, left;
    };
    const step steps[] = {
        {0, 80, 1},       // one past the right edge
        {20, 19, 19},     // one past the left edge
        {20, 50, 20},     // inside: no scroll
        {432, 511, 432},  // the line space's end: no room to scroll
        {0, 0, 0},
    };
    for (const step& s : steps) {
        hscroll_to(s.from_left);
        current_line = line_at(1);
        view.cursor_column = s.column;
        view.cursor_row = 3;
        restore_text_cursor(cursor_stepped);
        EXPECT_EQ(get_view_left(), s.left) << "to " << s.column;
        EXPECT_EQ(screen_cursor(), (screen_position{s.column - s.left, 3})) << "to " << s.column;
        expect_rows_follow_view();
    }
}

TEST_F(terminal_test, scrolling_shifts_rows_to_show_the_view) {
    // The sequence mixes shifts in both directions: by one column (432 to 431), by 79 so that a
    // single column stays in view (431 to 352), and by more than a screen width (40 to 200), where
    // no drawn cell can be reused.
    const int lefts[] = {1, 11, 40, 200, 432, 431, 352, 0, 300, 299, 5};
    for (int left : lefts) {
        // The cursor is parked on a row below the loaded lines before each scroll, so a scroll
        // that leaves it where its drawing ended would fail the check below.
        win_move(terminal.terminal_window, 7, 20);
        hscroll_to(left);
        EXPECT_EQ(get_view_left(), left);
        EXPECT_EQ(get_view_right(), left + 79);
        expect_rows_follow_view();
        EXPECT_EQ(screen_cursor(), (screen_position{7, 20})) << "the cursor is put back";
        EXPECT_EQ(screen_row_trimmed(2 + static_cast<int>(lines.size())), "");
    }
    // The left edge is held between 0 and 512 - 80 = 432, so a request beyond either end is cut to
    // the limit and not refused.
    hscroll_to(600);
    EXPECT_EQ(get_view_left(), 432);
    EXPECT_EQ(get_view_right(), 511);
    hscroll_to(-5);
    EXPECT_EQ(get_view_left(), 0);
}

// Fifty percent of an 80-column view is 40 columns. From 20 a scroll left would reach -20 and
// stops at 0; from 100 it reaches 60.
TEST_F(terminal_test, percentage_scrolls) {
    scroll_view_right(50);
    EXPECT_EQ(get_view_left(), 40);
    EXPECT_EQ(get_view_right(), 119);
    hscroll_to(20);
    scroll_view_left(50);
    EXPECT_EQ(get_view_left(), 0);
    hscroll_to(100);
    scroll_view_left(50);
    EXPECT_EQ(get_view_left(), 60);
    hscroll_to(420);
    scroll_view_right(50);  // right 499 is not below 472: 472, clamped
    EXPECT_EQ(get_view_left(), 432);
    expect_rows_follow_view();
}

TEST_F(terminal_test, addch_writes_at_the_cursor_and_steps_but_not_past_the_edge) {
    hscroll_to(1);
    // The move takes a line column but term_cursor_column reports a screen column, hence 10 - 1
    // with the view starting at 1. The bell leaves the cursor in place, whereas the tab is stored
    // as one cell and steps it by one.
    term_move(10, 12);
    term_addch(7);
    EXPECT_EQ(term_cursor_column(), 10 - 1) << "line column 10 is screen column 9";
    EXPECT_EQ(screen_char(9, 12), ' ') << "the bell writes nothing";
    term_addch('\t');
    EXPECT_EQ(screen_char(9, 12), '?');
    EXPECT_EQ(screen_attribute(9, 12), 0x17);
    EXPECT_EQ(term_cursor_column(), 10);

    // This puts the cursor on the last status line column. 'm' lands there without a step, so 'n'
    // overwrites it.
    term_print(79, 0, cursor_stays, "");
    term_addch('m');
    term_addch('n');
    EXPECT_EQ(get_view_left(), 1) << "the status line does not scroll the text rows";
    EXPECT_EQ(screen_char(79, 0), 'n') << "the last column is written again";
    EXPECT_EQ(term_cursor_column(), 79);
}

TEST_F(terminal_test, highlights_pick_a_foreground_that_stands_out) {
    struct cas {
        int background, print_fg, addch_fg;  // addch_fg: the markers'
    };
    // Both foregrounds depend on options.background at the time of the call. They agree on
    // backgrounds 1 and 4 and part only on 0, where printed text takes 1 and the markers take 4.
    for (cas c : {cas{1, 4, 4}, cas{4, 1, 1}, cas{0, 1, 4}}) {
        options.background = static_cast<int16_t>(c.background);
        term_print_highlight(3, 0, cursor_stays, "hi");
        EXPECT_EQ(screen_attribute(3, 0), c.background * 16 + c.print_fg);
        EXPECT_EQ(screen_text(3, 0, 2), "hi");
        EXPECT_EQ(highlight_colour(), c.addch_fg) << "the markers' foreground";
    }
}

TEST_F(terminal_test, insert_and_delete_shift_the_rest_of_the_row) {
    term_move(5, 0);
    term_insch('Q');
    EXPECT_EQ(screen_text(4, 0, 3), " Q ");
    EXPECT_EQ(term_cursor_column(), 6);
    term_move(5, 2);
    term_insch('\t');
    EXPECT_EQ(screen_text(4, 2, 3), "A?A");
    EXPECT_EQ(screen_char(79, 2), lines[0][78]) << "the last cell is pushed out";
    // The insertion stepped the cursor to 6, so it must go back to 5 to delete the inserted cell.
    // The character pushed out at column 79 is not recovered, which is why the row ends in a
    // blank.
    term_move(5, 2);
    term_delch();
    EXPECT_EQ(screen_row(2), expected_row(lines[0]).substr(0, 79) + " ")
        << "the shift back, the last cell blank";
}

TEST_F(terminal_test, erase_left_blanks_the_cell_before_the_cursor) {
    term_move(10, 2);
    term_erase_left();
    EXPECT_EQ(screen_char(9, 2), ' ');
    EXPECT_EQ(term_cursor_column(), 9);

    // At column 0 there is no cell to the left, so the cell under the cursor is blanked and the
    // cursor stays.
    term_move(0, 2);
    term_erase_left();
    EXPECT_EQ(screen_char(0, 2), ' ');
    EXPECT_EQ(term_cursor_column(), 0) << "the left edge is as far as it goes";
    EXPECT_EQ(get_view_left(), 0);
}

TEST_F(terminal_test, clearing_keeps_the_cursor_column) {
    term_move(6, 2);
    term_clrtoeol(2);
    EXPECT_EQ(screen_row(2), expected_row(lines[0]).substr(0, 6) + std::string(74, ' '));
    EXPECT_EQ(screen_cursor(), (screen_position{6, 2}));
    term_clear_below(3);
    // The dump ends each row with a newline and drops trailing blanks: two empty rows, row 2 with
    // its six kept characters, then rows 3 to 24 as 22 newlines.
    EXPECT_EQ(screen_dump(), "\n\n" + screen_row_trimmed(2) + "\n" + std::string(22, '\n'));
}

TEST_F(terminal_test, view_save_reset_and_restore) {
    hscroll_to(100);
    // While the view is reset to 0-79, line and screen columns are the same. Column 120 is then
    // outside and refused, though it lies inside the saved view 100-179.
    view_save_reset();
    EXPECT_EQ(get_view_left(), 0);
    EXPECT_EQ(get_view_right(), 79);
    term_move(30, 10);
    EXPECT_EQ(term_cursor_column(), 30);
    term_move(120, 10);
    EXPECT_EQ(get_view_left(), 0) << "no scrolling while reset";
    EXPECT_EQ(term_cursor_column(), 30);
    view_restore();
    EXPECT_EQ(get_view_left(), 100);
    EXPECT_EQ(get_view_right(), 179);
    term_move(130, 10);
    EXPECT_EQ(term_cursor_column(), 30) << "line columns again";
}

TEST_F(terminal_test, stored_view_is_taken_without_drawing) {
    std::string before = screen_dump();
    // Each call sets one edge only, so both are needed to keep the view 80 columns wide: 279 - 200
    // + 1.
    store_view_left(200);
    store_view_right(279);
    EXPECT_EQ(get_view_left(), 200);
    EXPECT_EQ(get_view_right(), 279);
    EXPECT_EQ(screen_dump(), before);
}

TEST_F(terminal_test, apply_colours_recolours_the_screen_and_the_border) {
    options.foreground = 0;
    options.background = 7;
    term_apply_colours();
    // Foreground 0 on background 7 is 7 * 16 + 0 = 0x70. Two opposite corners stand for the whole
    // grid, and the border takes the background colour.
    EXPECT_EQ(screen_attribute(0, 0), 0x70);
    EXPECT_EQ(screen_attribute(79, 24), 0x70);
    EXPECT_EQ(display_border_colour(), 7);
}

TEST_F(terminal_test, end_gives_back_the_screen_and_the_border) {
    display_set_border(3);
    term_end();
    EXPECT_EQ(screen_dump(), std::string(25, '\n'));
    EXPECT_EQ(screen_attribute(0, 0), 7);
    EXPECT_EQ(display_border_colour(), 0);
    // term_end has already closed window 0, so closing it again reports win_not_open.
    EXPECT_EQ(win_close(0), win_not_open);
    open_screen();  // for the fixture's own end
}

TEST(colour_table, names_and_numbers) {
    struct by_name {
        const char* name;
        int number;
    };
    for (by_name c : {by_name{"yellow", 14},
                      {"Default", 1},
                      {"BLUE", 1},
                      {"wHiTe", 7},
                      {"black", 0},
                      {"pink", -2},
                      {"", -2}}) {
        // colour_by_name needs a writable buffer because it turns the name into upper case in
        // place, even when the name is unknown and the result is -2.
        char name[16];
        std::strcpy(name, c.name);
        EXPECT_EQ(colour_by_name(name), c.number) << c.name;
        for (char* p = name; *p; ++p) EXPECT_FALSE(std::islower(static_cast<unsigned char>(*p)));
    }
    struct by_number {
        int number;
        const char* name;
        bool known;
    };
    for (by_number c : {by_number{14, "Yellow", true},
                        {1, "Blue", true},
                        {0, "Black", true},
                        {5, "Magenta", true},
                        {9, "Unknown", false},
                        {-1, "Unknown", false}}) {
        // An unknown number gives a negative result but still fills the buffer with "Unknown", so
        // the text can be compared in either case.
        char name[16];
        EXPECT_EQ(colour_name(c.number, name) >= 0, c.known) << c.number;
        EXPECT_STREQ(name, c.name);
    }
    // The list is not in number order: Yellow (14) stands before Blue (1), so a position in it is
    // not a colour number.
    EXPECT_STREQ(colour_names(), "Default  Black  Red  Green  Yellow  Blue  Magenta  Cyan  White");
    EXPECT_EQ(default_foreground(), 7);
    EXPECT_EQ(default_background(), 1);
}

struct terminal_size_test : screen_size_test {};

TEST_P(terminal_size_test, the_view_spans_the_screen_width) {
    int w = GetParam().columns;
    EXPECT_EQ(terminal.view_width, w);
    EXPECT_EQ(get_view_right(), w - 1);
    std::vector<std::string> lines = {long_line(512)};
    screen_load_lines(lines);
    damage_view();
    // The margin rule gives the same left edge for any width: the right edge becomes w + 15, so
    // the left is w + 15 - (w - 1) = 16 and the cursor column w + 5 - 16 = w - 11. For w = 80 that
    // is 69.
    view.cursor_column = w + 5;
    restore_text_cursor();
    EXPECT_EQ(get_view_left(), 16);
    EXPECT_EQ(term_cursor_column(), w - 11);
    EXPECT_EQ(screen_row(2), expected_row(lines[0]));
    scroll_view_right(50);
    EXPECT_EQ(get_view_left(), 16 + w / 2);
    EXPECT_EQ(screen_row(2), expected_row(lines[0]));
    hscroll_to(600);
    EXPECT_EQ(get_view_left(), 512 - w);
    EXPECT_EQ(screen_row(2), expected_row(lines[0]));
    // Column 511 is already the right edge of the view 512 - w to 511, so the step moves only the
    // cursor, to screen column w - 1.
    view.cursor_column = 511;
    restore_text_cursor(cursor_stepped);
    EXPECT_EQ(get_view_left(), 512 - w) << "no room to scroll";
    EXPECT_EQ(term_cursor_column(), w - 1);
}
INSTANTIATE_TEST_SUITE_P(sizes, terminal_size_test, ::testing::ValuesIn(layout_sizes));

}  // namespace
