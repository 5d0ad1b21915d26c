// The window layer on the headless grid: the slot table, status codes,
// cursor rules at the edges, and the cell operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless.h"
#include "screen/window.h"
#include "support/screen_text.h"

namespace {

// Each test starts with one window over the whole 80 by 25 grid, in slot 0, with white (7) on blue
// (1). The grid must be started first because the window's corners are taken from video_columns
// and video_rows, and both corners are inclusive.
struct window_test : ::testing::Test {
    int w = -1;
    void SetUp() override {
        headless_start(80, 25);
        window_init_globals();
        win_init();
        w = win_open(0, 0, video_columns - 1, video_rows - 1, 7, 1, cells_saved);
        ASSERT_EQ(w, 0);
    }
    void TearDown() override {
        // Every slot is closed, whatever the test left open. Slots that are not in use just return
        // win_not_open, which is ignored here. This comes before headless_stop, while the grid
        // still exists to take back the saved cells.
        for (int i = 0; i < window_slots; ++i) win_close(i);
        headless_stop();
    }
    void put_row(int row, const std::string& text) {
        // A failed assertion leaves only this helper, so the calling test goes on after it.
        ASSERT_EQ(win_move(w, 0, row), win_ok);
        win_put_string(w, text.c_str());
    }
};

const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";

TEST_F(window_test, twenty_slots_then_none_and_the_lowest_free_is_reused) {
    // The fixture already holds slot 0, so the loop starts at 1. Once the table is full, opening
    // returns -1. Slot 7 is then the only free one, so the next window must get it.
    for (int i = 1; i < window_slots; ++i)
        EXPECT_EQ(win_open(10, 5, 20, 8, 0, 7, cells_dropped), i);
    EXPECT_EQ(win_open(10, 5, 20, 8, 0, 7, cells_dropped), -1);
    EXPECT_EQ(win_close(7), win_ok);
    EXPECT_EQ(win_close(7), win_not_open);
    EXPECT_EQ(win_open(0, 0, 3, 3, 0, 7, cells_saved), 7);
}

TEST_F(window_test, every_operation_on_a_closed_window_returns_2) {
    const std::function<int(int)> ops[] = {
        [](int x) { return win_close(x); },
        [](int x) { return win_move(x, 0, 0); },
        [](int x) { return win_cursor_up(x); },
        [](int x) { return win_cursor_down(x); },
        [](int x) { return win_cursor_right(x); },
        [](int x) { return win_put_char(x, 'a'); },
        [](int x) { return win_put_string(x, "a"); },
        [](int x) { return win_put_string_attr(x, "a", 1, 2); },
        [](int x) { return win_clear_eol(x); },
        [](int x) { return win_clear_below(x); },
        [](int x) { return win_clear(x); },
        [](int x) { return win_clear_row(x, 1, 2); },
        [](int x) { return win_insert_char(x, 'a'); },
        [](int x) { return win_insert_string(x, "a"); },
        [](int x) { return win_delete_char(x); },
        [](int x) { return win_insert_row(x); },
        [](int x) { return win_delete_row(x); },
        [](int x) { return win_set_colours(x, 1, 2); },
        [](int x) { return win_set_cell_colour(x, 1, 2); },
    };
    // Row 3 gets some text so that an operation which wrongly moved, wrote or cleared cells would
    // change the dump compared at the end.
    put_row(3, alphabet);
    std::string before = screen_dump();
    // Slot 5 was not opened, and the other two lie just outside the table at either end, so the
    // slot number must be range-checked before it is used as an index.
    for (int slot : {5, -1, window_slots}) {
        for (const auto& op : ops) EXPECT_EQ(op(slot), win_not_open);
        // The cursor queries return a position and not a status code, so a closed window gives -1:
        // a 2 would read as column or row 2.
        EXPECT_EQ(win_cursor_column(slot), -1);
        EXPECT_EQ(win_cursor_row(slot), -1);
    }
    EXPECT_EQ(screen_dump(), before);
}

TEST_F(window_test, moves_beyond_the_right_or_bottom_edge_return_3_and_keep_the_cursor) {
    ASSERT_EQ(win_move(w, 5, 6), win_ok);
    EXPECT_EQ(win_move(w, 80, 0), win_outside);
    EXPECT_EQ(win_move(w, 0, 25), win_outside);
    EXPECT_EQ(screen_cursor(), (screen_position{5, 6}));
    EXPECT_EQ(win_move(w, 79, 24), win_ok);
    EXPECT_EQ(screen_cursor(), (screen_position{79, 24}));

    // This window covers columns 10-19 and rows 5-9. win_move counts from its corner but the
    // cursor queries answer in screen cells, so (2, 3) reads back as 12 and 8. Its width is 10 and
    // its height 5, so those are the first refused values.
    int inner = win_open(10, 5, 19, 9, 0, 7, cells_dropped);
    ASSERT_EQ(win_move(inner, 2, 3), win_ok);
    EXPECT_EQ(win_cursor_column(inner), 12);
    EXPECT_EQ(win_cursor_row(inner), 8);
    EXPECT_EQ(win_move(inner, 10, 0), win_outside);
    EXPECT_EQ(win_move(inner, 0, 5), win_outside);
}

TEST_F(window_test, cursor_steps_stop_at_the_edges) {
    // Three columns by two rows leave room for one step down and two to the right. Refused steps
    // do not move the cursor, so it ends in the corner (12, 6).
    int inner = win_open(10, 5, 12, 6, 0, 7, cells_dropped);
    ASSERT_EQ(win_move(inner, 0, 0), win_ok);
    EXPECT_EQ(win_cursor_up(inner), win_outside);
    EXPECT_EQ(win_cursor_down(inner), win_ok);
    EXPECT_EQ(win_cursor_down(inner), win_outside);
    EXPECT_EQ(win_cursor_right(inner), win_ok);
    EXPECT_EQ(win_cursor_right(inner), win_ok);
    EXPECT_EQ(win_cursor_right(inner), win_outside);
    EXPECT_EQ(screen_cursor(), (screen_position{12, 6}));
}

TEST_F(window_test, put_char_on_the_right_edge_stays_and_is_overwritten) {
    win_set_colours(w, 2, 3);
    ASSERT_EQ(win_move(w, 78, 4), win_ok);
    win_put_char(w, 'a');
    // 'a' steps the cursor from 78 to 79. 'b' is written at 79 and the cursor cannot step, so 'c'
    // replaces it.
    win_put_char(w, 'b');
    EXPECT_EQ(win_cursor_column(w), 79);
    win_put_char(w, 'c');
    EXPECT_EQ(screen_text(78, 4, 2), "ac");
    EXPECT_EQ(screen_attribute(79, 4), 3 * 16 + 2);
    EXPECT_EQ(screen_cursor(), (screen_position{79, 4}));
}

TEST_F(window_test, put_string_stops_at_the_edge_or_a_newline) {
    win_set_cell_colour(w, 4, 5);  // at (0, 0)
    ASSERT_EQ(win_move(w, 75, 2), win_ok);
    // Only five cells are left from column 75, so the rest of the string is dropped and not
    // wrapped to row 3. Unlike win_put_char, the string leaves the cursor at 80, one past the
    // edge, a column that win_move would refuse.
    win_put_string(w, "0123456789");
    EXPECT_EQ(screen_text(75, 2, 5), "01234");
    EXPECT_EQ(win_cursor_column(w), 80);
    EXPECT_EQ(screen_row_trimmed(3), "");

    ASSERT_EQ(win_move(w, 0, 0), win_ok);
    // The newline ends the output and does not start a new row, so "cd" appears nowhere and the
    // cursor stays after "ab".
    win_put_string(w, "ab\ncd");
    EXPECT_EQ(screen_row_trimmed(0), "ab");
    EXPECT_EQ(win_cursor_column(w), 2);
    EXPECT_EQ(screen_attribute(0, 0), 5 * 16 + 4) << "attributes are kept";
}

TEST_F(window_test, put_string_attr_takes_colours_modulo_16) {
    ASSERT_EQ(win_move(w, 3, 1), win_ok);
    // A negative colour has to wrap upwards: -15 + 16 = 1, whereas the C++ remainder -15 % 16
    // would be -15. The attribute is 1 * 16 + 2 = 0x12 on the three written cells, and the next
    // cell keeps 0x17.
    win_put_string_attr(w, "xyz", 18, -15);  // 18 -> 2, -15 -> 1
    EXPECT_EQ(screen_text(3, 1, 3), "xyz");
    EXPECT_TRUE(screen_row_attribute_is(1, 3, 5, 1 * 16 + 2));
    EXPECT_EQ(screen_attribute(6, 1), 0x17);
}

TEST_F(window_test, delete_char_shifts_left_and_blanks_the_edge) {
    // The 26 letters and 54 fillers fill the row exactly. Deleting 'k' at column 10 brings 'l'
    // there, shifts the fillers left by one and leaves column 79 blank.
    put_row(3, alphabet + std::string(54, 'Z'));
    ASSERT_EQ(win_move(w, 10, 3), win_ok);
    win_delete_char(w);
    EXPECT_EQ(screen_char(10, 3), 'l');
    EXPECT_EQ(screen_char(78, 3), 'Z');
    EXPECT_EQ(screen_char(79, 3), ' ');
    EXPECT_EQ(win_cursor_column(w), 10);
}

TEST_F(window_test, insert_char_shifts_right_and_loses_the_last_cell) {
    // The '!' sits on column 79 and is the cell that gets lost, so the '.' before it takes its
    // place.
    put_row(3, alphabet + std::string(53, '.') + "!");
    ASSERT_EQ(win_move(w, 2, 3), win_ok);
    win_insert_char(w, '#');
    EXPECT_EQ(screen_text(0, 3, 5), "ab#cd");
    EXPECT_EQ(screen_char(79, 3), '.');
    EXPECT_EQ(win_cursor_column(w), 2);

    // Inserting one character keeps the cursor on it, but inserting a string steps the cursor past
    // each one. Without the step, "xyz" would come out reversed.
    ASSERT_EQ(win_move(w, 0, 4), win_ok);
    win_insert_string(w, "xyz");
    EXPECT_EQ(screen_text(0, 4, 3), "xyz");
    EXPECT_EQ(win_cursor_column(w), 3);
}

TEST_F(window_test, insert_and_delete_rows) {
    for (int row = 0; row < 25; ++row) put_row(row, "row " + std::to_string(row));
    ASSERT_EQ(win_move(w, 4, 10), win_ok);
    // The old row 10 and those after it move down, and the last row's text is lost. The cursor
    // steps down with the moved row to 11, so the test must move back to 10 before it deletes the
    // blank row.
    win_insert_row(w);
    EXPECT_EQ(screen_row_trimmed(10), "");
    EXPECT_EQ(screen_row_trimmed(11), "row 10");
    EXPECT_EQ(screen_row_trimmed(24), "row 23");
    EXPECT_EQ(screen_cursor(), (screen_position{4, 11}));

    ASSERT_EQ(win_move(w, 4, 10), win_ok);
    // Deleting pulls the rows below up by one and blanks row 24, since the text lost by the
    // insertion does not come back. The cursor stays on its row here.
    win_delete_row(w);
    EXPECT_EQ(screen_row_trimmed(10), "row 10");
    EXPECT_EQ(screen_row_trimmed(23), "row 23");
    EXPECT_EQ(screen_row_trimmed(24), "");
    EXPECT_EQ(screen_cursor(), (screen_position{4, 10}));

    ASSERT_EQ(win_move(w, 0, 24), win_ok);
    win_insert_row(w);
    EXPECT_EQ(win_cursor_row(w), 24) << "no step below the bottom row";
}

TEST_F(window_test, clearing_operations) {
    for (int row = 0; row < 25; ++row) put_row(row, alphabet);
    win_set_colours(w, 2, 4);
    win_set_colours(w, 7, 1);  // window colours back, cells stay 0x17
    ASSERT_EQ(win_move(w, 5, 3), win_ok);
    win_put_string_attr(w, "Q", 1, 2);
    // Writing "Q" stepped the cursor to 6, so it goes back to 5 to have that cell cleared too.
    // Only the character is blanked: the cell keeps the attribute 2 * 16 + 1 given with "Q".
    ASSERT_EQ(win_move(w, 5, 3), win_ok);
    win_clear_eol(w);
    EXPECT_EQ(screen_row_trimmed(3), "abcde");
    EXPECT_EQ(screen_attribute(5, 3), 2 * 16 + 1) << "attributes stay";

    // This clears the whole of the cursor's row, not just the part after column 5, and recolours
    // it with 3 on 6. The cursor does not move.
    win_clear_row(w, 3, 6);
    EXPECT_EQ(screen_row_trimmed(3), "");
    EXPECT_TRUE(screen_row_attribute_is(3, 0, 79, 6 * 16 + 3));
    EXPECT_EQ(screen_cursor(), (screen_position{5, 3}));

    ASSERT_EQ(win_move(w, 3, 20), win_ok);
    // Clearing starts at the cursor, so row 20 keeps its three characters to the left and the rows
    // after it are emptied.
    win_clear_below(w);
    EXPECT_EQ(screen_row_trimmed(19), alphabet);
    EXPECT_EQ(screen_row_trimmed(20), "abc");
    for (int row = 21; row < 25; ++row) EXPECT_EQ(screen_row_trimmed(row), "");

    // A full clear uses the window's own colours, so row 3 goes from 0x63 back to 0x17. The cursor
    // is not sent to the corner.
    win_clear(w);
    EXPECT_EQ(screen_row_trimmed(0), "");
    EXPECT_TRUE(screen_row_attribute_is(3, 0, 79, 0x17));
    EXPECT_EQ(screen_cursor(), (screen_position{3, 20}));
}

TEST_F(window_test, set_colours_recolours_every_cell_of_the_window_only) {
    int inner = win_open(10, 5, 19, 9, 0, 0, cells_dropped);
    win_set_colours(inner, 7, 1);
    for (int row = 5; row <= 9; ++row) EXPECT_TRUE(screen_row_attribute_is(row, 10, 19, 0x17));
    // Windows share one grid and have no stacking order: recolouring the large window also changes
    // the cells of the inner one, as row 7 shows.
    win_set_colours(w, 2, 0);
    EXPECT_TRUE(screen_row_attribute_is(0, 0, 79, 0x02));
    EXPECT_TRUE(screen_row_attribute_is(7, 0, 79, 0x02));
}

TEST_F(window_test, closing_puts_back_the_covered_cells) {
    for (int row = 0; row < 25; ++row) put_row(row, alphabet + std::to_string(row));
    // These colours make the covered cells differ from the start-up ones, so the check for 5 * 16
    // + 3 after closing proves that attributes are put back along with characters.
    win_set_colours(w, 3, 5);
    std::string before = screen_dump();
    int saving = win_open(5, 5, 40, 12, 0, 7, cells_saved);
    int plain = win_open(50, 20, 60, 22, 0, 7, cells_dropped);
    win_put_string(saving, "over");
    EXPECT_EQ(screen_text(5, 5, 4), "    ");
    EXPECT_EQ(win_close(saving), win_ok);
    EXPECT_EQ(win_close(plain), win_ok);
    EXPECT_EQ(screen_row_trimmed(5), alphabet + "5");
    EXPECT_TRUE(screen_row_attribute_is(5, 0, 79, 5 * 16 + 3));
    EXPECT_EQ(screen_text(50, 21, 11), std::string(11, ' ')) << "unsaved cells stay blank";

    // Window 0 was opened over the blank start-up grid.
    EXPECT_EQ(win_close(w), win_ok);
    // Closing window 0 undoes everything drawn since SetUp opened it: the rows are blank again and
    // the attribute is 7, as on the grid before the window's own 0x17.
    for (int row = 0; row < 25; ++row) EXPECT_EQ(screen_row_trimmed(row), "");
    EXPECT_TRUE(screen_row_attribute_is(0, 0, 79, 7));
}

TEST_F(window_test, init_fills_the_start_up_texts_and_bright_backgrounds) {
    // Nothing in the test sets these texts, so they come from the start-up calls in SetUp.
    EXPECT_STREQ(product_label, "DOS Trel-386 v3.5g");
    EXPECT_STREQ(options_file_name, "trel386.opt");
    EXPECT_STREQ(options_saved_message,
                 "> Options saved to $HOME\\trel386.opt - loaded by Trel at next start");
    EXPECT_STREQ(options_not_saved_message, "> Could not save options to $HOME\\trel386.opt");
    EXPECT_TRUE(video_bright_background);
}

TEST_F(window_test, border_colour_sends_yellow_as_its_palette_value) {
    display_set_border(14);
    // The value read back is the one sent to the display, not the colour number asked for: 14
    // becomes 0x3E while 4 is passed on as it is.
    EXPECT_EQ(display_border_colour(), 0x3E);
    display_set_border(4);
    EXPECT_EQ(display_border_colour(), 4);
}

// The fixture always starts an 80 by 25 grid, so this test stands alone and has to close its
// window and stop the grid itself.
TEST(window_sizes, the_whole_screen_window_follows_the_grid) {
    headless_start(132, 50);
    window_init_globals();
    win_init();
    int w = win_open(0, 0, 131, 49, 7, 1, cells_saved);
    ASSERT_EQ(w, 0);
    EXPECT_EQ(win_move(w, 131, 49), win_ok);
    EXPECT_EQ(win_move(w, 132, 0), win_outside);
    // Corners are inclusive, so 131 is the last valid right edge on a 132-column grid. At 132 no
    // slot is taken, and the result is the same -1 as for a full table.
    EXPECT_EQ(win_open(0, 0, 132, 49, 7, 1, cells_dropped), -1)
        << "a window past the grid is refused";
    win_close(w);
    headless_stop();
}

}  // namespace
