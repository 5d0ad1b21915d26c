// The column command on the headless screen: marking, Copy, Kill, Delete,
// Paste, Insert and Erase with their messages, the undo of each, Again with
// a saved area and the right limit of column marking.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "blocks/column_fixture.h"
#include "edit/deletions.h"
#include "platform/headless.h"
#include "support/key_script.h"
#include "support/line_lists.h"
#include "undo_replay/undo_replay.h"

namespace {

std::string rights(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<right>";
    return s;
}

// Copy, Kill and Delete: what the file and the buffer hold afterwards, the
// message, and undo back to the starting text.
struct cut_case {
    const char* name;
    lines start;
    int32_t column;  // on line 1
    std::string keys;
    lines text;
    lines buffer;  // the buffer starts as {"keep"}
    const char* message;
};

const cut_case cut_cases[] = {
    {"copy clips to each line's end",
     {"0123456789abcdefghijKLMNO", "0123456789abcde", "01234"},
     10,
     "<down><down><right>" + rights(9) + "c",
     {"0123456789abcdefghijKLMNO", "0123456789abcde", "01234"},
     {"abcdefghij", "abcde", ""},
     "10 columns x 3 lines copied"},
    {"kill past the line's end deletes what is there",
     {"abcd"},
     3,
     "<right><right><right>k",
     {"abc"},
     {"keep"},
     "3 columns x 1 lines deleted"},
    {"delete copies and deletes",
     {"abcdefgh", "ABCDEFGH", "ijklmnop", "rest"},
     1,
     "<down><down><right>" + rights(4) + "d",
     {"agh", "AGH", "iop", "rest"},
     {"bcdef", "BCDEF", "jklmn"},
     "5 columns x 3 lines copied, deleted"},
    {"marked upwards and leftwards",
     {"abcdefgh", "ABCDEFGH", "ijklmnop"},
     4,
     "<down><down><up><left><left><left>k",
     {"abcdefgh", "ABCDEFGH", "ijklmnop"},
     {"keep"},
     nullptr},
};

TEST_F(column_test, copy_kill_and_delete) {
    for (const cut_case& c : cut_cases) {
        SCOPED_TRACE(c.name);
        load(c.start);
        fill_buffer({"keep"});
        at(c.name[0] == 'm' ? 3 : 1, c.column);
        column(c.keys);
        if (c.message != nullptr) {
            EXPECT_EQ(text(), c.text);
            EXPECT_EQ(shown_message(), c.message);
        }
        EXPECT_EQ(buffer(), c.buffer);
        expect_consistent();
        undo();
        EXPECT_EQ(text(), c.start);
        expect_consistent();
    }
}

// Marking up from line 3 and left from column 4: lines 2 to 3, columns 1 to 4.
TEST_F(column_test, an_area_marked_backwards_is_put_in_order) {
    load({"abcdefgh", "ABCDEFGH", "ijklmnop"});
    at(3, 4);
    column("<up><left><left><left><left>c");
    EXPECT_EQ(buffer(), (lines{"BCDE", "jklm"}));
    EXPECT_EQ(shown_message(), "4 columns x 2 lines copied");
    EXPECT_EQ(current_line, next_line(first_line()));
    EXPECT_EQ(view.cursor_column, 1);
    expect_consistent();
}

// A one-line area takes as many file lines as the buffer has; a marked area
// must have the buffer's line count.
struct paste_case {
    const char* name;
    int32_t line;
    std::string keys;
    lines text;
    const char* message;
};

TEST_F(column_test, paste_sizes) {
    const lines start = {"aaaa", "bbbb", "cccc", "dddd"};
    const paste_case cases[] = {
        {"at once into the cursor line and two below",
         2,
         "p",
         {"aaaa", "bXYbbb", "c12ccc", "d-ddd"},
         "2 columns x 3 lines pasted"},
        {"with one line below refused", 3, "p", start, "Column and area line sizes differ"},
        {"four marked lines refuse three", 1, "<down><down><down>p", start,
         "Column and area line sizes differ"},
        {"three marked lines take three",
         1,
         "<down><down><right>p",
         {"aXYaaa", "b12bbb", "c-ccc", "dddd"},
         "2 columns x 3 lines pasted"},
    };
    for (const paste_case& c : cases) {
        SCOPED_TRACE(c.name);
        load(start);
        fill_buffer({"XY", "12", "-"});
        at(c.line, 1);
        column(c.keys);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(shown_message(), c.message);
        expect_consistent();
        undo();
        EXPECT_EQ(text(), start);
        expect_consistent();
    }
    fill_buffer({});
    column("p");
    EXPECT_EQ(shown_message(), "Column buffer empty - Nothing to paste");
}

// A short line is padded up to the cursor column; an empty buffer line
// leaves its line alone; undo gives back every line's old length.
TEST_F(column_test, paste_pads_short_lines_and_undo_takes_the_padding_back) {
    const lines start = {"ab", "abcdefgh", "", "xyz"};
    load(start);
    fill_buffer({"XY", "", "Z"});
    at(1, 5);
    column("p");
    EXPECT_EQ(text(), (lines{"ab   XY", "abcdefgh", "     Z", "xyz"}));
    EXPECT_EQ(shown_message(), "2 columns x 3 lines pasted");
    EXPECT_EQ(view.cursor_column, 5);
    EXPECT_EQ(current_line, first_line());
    expect_consistent();
    undo();
    EXPECT_EQ(text(), start);
    EXPECT_EQ(shown_message(), "2 columns x 3 lines deleted");
    expect_consistent();
}

// The paste stops at the first line that would pass 382 characters: the
// lines before it keep the paste, and undo takes back just those.
TEST_F(column_test, a_paste_stopped_by_the_line_length_is_undone_exactly) {
    const lines start = {"short", std::string(380, 'x'), "third", "fourth"};
    load(start);
    fill_buffer({"AAA", "BBB", "CCC"});
    at(1, 2);
    column("p");
    EXPECT_EQ(text(), (lines{"shAAAort", std::string(380, 'x'), "third", "fourth"}));
    EXPECT_EQ(shown_message(), "1+ pastes skipped - line too long");
    expect_consistent();
    EXPECT_EQ(undo_item_count(), 1);
    undo();
    EXPECT_EQ(text(), start);
    expect_consistent();
}

TEST_F(column_test, insert_puts_blanks_into_lines_longer_than_the_column) {
    const lines start = {"abcdef", "ab", "abc", "rest"};
    load(start);
    at(1, 2);
    column("<down><down><right><right><right>i");
    EXPECT_EQ(text(), (lines{"ab   cdef", "ab", "ab   c", "rest"}));
    EXPECT_EQ(shown_message(), "3 columns x 3 lines pasted");
    expect_consistent();
    undo();
    EXPECT_EQ(text(), start);
    // Chosen at once: one blank at the cursor column.
    at(4, 1);
    column("i");
    EXPECT_EQ(text()[3], "r est");
}

// The text killed from the ends of lines comes back though Insert, whose
// rule leaves lines that end at the column alone, is the letter in force.
TEST_F(column_test, undo_of_a_kill_at_the_line_ends_with_insert_in_force) {
    const lines start = {"abcdef", "abcdef", "zzzz"};
    load(start);
    at(1, 3);
    column("<down><right><right><right>k");
    EXPECT_EQ(text(), (lines{"abc", "abc", "zzzz"}));
    at(3, 0);
    column("i");
    EXPECT_EQ(text()[2], " zzzz");
    undo();
    undo();
    EXPECT_EQ(text(), start);
    expect_consistent();
}

// The paste replaces the records of lines that grow, the first line's too:
// the area is found again from the line before it.
TEST_F(column_test, the_area_after_a_paste_is_made_of_the_new_records) {
    load({"a", "b", "c"});
    fill_buffer({"long text", "more text"});
    at(1, 1);
    column("p");
    EXPECT_EQ(column_area.first_line, first_line());
    EXPECT_EQ(column_area.last_line, next_line(first_line()));
    EXPECT_EQ(column_area.line_count, 2);
    EXPECT_EQ(saved_column_area.first_line, first_line());
    expect_consistent();
}

// Xchng swaps the whole buffers; twice gives both back.
TEST_F(column_test, exchange_with_the_line_block_buffer) {
    load({"abc"});
    fill_buffer({"col 1", "col 2"});
    line_record* line = line_of_text("line");
    list_append(&line_block_buffer.lines, line);
    column("x");
    EXPECT_EQ(buffer(), (lines{"line"}));
    EXPECT_EQ(shown_message(), "Column and Line buffers exchanged");
    column("x");
    EXPECT_EQ(buffer(), (lines{"col 1", "col 2"}));
    ASSERT_EQ(line_block_buffer.lines.count, 1);
    EXPECT_EQ(line_block_buffer.lines.first, line);
    EXPECT_EQ(prev_line(line), nullptr);
    // A count runs it once.
    headless_queue_keys(key_script("x"));
    run('c', 2);
    EXPECT_EQ(buffer(), (lines{"line"}));
    line_list_free(&line_block_buffer.lines);
}

TEST_F(column_test, erase_empties_the_buffer) {
    load({"abc"});
    fill_buffer({"x", "y"});
    column("e");
    EXPECT_TRUE(buffer().empty());
    EXPECT_EQ(shown_message(), "Column Area buffer emptied");
}

// Cursor-right rings at column 382, the furthest the cursor goes; on a wide
// screen marking goes on past column 79.
TEST_F(column_test, the_right_limit_of_column_marking) {
    load({std::string(382, 'x')});
    at(1, 379);
    int bells = keyboard.bell_count;
    headless_queue_keys(key_script("<right>" + rights(4)));
    EXPECT_THROW(run('c'), headless_keys_exhausted);
    EXPECT_EQ(keyboard.bell_count, bells + 1);
    EXPECT_EQ(screen_text(49, 0, 29), "[Start Col:379, End Col :382]");

    stop();
    start(132, 30);
    load({std::string(200, 'y')});
    at(1, 78);
    bells = keyboard.bell_count;
    column("<right>" + rights(50) + "c");
    EXPECT_EQ(keyboard.bell_count, bells);
    EXPECT_EQ(buffer(), (lines{std::string(51, 'y')}));
}

TEST_F(column_test, a_count_repeats_the_operation) {
    load({"abcdefgh", "ABCDEFGH"});
    at(1, 1);
    headless_queue_keys(key_script("<down><right><right>k"));
    run('c', 2);
    EXPECT_EQ(text(), (lines{"afgh", "AFGH"}));
    undo();
    undo();
    EXPECT_EQ(text(), (lines{"abcdefgh", "ABCDEFGH"}));
    // Cancelled, the command does not start marking again for the count.
    headless_queue_keys(key_script("<ret>"));
    run('c', 3);
    EXPECT_EQ(text(), (lines{"abcdefgh", "ABCDEFGH"}));
}

// ---------------------------------------------------------------- Again

TEST_F(column_test, again_repeats_the_operation_on_the_saved_area) {
    load({"abcdefgh", "ABCDEFGH", "ijkl"});
    at(1, 2);
    column("<down><right><right>k");
    at(3, 0);
    again();
    EXPECT_EQ(text(), (lines{"abgh", "ABGH", "ijkl"}));
    EXPECT_EQ(current_line, first_line());
    expect_consistent();
}

TEST_F(column_test, again_pastes_at_the_cursor) {
    load({"abcd", "efgh", "ijkl", "mnop"});
    fill_buffer({"X", "Y"});
    at(1, 1);
    column("p");
    at(3, 2);
    again();
    EXPECT_EQ(text(), (lines{"aXbcd", "eYfgh", "ijXkl", "mnYop"}));
    expect_consistent();
}

TEST_F(column_test, again_after_a_cancelled_selection_runs_nothing) {
    for (const char* keys : {"<down><ret>", "<down><right><right><ret>"}) {
        SCOPED_TRACE(keys);
        load({"abcd", "efgh"});
        fill_buffer({"X"});
        at(1, 1);
        column(keys);
        again();
        EXPECT_EQ(text(), (lines{"abcd", "efgh"}));
        EXPECT_EQ(buffer(), (lines{"X"}));
        EXPECT_EQ(undo_item_count(), 0);
    }
}

// The saved area's lines leave the file in several ways; Again refuses each
// without reading a freed record (the sanitizer build catches that).
void delete_first_line(column_test& t) {
    t.at(1, 0);
    t.run('l');
}
void undo_inserted_lines(column_test& t) {
    t.at(1, 0);
    t.undo();
}
// Other records in their place, as a wrap or a line-block kill leaves them.
// They are made to reuse the freed records' memory, as the pool hands it
// out again.
void replace_the_lines(column_test&) {
    line_list* list = &current_text_state.lines;
    line_record* first = first_line();
    line_record* second = next_line(first);
    int32_t first_capacity = line_capacity(first), second_capacity = line_capacity(second);
    int status = 0;
    list_unlink(list, first, &status);
    list_unlink(list, second, &status);
    line_record_free(first);
    line_record_free(second);
    for (int32_t capacity : {second_capacity, first_capacity}) {
        line_record* r = line_record_new(capacity);
        r->length = capacity;
        std::memset(r->text, 'n', static_cast<size_t>(capacity));
        list_insert_after(list, nullptr, r, &status);
    }
    current_line = first_line();
    current_line_number_set(1);
    view.cursor_row = recompute_view(first_text_row);
    damage_view();
}

TEST_F(column_test, again_refuses_an_area_whose_lines_have_left_the_file) {
    const struct {
        const char* name;
        void (*leave)(column_test&);
    } ways[] = {
        {"deleted", delete_first_line},
        {"inserted lines undone", undo_inserted_lines},
        {"replaced", replace_the_lines},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        load({"abcdefgh", "ABCDEFGH", "ijkl"});
        at(1, 0);
        type("\r");  // an empty line 1, recorded as an inserted line
        at(1, 2);
        column("<down><right><right>c");
        way.leave(*this);
        std::vector<std::string> before = text();
        clear_message();
        again();
        EXPECT_EQ(text(), before);
        EXPECT_EQ(shown_message(), "Must define new block to repeat Copy");
        expect_consistent();
    }
}

// A deleted line that undo brings back is the same record: Again works again.
TEST_F(column_test, again_after_the_deleted_line_came_back) {
    load({"abcdefgh", "ABCDEFGH", "ijkl"});
    at(1, 2);
    column("<right><right>k");
    delete_first_line(*this);
    undo();
    at(3, 0);
    again();
    EXPECT_EQ(text(), (lines{"abgh", "ABCDEFGH", "ijkl"}));
}

// Typing that makes the area's line longer replaces its record; the saved
// area follows it.
TEST_F(column_test, again_after_the_area_line_grew) {
    load({"abcdefgh", "ijkl"});
    at(1, 2);
    column("<right><right>k");
    at(1, 5);
    type("XYZ");
    at(2, 0);
    again();
    EXPECT_EQ(text(), (lines{"abgXYZh", "ijkl"}));
}

}  // namespace
