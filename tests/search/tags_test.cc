// Tags per file, the tag menu and listing, the jump menu and the first-line
// and last-line commands.
#include <gtest/gtest.h>

#include <string>

#include "edit/deletions.h"
#include "edit/edit_fixture.h"
#include "edit/motion.h"
#include "platform/headless.h"
#include "search/jump.h"
#include "search/tags.h"
#include "support/utf8_texts.h"

namespace {

// Drives the tag, jump and first-line and last-line commands with queued keys and checks the
// current line, the cursor, the message and the screen. Each test loads numbered or hand-made
// lines, runs a command key and reads the global state it changed. Keys for a command's own
// prompts must be queued before the command runs, and run_with_keys then requires that the queue
// is empty, so a prompt that stops reading early fails the test. Two parameterised fixtures build
// on the same base, one for typed line numbers and one for screen sizes.
struct tags_test : edit_test {
    // Runs a menu command with the keys it will read.
    void run_with_keys(char key, const std::string& keys) {
        headless_queue_keys(keys);
        run(key);
        EXPECT_EQ(headless_keys_left(), 0);
    }
};

TEST_F(tags_test, a_tag_holds_the_line_number_and_jumps_back_to_it) {
    load(numbered_lines(200));
    place(120, 11);
    // Columns count from 0 here and from 1 in the message, so 3 is shown below as col:4.
    view.cursor_column = 3;
    run_with_keys('t', "5");
    EXPECT_EQ(current_text_state.tag_slots[5], 120);
    EXPECT_EQ(shown_message(), "Tag 5 set");
    place(7, 5);
    run_with_keys('`', "5");
    EXPECT_EQ(line_text(current_line), "line 120");
    EXPECT_EQ(view.cursor_column, 3);
    EXPECT_EQ(shown_message(), "ln:120 col:4  60% (200 lines)");
    expect_consistent();
}

// In the UTF-8 view a jump keeps the cursor's byte offset and lands on the
// start of the character that holds it on the line it goes to.
TEST_F(tags_test, a_jump_in_the_utf8_view_lands_on_the_start_of_a_character) {
    using namespace utf8_text;
    // The view is a field of the global text state, so the test sets it back itself at the end.
    current_text_state.view = text_view_utf8;
    const struct {
        const char* kind;
        std::string line;
        // In the first three rows byte 4 lies inside a character that starts at byte 3, so the
        // cursor moves back by one. In the last two, byte 4 is itself a start and stays.
        int32_t lands;  // from byte offset 4
    } rows[] = {
        {"CJK", std::string(nihongo) + "abc", 3},
        {"Latin accents", std::string(cafe) + "xyz", 3},
        {"combining marks", std::string(e_and_mark) + e_and_mark + "x", 3},
        {"emoji", std::string(grinning) + grinning, 4},
        {"an invalid byte", std::string("abc") + invalid + "de", 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        load({r.line, "0123456789", r.line});
        current_text_state.tag_slots[1] = 1;
        const struct {
            char key;
            const char* keys;
        } jumps[] = {{'`', "1"}, {'\\', ""}, {'~', ""}};
        for (const auto& j : jumps) {
            SCOPED_TRACE(j.key);
            // Line and column are set again for each key because the jump before changed both.
            place(2, 3);
            view.cursor_column = 4;
            run_with_keys(j.key, j.keys);
            EXPECT_EQ(line_text(current_line), r.line);
            EXPECT_EQ(view.cursor_column, r.lands);
            expect_consistent();
        }
    }
    current_text_state.view = text_view_cp437;
}

TEST_F(tags_test, the_listing_shows_each_tag_or_undefined) {
    load(numbered_lines(200));
    place(120, 11);
    run_with_keys('t', "5");
    run_with_keys('t', "L\r");
    // The panel is gone again; what it showed is checked through a second
    // listing that is left open (no ENTER queued).
    headless_queue_keys("L");
    // With no ENTER queued the listing runs out of keys and throws while its panel is still drawn,
    // which lets the rows below be read. The command is called directly because run_with_keys is
    // not made for a command that throws.
    EXPECT_THROW(tag_command(), headless_keys_exhausted);
    EXPECT_NE(screen_row(0).find(" - Tags Listing"), std::string::npos);
    EXPECT_EQ(screen_row_trimmed(3), "Tag     LineNum");
    // Tag n stands on screen row 5 + n: tag 0 on row 5, tag 5 on row 10, tag 9 on row 14.
    EXPECT_EQ(screen_row_trimmed(10), " 5      120");
    EXPECT_EQ(screen_row_trimmed(5), " 0      Undefined");
    EXPECT_EQ(screen_row_trimmed(14), " 9      Undefined");
    EXPECT_EQ(screen_row_trimmed(24), "ENTER (return to editing)");
}

TEST_F(tags_test, the_tag_menu_clears_and_refuses) {
    load(numbered_lines(20));
    // Zero marks a tag that is not set, so every slot gets another value first to show that the
    // clear reaches them all.
    for (int32_t& slot : current_text_state.tag_slots) slot = 3;
    run_with_keys('t', "c");
    for (int32_t slot : current_text_state.tag_slots) EXPECT_EQ(slot, 0);
    EXPECT_EQ(shown_message(), "All tags cleared");
    int bells = keyboard.bell_count;
    run_with_keys('t', "q");
    EXPECT_EQ(keyboard.bell_count, bells + 1);
    EXPECT_EQ(shown_message(), "Invalid menu selection");
    // A refused choice must still take its prompt off the stack; ENTER alone, below, must do so
    // too.
    EXPECT_TRUE(pointer_stack_empty(&prompt_stack));
    run_with_keys('t', "\r");
    EXPECT_TRUE(pointer_stack_empty(&prompt_stack));
}

TEST_F(tags_test, jumping_to_a_bad_or_undefined_tag_stays) {
    load(numbered_lines(20));
    place(4, 5);
    run_with_keys('`', "x");
    EXPECT_EQ(shown_message(), "Not a valid tag number");
    // Slot 3 was never set, so a valid digit is refused as well, with its own message.
    run_with_keys('`', "3");
    EXPECT_EQ(shown_message(), "Tag 3 not defined");
    EXPECT_EQ(line_text(current_line), "line 4");
    expect_consistent();
}

TEST_F(tags_test, a_tag_beyond_a_shortened_file_lands_on_the_last_line) {
    load(numbered_lines(30));
    place(25, 11);
    run_with_keys('t', "1");
    place(3, 4);
    run('l', 10);
    run_with_keys('t', "J1");
    EXPECT_EQ(current_line, last_line());
    EXPECT_EQ(current_line_number_keyed(), 20);
    expect_consistent();
}

TEST_F(tags_test, the_tag_menu_jump_choice) {
    load(numbered_lines(50));
    current_text_state.tag_slots[2] = 40;
    run_with_keys('t', "j2");
    EXPECT_EQ(line_text(current_line), "line 40");
    expect_consistent();
}

// An answer typed at the line prompt and the line it must reach in a file of 100 lines.
struct line_answer_case {
    std::string answer;
    int32_t line;
};

struct jump_line_test : tags_test, ::testing::WithParamInterface<line_answer_case> {};

TEST_P(jump_line_test, goes_to_the_line_typed) {
    load(numbered_lines(100));
    place(50, 11);
    view.cursor_column = 2;
    run_with_keys('j', "L" + GetParam().answer + "\r");
    EXPECT_EQ(line_number_of(current_line), GetParam().line);
    // Two separate functions must agree on the line number.
    EXPECT_EQ(current_line_number_keyed(), GetParam().line);
    EXPECT_EQ(view.cursor_column, 2);
    EXPECT_EQ(shown_message().substr(0, 3 + std::to_string(GetParam().line).size()),
              "ln:" + std::to_string(GetParam().line));
    expect_consistent();
}

INSTANTIATE_TEST_SUITE_P(answers, jump_line_test,
                         ::testing::Values(line_answer_case{"15", 15}, line_answer_case{"0", 1},
                                           line_answer_case{"", 1}, line_answer_case{"word", 1},
                                           line_answer_case{"-5", 1}, line_answer_case{"500", 100},
                                           line_answer_case{"99999999999", 100},
                                           line_answer_case{"60", 60}));

TEST_F(tags_test, jump_start_end_and_refusal) {
    load(numbered_lines(100));
    place(50, 11);
    run_with_keys('j', "S");
    EXPECT_EQ(current_line, first_line());
    EXPECT_EQ(shown_message(), "ln:1 col:1  1% (100 lines)");
    expect_consistent();
    run_with_keys('j', "e");
    EXPECT_EQ(current_line, last_line());
    EXPECT_EQ(view.cursor_row, 21);
    EXPECT_EQ(shown_message(), "ln:100 col:1  100% (100 lines)");
    expect_consistent();
    int bells = keyboard.bell_count;
    run_with_keys('j', "z");
    // A refused key rings once, moves nothing and leaves no prompt behind.
    EXPECT_EQ(keyboard.bell_count, bells + 1);
    EXPECT_EQ(current_line, last_line());
    EXPECT_TRUE(pointer_stack_empty(&prompt_stack));
}

TEST_F(tags_test, first_and_last_line_keep_the_column) {
    load(numbered_lines(100));
    place(50, 11);
    view.cursor_column = 4;
    run('~');
    EXPECT_EQ(current_line, last_line());
    EXPECT_EQ(view.cursor_row, 21);
    EXPECT_EQ(view.cursor_column, 4);
    expect_consistent();
    run('~');  // already on the screen
    EXPECT_EQ(view.cursor_row, 21);
    run('\\');
    EXPECT_EQ(current_line, first_line());
    // Row 2 is the first text row, the top of the file.
    EXPECT_EQ(view.cursor_row, 2);
    EXPECT_EQ(view.cursor_column, 4);
    EXPECT_EQ(shown_message(), "ln:1 col:5  1% (100 lines)");
    expect_consistent();
}

TEST_F(tags_test, last_line_of_a_short_file) {
    load(numbered_lines(8));
    run('~');
    EXPECT_EQ(view.cursor_row, 9);
    EXPECT_EQ(current_line_number_keyed(), 8);
    expect_consistent();
}

// Starts the editor at the size given by the parameter, so each size gets a fresh screen.
struct sized_tags_test : tags_test, ::testing::WithParamInterface<screen_size> {
    void SetUp() override { start(GetParam().columns, GetParam().rows); }
};

TEST_P(sized_tags_test, the_last_line_is_on_the_screen_at_every_height) {
    // A thousand lines are more than the tallest screen of 120 rows can show, so the jump has to
    // scroll at each size.
    load(numbered_lines(1000));
    run('~');
    EXPECT_EQ(current_line, last_line());
    expect_consistent();
    run('\\');
    expect_consistent();
}

INSTANTIATE_TEST_SUITE_P(sizes, sized_tags_test,
                         ::testing::Values(screen_size{80, 25}, screen_size{80, 20},
                                           screen_size{132, 50}, screen_size{80, 120}));

}  // namespace
