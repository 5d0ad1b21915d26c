// The marking loops of the block commands: line ranges marked with '>' and
// column ranges marked with 'V'.
#include <gtest/gtest.h>

#include <string>

#include "blocks/line_block.h"
#include "blocks/select.h"
#include "edit/edit_fixture.h"
#include "platform/headless.h"
#include "screen/resize.h"
#include "support/key_script.h"

namespace {

const char block_letters[] = "CAKDPWRSXF";

struct select_test : edit_test {
    line_block block = {};
    void SetUp() override {
        edit_test::SetUp();
        load(numbered_lines(100));
        push_message("Copy  Append  Kill  Delete  Paste  Wrap  Read  SaveAs  Xchng  Flush :");
    }
    int mark_lines(const std::string& script) {
        headless_queue_keys(key_script(script));
        return select_lines(&block, terminal.view_left, block_letters, 10);
    }
    int mark_columns(const std::string& script) {
        headless_queue_keys(key_script(script));
        return select_columns(&block, block_letters, 10);
    }
    // The first two lines as the block's lines.
    void block_the_first_two_lines() {
        block.first_line = first_line();
        block.last_line = next_line(first_line());
    }
    // Three lines, the first two the block's, the cursor on a column of the first.
    void column_start(int column) {
        load({"0123456789abcdef", "0123456789ABCDEF", "third"});
        view.cursor_column = column;
        block_the_first_two_lines();
    }
    bool marked(int column, int row, char marker) const {
        return screen_char(column, row) == marker && screen_attribute(column, row) == 0x14;
    }
};

TEST_F(select_test, marking_upwards_orders_the_block) {
    place(40, 12);
    EXPECT_EQ(mark_lines("<up><up><up>k"), 1);
    EXPECT_EQ(block.operation_letter, 'K');
    EXPECT_EQ(block.letter_index, 2);
    EXPECT_EQ(line_text(block.first_line), "line 37");
    EXPECT_EQ(line_text(block.last_line), "line 40");
    EXPECT_EQ(block.line_count, 4);
    expect_consistent();
}

TEST_F(select_test, a_one_line_block) {
    place(10, 11);
    EXPECT_EQ(mark_lines("C"), 1);
    EXPECT_EQ(block.first_line, block.last_line);
    EXPECT_EQ(block.line_count, 1);
}

TEST_F(select_test, markers_follow_the_cursor_and_stand_on_both_ends) {
    place(40, 12);
    headless_queue_keys(key_script("<down><down><down>"));
    EXPECT_THROW(select_lines(&block, terminal.view_left, block_letters, 10),
                 headless_keys_exhausted);
    EXPECT_TRUE(marked(0, 12, '>'));
    EXPECT_TRUE(marked(0, 15, '>'));
    EXPECT_EQ(screen_char(0, 13), 'l');
    EXPECT_EQ(screen_char(0, 14), 'l');
    EXPECT_EQ(screen_row(0).substr(0, 10), "Copy  Appe");
}

// While lines are marked the view shows the markers' column, also when a
// motion takes the cursor's column elsewhere; the cursor stands on the
// marker.
TEST_F(select_test, the_view_keeps_showing_the_markers_column) {
    load({std::string(300, 'a'), std::string(300, 'b'), "c"});
    view.cursor_column = 250;
    restore_text_cursor();
    const int left = terminal.view_left;
    view.last_motion_key = 'K';
    headless_queue_keys(key_script("<c-e>"));
    EXPECT_THROW(select_lines(&block, 250, block_letters, 10), headless_keys_exhausted);
    EXPECT_EQ(view.cursor_column, 0);
    EXPECT_EQ(terminal.view_left, left);
    EXPECT_EQ(screen_cursor(), (screen_position{250 - left, 2}));
}

TEST_F(select_test, page_motions_while_marking) {
    place(10, 5);
    EXPECT_EQ(mark_lines("<pgdn><pgdn>d"), 1);
    EXPECT_EQ(line_text(block.first_line), "line 10");
    EXPECT_EQ(line_text(block.last_line), "line 54");
    EXPECT_EQ(block.line_count, 45);
    expect_consistent();
}

TEST_F(select_test, enter_cancels_and_other_keys_ring) {
    place(40, 12);
    int bells = keyboard.bell_count;
    EXPECT_EQ(mark_lines("<down>zq<ret>"), 0);
    EXPECT_EQ(keyboard.bell_count, bells + 2);
    expect_consistent();
}

TEST_F(select_test, a_capital_f_pages_and_a_small_f_flushes) {
    place(10, 5);
    EXPECT_EQ(mark_lines("Ff"), 1);
    EXPECT_EQ(block.operation_letter, 'F');
    EXPECT_EQ(block.line_count, 23);
}

TEST_F(select_test, column_marking_left_of_the_start) {
    column_start(8);
    EXPECT_EQ(mark_columns("<left><left><left>c"), 1);
    EXPECT_EQ(block.left_column, 5);
    EXPECT_EQ(block.right_column, 8);
    EXPECT_EQ(view.cursor_column, 5);
    EXPECT_EQ(block.operation_letter, 'C');
    expect_consistent();
}

// Each step left past the view's left edge scrolls it one column, as in
// editing, also once the cursor has left the start column.
TEST_F(select_test, column_marking_steps_scroll_the_view_one_column_at_its_edge) {
    load({std::string(200, 'a'), std::string(200, 'b')});
    block_the_first_two_lines();
    hscroll_to(100);
    view.cursor_column = 101;
    headless_queue_keys(key_script("<left><left><left>"));
    EXPECT_THROW(select_columns(&block, block_letters, 10), headless_keys_exhausted);
    EXPECT_EQ(view.cursor_column, 98);
    EXPECT_EQ(terminal.view_left, 98);
    EXPECT_EQ(screen_cursor(), (screen_position{0, 2}));
}

TEST_F(select_test, column_markers_and_the_range_shown) {
    column_start(4);
    headless_queue_keys(key_script("<right><right><right>"));
    EXPECT_THROW(select_columns(&block, block_letters, 10), headless_keys_exhausted);
    EXPECT_TRUE(marked(4, 2, 'V'));
    EXPECT_TRUE(marked(4, 3, 'V'));
    EXPECT_TRUE(marked(7, 2, 'V'));
    EXPECT_TRUE(marked(7, 3, 'V'));
    EXPECT_EQ(screen_char(5, 2), '5');
    EXPECT_EQ(screen_text(49, 0, 29), "[Start Col:  4, End Col :  7]");
}

// A line that ends in the last screen column's place: the mark drawn there
// goes when the marking ends.
TEST_F(select_test, a_mark_in_the_last_screen_column_is_removed) {
    load({std::string(79, 'a'), std::string(79, 'b')});
    block_the_first_two_lines();
    EXPECT_EQ(mark_columns("<end>c"), 1);
    EXPECT_EQ(block.right_column, 79);
    expect_consistent();
}

TEST_F(select_test, column_marking_cancelled_redraws_the_lines) {
    column_start(4);
    EXPECT_EQ(mark_columns("<end><ret>"), 0);
    expect_consistent();
}

// Markers past a line's end, on an empty line too: when they go, the rows
// are in the text's colours again, so nothing typed there later is shown
// in the markers' colour.
TEST_F(select_test, markers_that_go_leave_the_text_colours_past_the_line_end) {
    load({"ab", "", "third"});
    view.cursor_column = 1;
    block_the_first_two_lines();
    EXPECT_EQ(mark_columns("<right><right><right><ret>"), 0);
    for (int row : {2, 3}) EXPECT_TRUE(screen_row_attribute_is(row, 0, 79, 0x17)) << row;
    expect_consistent();
}

}  // namespace

