// DelChar, Rubout, DeleteWord, DelLeft, DelRight, DelLine, the joins they
// make and the column-range removal.
#include <gtest/gtest.h>

#include <string>

#include "edit/deletions.h"
#include "edit/motion.h"
#include "edit/typing.h"
#include "edit_fixture.h"

namespace {

// Fixture for the deletion commands: each test loads lines, places the cursor, runs command
// letters through run() and then compares the text, the cursor and the screen.
struct deletions_test : edit_test {
    // Sets the column directly instead of running a motion, so a test can also put the cursor
    // beyond the line's end, as column 5 on "abc".
    void at(int32_t column) {
        view.cursor_column = column;
        restore_text_cursor();
    }
    // Moves down to the line with the given 0-based index, committing.
    void go_to_line(int index) {
        while (true_line_number() - 1 < index && current_line != last_line()) cursor_down();
    }
    // The lines held in the single line buffer, oldest first. The first node is read only when the
    // count is above zero, and each text is taken by its length, not up to a terminator.
    std::vector<std::string> single_line_buffer_text() const {
        std::vector<std::string> lines;
        const line_list& h = single_line_buffer.lines;
        for (const line_record* line = h.count > 0 ? h.first : nullptr; line;
             line = next_line(line)) {
            lines.emplace_back(line->text, static_cast<size_t>(line->length));
        }
        return lines;
    }
};

// The cursor stays at column 2 while the text closes up under it, so the two runs take 'c' and
// then 'd'.
TEST_F(deletions_test, del_char_removes_the_character_at_the_cursor) {
    load({"abcdef"});
    at(2);
    run('D');
    run('D');
    EXPECT_EQ(text()[0], "abef");
    EXPECT_EQ(view.cursor_column, 2);
    expect_consistent();
}

// The character that comes into the last column shows as everywhere else:
// a TAB as the tab display character.
TEST_F(deletions_test, del_char_brings_the_last_column_into_view) {
    for (std::string last : {"Y", "\t"}) {
        // The 79 letters fill columns 0 to 78 and X stands in column 79, so the last character
        // starts in column 80, just off the screen. Deleting at column 0 brings it into column 79.
        load({std::string(79, 'a') + "X" + last});
        at(0);
        run('D');
        EXPECT_EQ(screen_char(79, 2), last == "\t" ? '?' : 'Y');
        expect_consistent();
    }
}

// Column 5 is past the end of "abc", not at it, so the next line isn't joined either. Only the
// exact end, column 3 here, makes a join.
TEST_F(deletions_test, del_char_beyond_the_end_does_nothing) {
    load({"abc", "def"});
    at(5);
    run('D');
    EXPECT_EQ(text(), (std::vector<std::string>{"abc", "def"}));
}

// A join takes the next line out of the list, and that line's text is then found in the single
// line buffer, as after DelLine.
TEST_F(deletions_test, del_char_at_the_end_joins_the_next_line) {
    load({"abc", "def", "ghi"});
    at(3);
    run('D');
    EXPECT_EQ(text(), (std::vector<std::string>{"abcdef", "ghi"}));
    EXPECT_EQ(view.cursor_column, 3);
    EXPECT_EQ(single_line_buffer_text(), (std::vector<std::string>{"def"}));
    expect_consistent();
}

TEST_F(deletions_test, del_char_on_the_last_line_end_changes_nothing) {
    load({"abc", "def"});
    go_to_line(1);
    at(3);
    run('D');
    EXPECT_EQ(text(), (std::vector<std::string>{"abc", "def"}));
    expect_consistent();
}

// The lengths of the two lines to join, and whether the join is expected to be made.
struct join_case {
    size_t first, second;
    bool joined;
};

struct join_limit_test : deletions_test, ::testing::WithParamInterface<join_case> {};

// The limit applies to the sum of both lengths: 200 + 181 = 381 joins, 200 + 182 = 382 is refused.
// A refused join leaves both lines as they were and nothing in the line buffer.
TEST_P(join_limit_test, joins_up_to_381_characters) {
    const join_case& c = GetParam();
    std::string a(c.first, 'a'), b(c.second, 'b');
    load({a, b});
    at(static_cast<int32_t>(c.first));
    run('D');
    if (c.joined) {
        EXPECT_EQ(text(), (std::vector<std::string>{a + b}));
    } else {
        EXPECT_EQ(text(), (std::vector<std::string>{a, b}));
        EXPECT_EQ(message().substr(0, 33), "Can't join lines - lines too long");
        EXPECT_EQ(line_buffer.length, 0);
    }
    expect_consistent();
}

INSTANTIATE_TEST_SUITE_P(limits, join_limit_test,
                         ::testing::Values(join_case{200, 181, true}, join_case{200, 182, false},
                                           join_case{0, 381, true}, join_case{381, 1, false}));

TEST_F(deletions_test, a_join_on_the_bottom_row_removes_the_line_below_the_screen) {
    load(numbered_lines(30));
    go_to_line(22);
    ASSERT_EQ(view.cursor_row, 24);
    at(7);
    run('D');
    EXPECT_EQ(line_text(current_line), "line 23line 24");
    EXPECT_EQ(text().size(), 29u);
    expect_consistent();
}

TEST_F(deletions_test, a_join_at_the_last_line_of_the_file) {
    load({"one", "two"});
    at(3);
    run('D');
    EXPECT_EQ(text(), (std::vector<std::string>{"onetwo"}));
    expect_consistent();
}

// DelRight leaves "abc", and three DelChars at column 0 use it up. Moving down commits the line,
// so the check sees it as stored: empty, but still there.
TEST_F(deletions_test, deleting_every_character_left_by_del_right_leaves_the_line_empty) {
    load({"abcdef", "next"});
    at(3);
    run('k');
    at(0);
    for (int i = 0; i < 3; ++i) run('D');
    cursor_down();
    EXPECT_EQ(text(), (std::vector<std::string>{"", "next"}));
    expect_consistent();
}

TEST_F(deletions_test, rubout_deletes_left_of_the_cursor) {
    load({"abcdef"});
    at(3);
    run('#');
    EXPECT_EQ(text()[0], "abdef");
    EXPECT_EQ(view.cursor_column, 2);
    expect_consistent();
}

// With the cursor at column 6 of a three-character line there is nothing to the left to delete, so
// only the column changes, from 6 to 5.
TEST_F(deletions_test, rubout_beyond_the_end_only_moves_left) {
    load({"abc"});
    at(6);
    run('#');
    EXPECT_EQ(text()[0], "abc");
    EXPECT_EQ(view.cursor_column, 5);
}

TEST_F(deletions_test, rubout_at_column_0_of_the_first_line_does_nothing) {
    load({"abc", "def"});
    run('#');
    EXPECT_EQ(text(), (std::vector<std::string>{"abc", "def"}));
    expect_consistent();
}

// The cursor ends at the seam: on the upper line's row, at column 3, the old length of "abc".
TEST_F(deletions_test, rubout_at_column_0_joins_with_the_line_above) {
    load({"abc", "def", "ghi"});
    go_to_line(1);
    run('#');
    EXPECT_EQ(text(), (std::vector<std::string>{"abcdef", "ghi"}));
    EXPECT_EQ(view.cursor_column, 3);
    EXPECT_EQ(view.cursor_row, 2);
    expect_consistent();
}

// Overwrite mode changes Rubout only within a line, where it becomes a plain step left. At column
// 0 it still joins with the line above.
TEST_F(deletions_test, rubout_in_overwrite_mode_moves_left_and_keeps_the_text) {
    load({"abc", "def"});
    input_modes.text_entry_mode = input_modes.input_mode = mode_overwrite;
    at(2);
    run('#');
    EXPECT_EQ(text()[0], "abc");
    EXPECT_EQ(view.cursor_column, 1);
    go_to_line(1);
    at(0);
    run('#');
    EXPECT_EQ(text(), (std::vector<std::string>{"abcdef"}));
    expect_consistent();
}

// A line, the cursor column DeleteWord starts from, and the line expected afterwards. The column
// itself must not change.
struct word_case {
    std::string line;
    int32_t column;
    std::string after;
};

struct delete_word_test : deletions_test, ::testing::WithParamInterface<word_case> {};

TEST_P(delete_word_test, deletes_delimiters_and_the_word_after_them) {
    const word_case& c = GetParam();
    load({c.line});
    at(c.column);
    run('W');
    EXPECT_EQ(text()[0], c.after);
    EXPECT_EQ(view.cursor_column, c.column);
    expect_consistent();
}

// From "foo  bar" at 3 both blanks and the word go, while at 0 of "foo bar baz" only "foo" goes
// and the blank after it stays. A parenthesis counts as a delimiter, but a TAB doesn't: "x\ty"
// goes as one word. In "ab , ;" no word follows, and only the blank at column 2 goes.
INSTANTIATE_TEST_SUITE_P(
    words, delete_word_test,
    ::testing::Values(word_case{"foo  bar", 3, "foo"}, word_case{"foo bar baz", 0, " bar baz"},
                      word_case{"foo bar baz", 4, "foo  baz"}, word_case{"a(b) c", 1, "a) c"},
                      word_case{"x\ty z", 0, " z"}, word_case{"ab , ;", 2, "ab, ;"}));

// Column 6 is the 'r', the last character of the line. The command rings once and leaves the text
// alone.
TEST_F(deletions_test, delete_word_at_the_last_stored_characters_rings) {
    load({"foo bar"});
    at(6);
    int bells = keyboard.bell_count;
    run('W');
    EXPECT_EQ(text()[0], "foo bar");
    EXPECT_EQ(keyboard.bell_count, bells + 1);
}

// After DelRight the line ends at column 3, so column 5 lies beyond it, and the characters that
// stood there before must not be taken for a word.
TEST_F(deletions_test, delete_word_beyond_a_line_cut_by_del_right_rings) {
    load({"foo bar baz"});
    at(3);
    run('k');
    at(5);
    int bells = keyboard.bell_count;
    run('W');
    EXPECT_EQ(text()[0], "foo");
    EXPECT_EQ(keyboard.bell_count, bells + 1);
}

TEST_F(deletions_test, del_left_removes_everything_left_of_the_cursor) {
    load({"abcdefgh"});
    at(3);
    run('d');
    EXPECT_EQ(text()[0], "defgh");
    EXPECT_EQ(view.cursor_column, 0);
    expect_consistent();
}

TEST_F(deletions_test, del_left_on_a_long_line_refills_the_row) {
    std::string line;
    for (int i = 0; i < 200; ++i) line += static_cast<char>('a' + i % 26);
    // Column 30 fits the unscrolled screen; column 120 needs a scrolled view, which must come back
    // as the cursor goes to column 0. The remaining 170 and 80 characters both fill the whole row.
    for (int32_t column : {30, 120}) {
        load({line, "x"});
        at(column);
        run('d');
        EXPECT_EQ(text()[0], line.substr(column));
        expect_consistent();
    }
}

// Ten typed characters take the line from a stored length of 2 to 12. DelLeft at column 1 must
// work with the typed length and keep all eleven characters from 'b' on.
TEST_F(deletions_test, del_left_after_typing_beyond_the_stored_length) {
    load({"ab", "next"});
    at(2);
    for (char c : std::string("cdefghijkl")) type_character(c);
    at(1);
    run('d');
    cursor_down();
    EXPECT_EQ(text(), (std::vector<std::string>{"bcdefghijkl", "next"}));
    expect_consistent();
}

TEST_F(deletions_test, del_left_at_the_end_empties_the_line) {
    load({"abc", "next"});
    at(3);
    run('d');
    cursor_down();
    EXPECT_EQ(text(), (std::vector<std::string>{"", "next"}));
}

// DelRight at column 0 empties the line but doesn't remove it or join the next one.
TEST_F(deletions_test, del_right_removes_from_the_cursor_to_the_end) {
    load({"abcdef", "next"});
    at(2);
    run('k');
    EXPECT_EQ(text()[0], "ab");
    at(0);
    run('k');
    cursor_down();
    EXPECT_EQ(text(), (std::vector<std::string>{"", "next"}));
    expect_consistent();
}

TEST_F(deletions_test, del_line_removes_the_line_into_the_single_line_buffer) {
    load({"one", "two", "three"});
    go_to_line(1);
    at(2);
    run('l');
    EXPECT_EQ(text(), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(line_text(current_line), "three");
    EXPECT_EQ(view.cursor_column, 2);
    EXPECT_EQ(single_line_buffer_text(), (std::vector<std::string>{"two"}));
    expect_consistent();
}

// With no line below to move up, the cursor goes to "two", one row higher: from row 4 to row 3.
TEST_F(deletions_test, del_line_on_the_last_line_goes_to_the_line_above) {
    load({"one", "two", "three"});
    go_to_line(2);
    run('l');
    EXPECT_EQ(text(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(line_text(current_line), "two");
    EXPECT_EQ(view.cursor_row, 3);
    expect_consistent();
}

// The text always keeps at least one line, so the only line is replaced by an empty one.
TEST_F(deletions_test, del_line_on_the_only_line_leaves_one_empty_line) {
    load({"only"});
    run('l');
    EXPECT_EQ(text(), (std::vector<std::string>{""}));
    expect_consistent();
}

// One command with a count of 3 gathers its lines in the buffer in file order. The next DelLine is
// a new command and replaces them, so only "e" is left there.
TEST_F(deletions_test, a_repeated_del_line_keeps_every_line_in_order) {
    load({"a", "b", "c", "d", "e"});
    go_to_line(1);
    run('l', 3);
    EXPECT_EQ(text(), (std::vector<std::string>{"a", "e"}));
    EXPECT_EQ(single_line_buffer_text(), (std::vector<std::string>{"b", "c", "d"}));
    run('l');
    EXPECT_EQ(single_line_buffer_text(), (std::vector<std::string>{"e"}));
    expect_consistent();
}

TEST_F(deletions_test, del_line_fills_the_bottom_row_from_below) {
    load(numbered_lines(40));
    go_to_line(5);
    run('l');
    EXPECT_EQ(screen_row_trimmed(24), "line 24");
    expect_consistent();
}

TEST_F(deletions_test, del_line_of_the_last_line_on_the_top_row) {
    load(numbered_lines(30));
    // The last line is put on the top text row by hand, with its number set along with it. Once it
    // is deleted the view has no line of its own left and must find a new top line above.
    current_line = last_line();
    current_line_number_set(30);
    view.cursor_row = recompute_view(first_text_row);
    damage_view();
    ASSERT_EQ(view.top_line, last_line());
    run('l');
    EXPECT_EQ(line_text(current_line), "line 29");
    expect_consistent();
}

TEST_F(deletions_test, delete_range_removes_columns_from_the_line_and_its_row) {
    std::string line;
    for (int i = 0; i < 120; ++i) line += static_cast<char>('a' + i % 26);
    load({"first", line});
    line_record* second = next_line(current_line);
    // Both columns are inclusive: 5 to 9 removes five characters, and the text goes on from column
    // 10. The last argument is the line's screen row. The line isn't the cursor's line here.
    delete_range(second, 5, 9, 3);
    std::string want = line.substr(0, 5) + line.substr(10);
    EXPECT_EQ(line_text(second), want);
    EXPECT_EQ(screen_row(3), shown_row(want));
    // A right column past the end is cut to the line's length, so 100 to 500 leaves 100
    // characters. A range wholly past the end, such as 200 to 210, changes nothing.
    delete_range(second, 100, 500, 3);
    EXPECT_EQ(line_text(second), want.substr(0, 100));
    delete_range(second, 200, 210, 3);
    EXPECT_EQ(line_text(second), want.substr(0, 100));
    expect_consistent();

    // Left and right of a view scrolled to column 20: the view stays.
    view.cursor_column = 30;
    hscroll_to(20);
    restore_text_cursor();
    want = want.substr(0, 2) + want.substr(5, 95);
    delete_range(second, 2, 4, 3);
    delete_range(second, 200, 210, 3);
    EXPECT_EQ(terminal.view_left, 20);
    EXPECT_EQ(line_text(second), want);
    EXPECT_EQ(screen_row(3), shown_row(want));
    expect_consistent();
}

TEST_F(deletions_test, the_line_number_stays_exact_through_deletions) {
    load(numbered_lines(30));
    current_line_number();
    go_to_line(4);
    run('l');
    at(6);
    run('D');
    run('D');
    run('#');
    at(0);
    run('#');
    go_to_line(40);
    run('l');
    EXPECT_EQ(current_line_number_keyed(), true_line_number());
    expect_consistent();
}

}  // namespace
