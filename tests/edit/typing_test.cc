// Typing in insert and overwrite mode, TAB handling, the line limit, and
// ENTER's split with auto indent.
#include <gtest/gtest.h>

#include <string>

#include "edit/typing.h"
#include "edit_fixture.h"

namespace {

// Feeds keys one byte at a time to the typing code and checks the resulting text, cursor and view,
// for insert and overwrite mode, TAB, the 382-character limit and ENTER. Bytes are passed as
// unsigned values, so those above 127 do not turn negative. A test loads its lines, sets the
// cursor column, which may lie beyond the line's end, and types; options and modes must be set
// before the typing they affect. Tests that move to another line by hand commit the current one
// first, then have the view worked out again and redrawn before they type on.
struct typing_test : edit_test {
    void type(const std::string& keys) {
        for (char c : keys) type_character(static_cast<unsigned char>(c));
    }
    void at(int32_t column) {
        view.cursor_column = column;
        restore_text_cursor();
    }
};

TEST_F(typing_test, insert_puts_the_character_at_the_cursor) {
    load({"held", "next"});
    at(2);
    type("xy");
    EXPECT_EQ(text(), (std::vector<std::string>{"hexyld", "next"}));
    EXPECT_EQ(view.cursor_column, 4);
    expect_consistent();
}

TEST_F(typing_test, insert_beyond_the_end_fills_the_gap_with_blanks) {
    load({"abcd"});
    // The line ends at column 4, so columns 4 to 9 become six blanks before the x goes in at
    // column 10.
    at(10);
    type("x");
    EXPECT_EQ(text()[0], "abcd      x");
    EXPECT_EQ(view.cursor_column, 11);
    expect_consistent();
}

TEST_F(typing_test, insert_beyond_the_end_with_wrap_on_rings_and_appends) {
    options.text_wrapping = 1;
    load({"abcd"});
    at(10);
    int bells = keyboard.bell_count;
    type("x");
    // With wrapping on there is no gap to fill: one bell, and the x goes straight after the text,
    // at column 4.
    EXPECT_EQ(keyboard.bell_count, bells + 1);
    EXPECT_EQ(text()[0], "abcdx");
    EXPECT_EQ(view.cursor_column, 5);
    expect_consistent();
}

TEST_F(typing_test, overwrite_replaces_and_extends) {
    load({"abc"});
    input_modes.input_mode = input_modes.text_entry_mode = mode_overwrite;
    at(1);
    // X and Y replace b and c; Z finds no character under it and lengthens the line.
    type("XYZ");
    EXPECT_EQ(text()[0], "aXYZ");
    expect_consistent();
}

// A character typed in the last screen column scrolls the view one column,
// in both modes, and the cursor stays in that column.
TEST_F(typing_test, typing_in_the_last_screen_column_scrolls_the_view_one_column) {
    for (int mode : {mode_insert, mode_overwrite}) {
        load({std::string(100, 'a')});
        input_modes.input_mode = input_modes.text_entry_mode = mode;
        at(79);
        type("xy");
        // The x at column 79 moves the view to 1 and the y at column 80 moves it to 2. Screen
        // columns 77 to 79 then show line columns 79 to 81: x, y and an a.
        EXPECT_EQ(terminal.view_left, 2) << mode;
        EXPECT_EQ(screen_cursor(), (screen_position{79, 2})) << mode;
        EXPECT_EQ(screen_text(77, 2, 3), "xya") << mode;
        expect_consistent();
    }
}

struct tab_case {
    // A nonzero input_xlate turns TAB into blanks up to the next multiple of tabstop; 0 stores the
    // TAB byte itself.
    int32_t input_xlate, tabstop, column;
    std::string line_after;
};

struct tab_test : typing_test, ::testing::WithParamInterface<tab_case> {};

TEST_P(tab_test, tab_goes_to_the_next_stop_or_is_stored) {
    const tab_case& c = GetParam();
    options.input_xlate = c.input_xlate;
    options.tabstop = c.tabstop;
    load({"0123456789"});
    at(c.column);
    type("\t");
    EXPECT_EQ(text()[0], c.line_after);
    expect_consistent();
}

// From column 5 with stops every 4, the next stop is 8, so three blanks go in. Column 8 is already
// a stop, so TAB goes on to 12 with four blanks.
INSTANTIATE_TEST_SUITE_P(tabs, tab_test,
                         ::testing::Values(tab_case{1, 4, 5, "01234   56789"},
                                           tab_case{1, 4, 8, "01234567    89"},
                                           tab_case{1, 8, 0, "        0123456789"},
                                           tab_case{0, 4, 3, "012\t3456789"}));

TEST_F(typing_test, a_stored_tab_shows_as_the_tab_display_character) {
    options.input_xlate = 0;
    load({"ab"});
    at(1);
    type("\t");
    // The stored TAB takes one screen cell, whatever the tab stop, and shows here as a question
    // mark.
    EXPECT_EQ(screen_row_trimmed(2), "a?b");
}

// The limit: insert refuses at 382 characters or beyond column 381;
// overwrite still types up to column 381.
TEST_F(typing_test, insert_refuses_a_383rd_character) {
    load({std::string(381, 'a')});
    at(381);
    type("b");
    EXPECT_EQ(text()[0].size(), 382u);
    type("c");
    EXPECT_EQ(text()[0], std::string(381, 'a') + "b");
    EXPECT_EQ(message().substr(0, 25), "Maximum line size reached");
    // A full line refuses an insert in its middle as well, since that would push its last
    // character past the limit.
    at(10);
    type("d");
    EXPECT_EQ(text()[0].size(), 382u);
    expect_consistent();
}

TEST_F(typing_test, insert_refuses_beyond_column_381_on_a_short_line) {
    load({"short"});
    // The line has room, but a character at column 382 would make it 383 long. The refusal must
    // also leave no gap blanks behind.
    at(382);
    type("x");
    EXPECT_EQ(text()[0], "short");
    EXPECT_EQ(message().substr(0, 25), "Maximum line size reached");
}

TEST_F(typing_test, overwrite_types_up_to_column_381_on_a_full_line) {
    load({std::string(382, 'a')});
    input_modes.input_mode = input_modes.text_entry_mode = mode_overwrite;
    at(381);
    // Replacing the last character does not lengthen the line, so it is allowed even when the line
    // is full; the next one, at column 382, is not.
    type("b");
    EXPECT_EQ(text()[0], std::string(381, 'a') + "b");
    type("c");
    EXPECT_EQ(text()[0], std::string(381, 'a') + "b");
    EXPECT_EQ(message().substr(0, 25), "Maximum line size reached");
    // The length is read from the line record, so the edited text has to be committed to it first.
    line_commit();
    EXPECT_EQ(current_line->length, 382);
}

TEST_F(typing_test, enter_at_column_0_opens_a_line_above) {
    load({"first", "second"});
    type("\r");
    EXPECT_EQ(text(), (std::vector<std::string>{"", "first", "second"}));
    // The cursor stays with its text: the same line is current, now one row lower.
    EXPECT_EQ(line_text(current_line), "first");
    EXPECT_EQ(view.cursor_row, 3);
    EXPECT_EQ(view.cursor_column, 0);
    expect_consistent();
}

TEST_F(typing_test, enter_splits_with_the_indent_of_the_line) {
    load({"    alpha beta", "after"});
    at(10);
    type("\r");
    // The blank before the cursor stays on the first line, and the new line gets the four blanks
    // of the old one's indent.
    EXPECT_EQ(text(), (std::vector<std::string>{"    alpha ", "    beta", "after"}));
    EXPECT_EQ(view.cursor_column, 4);
    EXPECT_EQ(view.cursor_row, 3);
    expect_consistent();
}

TEST_F(typing_test, enter_at_the_end_keeps_the_remembered_indent) {
    load({"    alpha", "after"});
    at(9);
    type("\r");
    EXPECT_EQ(text(), (std::vector<std::string>{"    alpha", "", "after"}));
    // The indent is only a cursor position: the new line is stored empty. A second ENTER there
    // keeps column 4, and the blanks are written when the x is typed.
    EXPECT_EQ(view.cursor_column, 4);
    type("\r");
    EXPECT_EQ(text(), (std::vector<std::string>{"    alpha", "", "", "after"}));
    EXPECT_EQ(view.cursor_column, 4);
    type("x");
    EXPECT_EQ(text()[2], "    x");
    expect_consistent();
}

TEST_F(typing_test, enter_without_auto_indent_starts_at_column_0) {
    options.auto_indent = 0;
    load({"    alpha beta"});
    at(10);
    type("\r");
    EXPECT_EQ(text(), (std::vector<std::string>{"    alpha ", "beta"}));
    EXPECT_EQ(view.cursor_column, 0);
}

TEST_F(typing_test, enter_in_overwrite_mode_splits_too) {
    load({"abcdef"});
    input_modes.input_mode = input_modes.text_entry_mode = mode_overwrite;
    at(3);
    type("\r");
    EXPECT_EQ(text(), (std::vector<std::string>{"abc", "def"}));
}

// A split inside a long indent would make a new line beyond the limit: the
// indent gives way and no character is lost.
TEST_F(typing_test, a_split_beyond_the_limit_cuts_the_indent) {
    // The line is exactly 382 long. Splitting at 50 leaves 332 characters to move down, and an
    // indent of 100 would make 432, so the indent is cut to 50.
    std::string line = std::string(100, ' ') + std::string(282, 'w');
    load({line});
    at(50);
    type("\r");
    std::vector<std::string> lines = text();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(50, ' '));
    EXPECT_EQ(lines[1], std::string(100, ' ') + std::string(282, 'w'));
    EXPECT_EQ(view.cursor_column, 50);
    expect_consistent();
}