namespace {

// A resize while lines are marked: the markers stand on both ends again at
// the new size, and the marking goes on.
TEST_F(select_test, markers_come_back_after_a_resize) {
    screen_resize_install();
    place(40, 12);
    headless_queue_keys(key_script("<down><down><size 120x40>"));
    EXPECT_THROW(select_lines(&block, terminal.view_left, block_letters, 10),
                 headless_keys_exhausted);
    EXPECT_EQ(screen_columns, 120);
    EXPECT_TRUE(marked(0, 12, '>'));
    EXPECT_TRUE(marked(0, 14, '>'));
    EXPECT_EQ(screen_row_trimmed(14).substr(1), "ine 42");
}

TEST_F(select_test, marking_goes_on_after_a_resize) {
    screen_resize_install();
    place(40, 12);
    EXPECT_EQ(mark_lines("<down><down><size 100x30><down>k"), 1);
    EXPECT_EQ(block.line_count, 4);
    EXPECT_EQ(line_text(block.last_line), "line 43");
    expect_consistent();
}

}  // namespace

namespace {

TEST_F(select_test, column_markers_come_back_after_a_resize) {
    screen_resize_install();
    column_start(4);
    headless_queue_keys(key_script("<right><right><right><size 100x30>"));
    EXPECT_THROW(select_columns(&block, block_letters, 10), headless_keys_exhausted);
    EXPECT_EQ(screen_columns, 100);
    for (int row : {2, 3})
        for (int column : {4, 7}) EXPECT_TRUE(marked(column, row, 'V')) << column << "," << row;
    EXPECT_EQ(screen_char(5, 2), '5');
    EXPECT_EQ(screen_text(49, 0, 29), "[Start Col:  4, End Col :  7]");
}

}  // namespace
