// init_globals: a second program in the same process starts from the same
// globals as the first.
#include <gtest/gtest.h>

#include <cstring>

#include "app/composition.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "input/macro_keys.h"
#include "screen/options_record.h"
#include "screen/prompts.h"
#include "screen/screen_fixture.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/file_list.h"
#include "text/lines.h"

namespace {

// Globals are dirtied by hand, reset by one init_globals call and then compared with their fresh
// values, all while one screen stays open. A global added to this check needs two lines: one that
// sets a value unlike its default, and one that compares it after the reset.
TEST(init_globals, resets_what_a_previous_run_left_behind) {
    screen_start();
    screen_load_lines(numbered_lines(5));
    view.cursor_column = 17;
    view.cursor_row = 9;
    view.last_motion_key = 3;
    show_message("left over");
    status_line.message_pending = 0;
    status_line.shown_mode = 2;
    rule_character = '=';
    push_message("menu");
    std::strcpy(status_line.current_file_name, "old.txt");
    status_line.error_code = 4;
    input_modes.input_mode = mode_command;
    macro_keys.read_state = read_recording;
    options.tabstop = 9;
    // These three preset keys are queued and never read here, so some must still be waiting when
    // the reset comes.
    queue_preset_keys(27, 'q', 'r');
    open_file_count = 3;
    line_list_free(&current_text_state.lines);

    init_globals();
    EXPECT_EQ(view.top_line, nullptr);
    EXPECT_EQ(view.cursor_column, 0);
    EXPECT_EQ(view.cursor_row, 0);
    EXPECT_EQ(view.last_motion_key, 0);
    // The fresh state is not plain zeros: the message is a single space and message_pending is 1,
    // so merely zeroing status_line would fail here.
    EXPECT_STREQ(status_line.message_text, " ");
    EXPECT_EQ(status_line.message_pending, 1);
    EXPECT_EQ(rule_character, '-');
    EXPECT_TRUE(pointer_stack_empty(&prompt_stack));
    EXPECT_EQ(prompt_stack.capacity, 10);
    EXPECT_STREQ(status_line.current_file_name, "");
    EXPECT_EQ(status_line.error_code, 0);
    EXPECT_EQ(input_modes.input_mode, mode_insert);
    EXPECT_EQ(macro_keys.read_state, read_keyboard);
    EXPECT_EQ(options.tabstop, 4);
    EXPECT_EQ(keyboard.preset_keys_left, 0);
    EXPECT_EQ(open_file_count, 0);
    EXPECT_EQ(current_line, nullptr);
    EXPECT_EQ(current_text_state.lines.count, 0);
    EXPECT_EQ(current_line_number_cache, 0);
    // The followers hold the addresses of view's two fields, not the lines those fields point to.
    EXPECT_EQ(commit_follower_top, &view.top_line);
    EXPECT_EQ(commit_follower_bottom, &view.bottom_line);
    EXPECT_EQ(status_line.message_column, 25) << "the geometry follows the open screen";
    screen_stop();
}

}  // namespace