TEST_F(typing_test, the_remembered_indent_gives_way_on_a_blank_line) {
    load({std::string(300, ' ') + "x", std::string(200, ' ')});
    at(300);
    type("\r");  // remembers 300
    // Commits the line being left, then moves on by hand; the view has to be worked out from the
    // new current line before the cursor is set.
    line_commit();
    current_line = next_line(current_line);
    view.cursor_row = recompute_view(view.cursor_row);
    damage_view();
    at(10);
    type("\r");
    ASSERT_EQ(text().size(), 4u);
    // The 190 blanks after the cursor and the remembered 300 would make 490, so the indent is cut
    // to 192 and the line ends up at the limit.
    EXPECT_EQ(text()[3].size(), 382u);
    expect_consistent();
}

TEST_F(typing_test, enter_on_the_bottom_row_scrolls) {
    load(numbered_lines(40));
    for (int i = 0; i < 22; ++i) {
        line_commit();
        current_line = next_line(current_line);
    }
    current_line_number_set(23);
    view.cursor_row = recompute_view(24);
    damage_view();
    at(4);
    type("\r");
    // The split leaves "line" on the old line. The new one would fall below row 24, so the view
    // moves down one line.
    EXPECT_EQ(line_text(current_line), " 23");
    EXPECT_EQ(view.cursor_row, 24);
    EXPECT_EQ(line_text(view.top_line), "line 2");
    expect_consistent();
}

TEST_F(typing_test, enter_keeps_the_line_number_exact) {
    load(numbered_lines(30));
    // Called for its effect, with the result dropped: a number is known before the ENTERs, which
    // must then keep it right.
    current_line_number();
    at(2);
    type("\r\r");
    at(0);
    type("\r");
    EXPECT_EQ(current_line_number_keyed(), true_line_number());
    expect_consistent();
}

}  // namespace
