// The pointer stack, the rule line, the boxed prompt and the panel frame.
#include <gtest/gtest.h>

#include <string>

#include "input/keyboard.h"
#include "platform/headless.h"
#include "screen/prompts.h"
#include "screen/screen_fixture.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/window.h"
#include "support/screen_text.h"
#include "text/file_list.h"

namespace {

// Runs the pointer stack on its own, then draws prompts and panels on a headless grid and compares
// the cells, the cursor and the view's left column. The screen tests share global state: the view,
// the terminal, the keyboard counters and open_file_count. Keys must be queued before
// panel_footer, which reads them until ENTER. panel_title and panel_footer work as a pair, the
// first moving the view to column 0 and turning scrolling off, the second undoing both.
TEST(pointer_stack, pushes_beyond_the_capacity_are_ignored) {
    pointer_stack s;
    int items[20];
    for (int capacity : {0, 1, 10, 16, 40}) {
        pointer_stack_setup(&s, capacity);
        int kept = std::min(capacity, pointer_stack_limit);
        EXPECT_TRUE(pointer_stack_empty(&s));
        EXPECT_EQ(pointer_stack_top(&s), nullptr);
        EXPECT_EQ(pointer_stack_pop(&s), nullptr);
        for (int& item : items) pointer_stack_push(&s, &item);
        EXPECT_EQ(s.count, kept) << capacity;
        for (int i = kept - 1; i >= 0; --i) {
            EXPECT_EQ(pointer_stack_top(&s), &items[i]);
            EXPECT_EQ(pointer_stack_pop(&s), &items[i]);
        }
        EXPECT_TRUE(pointer_stack_empty(&s));
        EXPECT_EQ(pointer_stack_pop(&s), nullptr);
    }
}

// The first line has 210 characters, far wider than the screen, so the view can scroll sideways
// and the digits at its end show which columns are visible. The base SetUp must run first because
// it starts the screen everything else here draws on.
struct prompts_test : screen_test {
    void SetUp() override {
        screen_test::SetUp();
        screen_load_lines({std::string(200, 'a') + "0123456789", "second line", "third"});
        std::strcpy(status_line.current_file_name, "notes.txt");
        draw_rule(1);
        damage_view();
    }
};

TEST_F(prompts_test, boxed_prompt_frames_the_information_row_in_screen_columns) {
    view.cursor_column = 205;
    restore_text_cursor();
    // Stops the test on failure, since the numbers below depend on it: 200 - 136 leaves 64 letters
    // before the digits, and the cursor stands at 205 - 136 = 69.
    ASSERT_EQ(get_view_left(), 136);
    boxed_prompt("> Any key to continue", 22, 2);
    EXPECT_EQ(screen_row(1), std::string(80, '-'));
    EXPECT_EQ(screen_row_trimmed(2), "> Any key to continue");
    EXPECT_EQ(screen_row(3), std::string(80, '-'));
    EXPECT_EQ(screen_cursor(), (screen_position{22, 2}));
    EXPECT_EQ(get_view_left(), 136) << "the view is restored";
    EXPECT_EQ(terminal.scrolling_enabled, 1);

    // Row 3 comes back empty because "second line" is 11 characters long and ends well to the left
    // of view column 136.
    restore_box_rows();
    EXPECT_EQ(screen_row(1), std::string(80, '-'));
    EXPECT_EQ(screen_row_trimmed(2), std::string(64, 'a') + "0123456789");
    EXPECT_EQ(screen_row_trimmed(3), "");
    EXPECT_EQ(screen_cursor(), (screen_position{205 - 136, 2}));
}

TEST_F(prompts_test, restore_box_rows_shows_the_first_two_lines_of_the_view) {
    boxed_prompt("File: ", 6, 2);
    restore_box_rows();
    EXPECT_EQ(screen_row_trimmed(2), std::string(80, 'a'));
    EXPECT_EQ(screen_row_trimmed(3), "second line");
    EXPECT_EQ(screen_row_trimmed(4), "third");
    EXPECT_EQ(screen_cursor(), (screen_position{0, 2}));
}

TEST_F(prompts_test, panel_frame_without_open_files_leaves_the_panel) {
    // Starts from a scrolled view so that the panel's move to column 0 and the footer's return to
    // 50 can both be seen.
    hscroll_to(50);
    panel_title(" - Trel Help Panel");
    EXPECT_EQ(screen_row_trimmed(0), std::string(22, ' ') + "DOS Trel-386 v3.5g - Trel Help Panel");
    EXPECT_EQ(screen_row(1), std::string(80, '-'));
    for (int row = 2; row < 25; ++row) EXPECT_EQ(screen_row_trimmed(row), "") << row;
    EXPECT_EQ(get_view_left(), 0);
    EXPECT_EQ(terminal.scrolling_enabled, 0);
    term_print(5, 10, cursor_stays, "panel text");
    EXPECT_EQ(screen_text(5, 10, 10), "panel text") << "screen columns on the text rows";

    // With no file open the footer leaves the panel's text on the screen, which the check of row
    // 10 relies on.
    open_file_count = 0;
    keyboard.bell_count = 0;
    headless_queue_keys("x\r");
    panel_footer();
    EXPECT_EQ(keyboard.bell_count, 1) << "a key other than ENTER rings the bell";
    EXPECT_EQ(headless_keys_left(), 0);
    EXPECT_EQ(screen_row(23), std::string(80, '-'));
    EXPECT_EQ(screen_row_trimmed(24), "ENTER (return to editing)");
    EXPECT_EQ(screen_row_trimmed(10), "     panel text");
    EXPECT_EQ(get_view_left(), 50);
    EXPECT_EQ(terminal.scrolling_enabled, 1);
}

TEST_F(prompts_test, panel_footer_redraws_the_screen_when_a_file_is_open) {
    panel_title(" - Trel Status Panel ");
    term_print(0, 10, cursor_stays, "Files Open:      1");
    // One open file selects the other path: the editing screen is drawn over the panel, so row 10
    // and the footer's row 24 must end up blank.
    open_file_count = 1;
    headless_queue_keys("\r");
    panel_footer();
    EXPECT_EQ(screen_text(0, 0, 9), "notes.txt");
    EXPECT_EQ(screen_row(0).substr(71), "      INS");
    EXPECT_EQ(screen_row(1), std::string(80, '-'));
    EXPECT_EQ(screen_row_trimmed(2), std::string(80, 'a'));
    EXPECT_EQ(screen_row_trimmed(3), "second line");
    EXPECT_EQ(screen_row_trimmed(10), "");
    EXPECT_EQ(screen_row_trimmed(24), "");
    EXPECT_EQ(screen_cursor(), (screen_position{0, 2}));
}

struct prompts_size_test : screen_size_test {};

TEST_P(prompts_size_test, rules_and_panel_rows_follow_the_screen_size) {
    int w = GetParam().columns, h = GetParam().rows;
    draw_rule(1);
    EXPECT_EQ(screen_row(1), std::string(w, '-'));
    // The footer's rule uses this character too, hence the '=' expected on row h - 2.
    rule_character = '=';
    draw_rule(5);
    EXPECT_EQ(screen_row(5), std::string(w, '='));

    panel_title(" - About Trel (2005)");
    std::string title = "DOS Trel-386 v3.5g - About Trel (2005)";
    // The title has 38 characters, so it starts at column 21 on 80 columns and at 47 on 132.
    int column = (w - static_cast<int>(title.size())) / 2;
    EXPECT_EQ(screen_row_trimmed(0), std::string(column, ' ') + title);
    open_file_count = 0;
    headless_queue_keys("\r");
    panel_footer();
    EXPECT_EQ(screen_row(h - 2), std::string(w, '='));
    EXPECT_EQ(screen_row_trimmed(h - 1), "ENTER (return to editing)");
}
INSTANTIATE_TEST_SUITE_P(sizes, prompts_size_test, ::testing::ValuesIn(layout_sizes));

}  // namespace
