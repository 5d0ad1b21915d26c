// Character, line, word, paragraph and screen-row motions and the edge
// motions.
#include <gtest/gtest.h>

#include <string>

#include "edit/motion.h"
#include "edit/typing.h"
#include "edit_fixture.h"

namespace {

// Runs motions by their command character on a loaded list of lines and checks the current line,
// the cursor and the edges of the view. The text rows are 2 to 24, so a full screen shows 23
// lines; columns count from 0. The arrow motions leave a key in view.last_motion_key, 'K' for
// left, 'M' for right, 'H' for up and 'P' for down, and the ';' and ':' commands take their
// direction from it, so their tests depend on the motion run just before.
struct motion_test : edit_test {
    // Sets the column without a check against the line's length, so a test can start in the blank
    // area past the text.
    void at(int32_t column) {
        view.cursor_column = column;
        restore_text_cursor();
    }
};

TEST_F(motion_test, left_at_column_0_goes_to_the_end_of_the_line_above) {
    load({"one", "two", "three", "four", "five"});
    place(5, 6);
    run(',');
    EXPECT_EQ(line_text(current_line), "four");
    EXPECT_EQ(view.cursor_column, 4);
    EXPECT_EQ(view.last_motion_key, 'K');
    expect_consistent();
}

TEST_F(motion_test, left_at_the_start_of_the_file_stays) {
    load({"one"});
    run(',');
    EXPECT_EQ(view.cursor_column, 0);
    expect_consistent();
}

TEST_F(motion_test, right_stops_at_column_382) {
    load({"x"});
    at(381);
    run('.');
    EXPECT_EQ(view.cursor_column, 382);
    run('.');
    EXPECT_EQ(view.cursor_column, 382);
    EXPECT_EQ(message().substr(0, 25), "Maximum line size reached");
    EXPECT_EQ(view.last_motion_key, 'M');
    expect_consistent();
}

TEST_F(motion_test, right_scrolls_the_view_at_the_last_screen_column) {
    load({std::string(200, 'a'), "b"});
    // The view shows columns 0 to 79, so the step to column 80 moves its left edge from 0 to 1.
    at(79);
    run('.');
    EXPECT_EQ(terminal.view_left, 1);
    expect_consistent();
}

// A vertical step off the edge row scrolls the view one line; the cursor
// stays on that row.
struct edge_step_case {
    const char* name;
    int32_t number;  // line placed on row
    int row;
    char key;
    const char* current;  // afterwards
    const char* top;
    const char* bottom;
    int motion_key;
};

struct edge_step_test : motion_test, ::testing::WithParamInterface<edge_step_case> {};

TEST_P(edge_step_test, scrolls_one_line) {
    const edge_step_case& c = GetParam();
    load(numbered_lines(40));
    place(c.number, c.row);
    run(c.key);
    EXPECT_EQ(view.cursor_row, c.row);
    EXPECT_EQ(line_text(current_line), c.current);
    EXPECT_EQ(line_text(view.top_line), c.top);
    EXPECT_EQ(line_text(view.bottom_line), c.bottom);
    EXPECT_EQ(view.last_motion_key, c.motion_key);
    expect_consistent();
}

INSTANTIATE_TEST_SUITE_P(rows, edge_step_test,
                         ::testing::Values(edge_step_case{"down_on_the_bottom_row", 23, 24, '$',
                                                          "line 24", "line 2", "line 24", 'P'},
                                           edge_step_case{"up_on_the_top_row", 10, 2, '^', "line 9",
                                                          "line 9", "line 31", 'H'}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(motion_test, up_on_the_top_row_near_the_end_recomputes_the_bottom) {
    load(numbered_lines(30));
    place(25, 2);
    ASSERT_EQ(view.bottom_line, last_line());
    run('^');
    EXPECT_EQ(line_text(view.top_line), "line 24");
    EXPECT_EQ(view.bottom_line, last_line());
    expect_consistent();
}

TEST_F(motion_test, vertical_motions_stop_at_the_ends_and_keep_the_column) {
    load({"a long first line", "b"});
    at(12);
    run('^');
    EXPECT_EQ(line_text(current_line), "a long first line");
    run('$');
    run('$');
    EXPECT_EQ(line_text(current_line), "b");
    EXPECT_EQ(view.cursor_column, 12);
    expect_consistent();
}

TEST_F(motion_test, motions_commit_the_line_buffer) {
    load({"abc", "def"});
    at(3);
    type_character('x');
    run('$');
    EXPECT_EQ(line_buffer.length, 0);
    // Reads the record itself, to show that the typed x has reached the line list; a line_buffer
    // length of 0 means that no edit is pending.
    EXPECT_EQ(std::string(first_line()->text, first_line()->length), "abcx");
}

struct word_motion_case {
    std::string line;
    int32_t from, to;
};

// Two classes, because gtest ties a list of values to a suite and each direction needs its own
// list.
struct word_right_test : motion_test, ::testing::WithParamInterface<word_motion_case> {};
struct word_left_test : motion_test, ::testing::WithParamInterface<word_motion_case> {};

TEST_P(word_right_test, goes_to_the_next_word_on_the_line) {
    load({GetParam().line, "next"});
    at(GetParam().from);
    run(']');
    EXPECT_EQ(view.cursor_column, GetParam().to);
    expect_consistent();
}

TEST_P(word_left_test, goes_to_the_start_of_the_word_before) {
    load({GetParam().line, "next"});
    at(GetParam().from);
    run('[');
    EXPECT_EQ(view.cursor_column, GetParam().to);
    expect_consistent();
}

// From the a of "a, (b)" the next word is b in column 4, past the comma, the blank and the
// bracket. In "foo\tbar baz" the answer is 8, the b of baz: a TAB takes one column and does not
// end the word. With no further word on the line the cursor stays.
INSTANTIATE_TEST_SUITE_P(
    words, word_right_test,
    ::testing::Values(word_motion_case{"foo bar", 0, 4}, word_motion_case{"foo bar", 4, 4},
                      word_motion_case{"foo bar", 2, 4}, word_motion_case{"a, (b)", 0, 4},
                      word_motion_case{"foo\tbar baz", 0, 8}, word_motion_case{"foo   ", 0, 0},
                      word_motion_case{"ab", 10, 10}));

// From inside a word the motion goes to that word's own start (6 to 4), from its start to the word
// before (4 to 0), and from far past the text to the last word (20 to 4). With no word before, as
// in "  abc" or an empty line, the cursor stays.
INSTANTIATE_TEST_SUITE_P(
    words, word_left_test,
    ::testing::Values(word_motion_case{"foo bar", 4, 0}, word_motion_case{"  abc", 2, 2},
                      word_motion_case{"foo bar", 6, 4}, word_motion_case{"foo bar", 0, 0},
                      word_motion_case{"foo bar", 20, 4}, word_motion_case{"foo (bar)", 5, 0},
                      word_motion_case{"", 3, 3}));

TEST_F(motion_test, start_and_end_of_line) {
    load({"hello world"});
    at(4);
    run('>');
    EXPECT_EQ(view.cursor_column, 11);
    EXPECT_EQ(view.last_motion_key, 'M');
    run('<');
    EXPECT_EQ(view.cursor_column, 0);
    EXPECT_EQ(view.last_motion_key, 'K');
    expect_consistent();
}

TEST_F(motion_test, end_of_a_long_line_scrolls_the_view) {
    load({std::string(300, 'z'), "b"});
    run('>');
    EXPECT_EQ(view.cursor_column, 300);
    EXPECT_GE(terminal.view_right, 300);
    expect_consistent();
    run('<');
    EXPECT_EQ(terminal.view_left, 0);
    expect_consistent();
}

TEST_F(motion_test, ext_motion_follows_the_last_motion_key) {
    load(numbered_lines(100));
    at(3);
    run(';');  // no motion yet: nothing
    EXPECT_EQ(view.cursor_column, 3);
    EXPECT_EQ(line_text(current_line), "line 1");
    run(',');
    // The ',' moved to column 2 and left 'K', so this goes on to the start of the line.
    run(';');
    EXPECT_EQ(view.cursor_column, 0);
    run('$');
    // The 'P' of the step down makes this a page of 22 lines: the top goes from 1 to 23 and the
    // current line from 2 to 24.
    run(';');  // pages down
    EXPECT_EQ(line_text(view.top_line), "line 23");
    EXPECT_EQ(line_text(current_line), "line 24");
    expect_consistent();
}

TEST_F(motion_test, screen_rows_home_middle_last) {
    load(numbered_lines(100));
    place(30, 10);
    at(2);
    run('M');
    EXPECT_EQ(view.cursor_row, 13);
    EXPECT_EQ(line_text(current_line), "line 33");
    run('L');
    EXPECT_EQ(view.cursor_row, 24);
    EXPECT_EQ(line_text(current_line), "line 44");
    run('H');
    EXPECT_EQ(view.cursor_row, 2);
    EXPECT_EQ(line_text(current_line), "line 22");
    EXPECT_EQ(view.cursor_column, 2);
    expect_consistent();
}

TEST_F(motion_test, middle_and_last_stop_at_a_short_file_end) {
    load(numbered_lines(5));
    run('M');
    EXPECT_EQ(line_text(current_line), "line 5");
    EXPECT_EQ(view.cursor_row, 6);
    run('L');
    EXPECT_EQ(view.cursor_row, 6);
    expect_consistent();
}

TEST_F(motion_test, screen_edge_motion_follows_the_last_motion_key) {
    load(numbered_lines(100));
    place(30, 10);
    at(5);
    run('.');
    run(':');
    EXPECT_EQ(view.cursor_column, 79);
    run(',');
    run(':');
    EXPECT_EQ(view.cursor_column, 0);
    run('$');
    run(':');
    EXPECT_EQ(view.cursor_row, 24);
    run('^');
    run(':');
    EXPECT_EQ(view.cursor_row, 2);
    expect_consistent();
}

// Paragraphs: A (lines 1-2), empty 3-4, B (5-7), empty 8, C (9).
const std::vector<std::string> paragraphs = {"a1", "a2", "", "", "b1", "b2", "b3", "", "c1"};

struct paragraph_case {
    int32_t from;   // 1-based line
    int32_t start;  // para_start of it
    int32_t end;    // para_end of it
};

struct paragraph_test : motion_test, ::testing::WithParamInterface<paragraph_case> {};

TEST_P(paragraph_test, start_and_end_of_the_paragraph) {
    load(paragraphs);
    line_record* from = walk_lines(first_line(), '+', GetParam().from - 1);
    EXPECT_EQ(line_number_of(para_start(from)), GetParam().start);
    EXPECT_EQ(line_number_of(para_end(from)), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(lines, paragraph_test,
                         ::testing::Values(paragraph_case{1, 1, 2}, paragraph_case{2, 1, 2},
                                           paragraph_case{3, 1, 7}, paragraph_case{4, 1, 7},
                                           paragraph_case{6, 5, 7}, paragraph_case{8, 5, 9},
                                           paragraph_case{9, 9, 9}));

TEST_F(motion_test, paragraph_ends_of_edge_files) {
    load({"", "", "x"});
    EXPECT_EQ(line_number_of(para_start(first_line())), 2);
    load({"x", "", ""});
    EXPECT_EQ(line_number_of(para_end(last_line())), 3);
    EXPECT_EQ(line_number_of(para_start(last_line())), 1);
}

TEST_F(motion_test, para_up_climbs_from_paragraph_to_paragraph) {
    load(paragraphs);
    place(9, 10);
    at(1);
    run('{');
    EXPECT_EQ(line_number_of(current_line), 5);
    EXPECT_EQ(view.cursor_column, 0);
    run('{');
    EXPECT_EQ(line_number_of(current_line), 1);
    run('{');
    EXPECT_EQ(line_number_of(current_line), 1);
    expect_consistent();
}

TEST_F(motion_test, para_down_goes_to_the_line_after_the_paragraph) {
    load(paragraphs);
    run('}');
    EXPECT_EQ(line_number_of(current_line), 3);
    run('}');
    EXPECT_EQ(line_number_of(current_line), 8);
    run('}');  // the last paragraph ends the file
    EXPECT_EQ(line_number_of(current_line), 9);
    // With no line to go on to, the cursor goes to the end of "c1" instead.
    EXPECT_EQ(view.cursor_column, 2);
    expect_consistent();
}

TEST_F(motion_test, paragraph_motions_off_the_screen_recentre) {
    std::vector<std::string> lines = numbered_lines(60);
    lines[40] = "";
    load(lines);
    run('}');
    EXPECT_EQ(line_number_of(current_line), 41);
    EXPECT_EQ(view.cursor_row, middle_text_row());
    expect_consistent();
    EXPECT_EQ(current_line_number_keyed(), 41);
    run('{');
    EXPECT_EQ(line_number_of(current_line), 1);
    expect_consistent();
}

}  // namespace
