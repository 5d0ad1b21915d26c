// The raw key source with the whole program around it: a played macro's
// keys become the commands their rows bind, the end of a playback draws the
// mode text again, an invalid read state is shown as a message.
#include "app/keyboard_fixture.h"
#include "input/macro_fixture.h"

namespace {

using raw_keys_reports_test = macro_fixture<keyboard_test>;

TEST_F(raw_keys_reports_test, playback_repeats_then_returns_to_the_keyboard) {
    play({'1', '2', '3', '4', '5'}, 2);
    keys("k");
    std::string played;
    for (int i = 0; i < 15; i++) played += static_cast<char>(read_raw_key());
    EXPECT_EQ(played, "123451234512345");
    EXPECT_EQ(macro_keys.read_state, read_playing);
    EXPECT_EQ(read_raw_key(), 'k');
    EXPECT_EQ(macro_keys.read_state, read_keyboard);
    EXPECT_EQ(macro_keys.current_macro, nullptr);
    // The end of playback redraws the status line with the mode text.
    EXPECT_EQ(video_at(status_line.mode_column + 6, 0).character, 'I');
}

TEST_F(raw_keys_reports_test, invalid_read_state_is_reported_and_reset) {
    macro_keys.current_macro = macro.get();
    macro_keys.read_state = 7;
    keys("k");
    EXPECT_EQ(read_raw_key(), 'k');
    EXPECT_EQ(macro_keys.read_state, read_keyboard);
    EXPECT_EQ(macro_keys.current_macro, nullptr);
    EXPECT_EQ(std::string(status_line.message_text).substr(0, 29), "Read_Char: Invalid Read_state");
}

// An extended key takes two entries, and a played macro goes through the
// same translation as typed keys.
TEST_F(raw_keys_reports_test, recorded_extended_key_plays_back_as_its_command) {
    macro_keys.current_macro = macro.get();
    macro_keys.read_state = read_recording;
    keys("<up>");
    EXPECT_EQ(Read_Char(), '^');
    EXPECT_EQ(macro->key_count, 2);
    macro_keys.read_state = read_playing;
    macro_keys.play_index = 0;
    input_modes.input_mode = mode_insert;
    keys("z");
    EXPECT_EQ(Read_Char(), '^');
    EXPECT_EQ(input_modes.input_mode, mode_command);
}

TEST_F(raw_keys_reports_test, key_codes_in_a_macro_are_translated) {
    play({265, 0, 72}, 0);
    EXPECT_EQ(Read_Char(), 'a');
    input_modes.input_mode = mode_insert;
    EXPECT_EQ(Read_Char(), '^');
}

}  // namespace
