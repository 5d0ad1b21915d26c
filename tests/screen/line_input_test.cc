// The one-line input editor and prompt_input, on the status line.
#include <cstring>
#include <memory>

#include "app/keyboard_fixture.h"
#include "input/macro_keys.h"
#include "screen/line_input.h"
#include "support/screen_text.h"

namespace {

// Runs the input editor on scripted keys and checks three things: the text left in result, what
// row 0 shows, and how often the bell rang. The keys are queued before the editor is called,
// because it reads until Return; a script without one would not end the input. The value returned
// is the length of the final text. The limit counts the terminating zero and must not exceed the
// 64 bytes of result.
struct line_input_test : keyboard_test {
    char result[64] = {};

    int prompt(const char* text, const std::string& script, int limit = 40) {
        keys(script);
        return prompt_input(0, 0, text, -1, -1, result, limit);
    }
};

TEST_F(line_input_test, input_starts_after_the_prompt) {
    EXPECT_EQ(prompt("Find: ", "abc<ret>"), 3);
    EXPECT_STREQ(result, "abc");
    EXPECT_EQ(screen_row_trimmed(0), "Find: abc");
}

// Home, End, the arrows, Backspace, Delete and F10 edit the field; up only
// rings the bell.
TEST_F(line_input_test, editing_keys) {
    // The text grows to aXbcdZ, and two steps left put the cursor on d. Backspace takes c, Delete
    // takes d, and F10 removes the Z left at the cursor.
    EXPECT_EQ(prompt("Find: ", "abcd<home><right>X<end>Z<left><left><bs><del><up><F10><ret>"), 3);
    EXPECT_STREQ(result, "aXb");
    EXPECT_EQ(keyboard.bell_count, 1);
    EXPECT_EQ(screen_row_trimmed(0), "Find: aXb");
}

TEST_F(line_input_test, delete_left_removes_everything_before_the_cursor) {
    prompt("> ", "abcdefgh<home><right><right><esc>dX<ret>");
    EXPECT_STREQ(result, "Xcdefgh");
    EXPECT_EQ(screen_row_trimmed(0), "> Xcdefgh");
}

TEST_F(line_input_test, refusals_ring_the_bell) {
    prompt("> ", "<bs><left><right>x<right><esc>q<ret>");
    EXPECT_STREQ(result, "x");
    // Backspace, left and right on the empty field, right at the end of "x", and the unknown Esc q
    // make five.
    EXPECT_EQ(keyboard.bell_count, 5);
}

// The text stays within limit - 1 characters, also with the cursor inside it.
TEST_F(line_input_test, full_field_refuses_more) {
    prompt("> ", "abcde<home>x<ret>", 4);
    EXPECT_STREQ(result, "abc");
    // The d and the e are refused at the end, and the x at the start.
    EXPECT_EQ(keyboard.bell_count, 3);
    EXPECT_EQ(screen_row_trimmed(0), "> abc");
}

TEST_F(line_input_test, prompt_text_as_initial_value) {
    keys("<end>x<ret>");
    // With -2 as the position, the prompt text is itself the field's first content, so the 4
    // counts "old" and the x.
    EXPECT_EQ(prompt_input(0, 0, "old", -2, -2, result, 40), 4);
    EXPECT_STREQ(result, "oldx");
    EXPECT_EQ(screen_row_trimmed(0), "oldx");
}

TEST_F(line_input_test, given_input_position) {
    keys("ab<ret>");
    prompt_input(0, 0, "Right Margin: ", 30, 0, result, 10);
    // The 13 characters of the trimmed prompt and 17 blanks make 30, the input column given.
    EXPECT_EQ(screen_row_trimmed(0), "Right Margin:" + std::string(17, ' ') + "ab");
}

TEST_F(line_input_test, kept_text_is_edited_from_its_start) {
    std::strcpy(result, "tail");
    keys("X<ret>");
    EXPECT_EQ(read_line_input(result, 40, 5, 0, row_cleared, text_given), 5);
    EXPECT_STREQ(result, "Xtail");
    EXPECT_EQ(screen_row_trimmed(0), "     Xtail");
}

// While a macro plays, the text is edited but nothing is echoed.
TEST_F(line_input_test, no_echo_while_a_macro_plays) {
    auto macro = std::make_unique<macro_record>();
    const char keys_played[] = "ab\r";
    for (int i = 0; keys_played[i] != '\0'; i++) macro->keys[i] = keys_played[i];
    // The loop stops before the zero, so the count is the two letters and the Return that ends the
    // input.
    macro->key_count = 3;
    // The global keeps a bare pointer, so the record must live until the prompt has returned. No
    // script is queued here: the keys come from the macro.
    macro_keys.current_macro = macro.get();
    macro_keys.read_state = read_playing;
    EXPECT_EQ(prompt_input(0, 0, "Find: ", -1, -1, result, 40), 2);
    EXPECT_STREQ(result, "ab");
    // Even the prompt text is held back, not just the typed letters.
    EXPECT_EQ(screen_row_trimmed(0), "");
}

}  // namespace
