// The raw key source: preset keys first, then a playing macro or the
// keyboard, with recording into the current macro.
#include <memory>

#include "input/input_fixture.h"
#include "input/macro_fixture.h"

namespace {

using raw_keys_test = macro_fixture<input_test>;

TEST_F(raw_keys_test, preset_keys_come_first_and_are_not_recorded) {
    queue_preset_keys(27, 'q', 'r');
    macro_keys.current_macro = macro.get();
    macro_keys.read_state = read_recording;
    keys("k");
    EXPECT_EQ(read_raw_key(), 27);
    EXPECT_EQ(read_raw_key(), 'q');
    EXPECT_EQ(read_raw_key(), 'r');
    EXPECT_EQ(macro->key_count, 0);
    EXPECT_EQ(read_raw_key(), 'k');
    EXPECT_EQ(macro->key_count, 1);
    EXPECT_EQ(macro->keys[0], 'k');
}

TEST_F(raw_keys_test, preset_keys_come_before_a_playing_macro) {
    queue_preset_keys(27, 'q', 'r');
    play({'x'}, 0);
    keys("k");
    for (int32_t expected : std::initializer_list<int32_t>{27, 'q', 'r', 'x', 'k'})
        EXPECT_EQ(read_raw_key(), expected);
}

TEST_F(raw_keys_test, recording_stores_the_first_511_keys) {
    macro_keys.current_macro = macro.get();
    macro_keys.read_state = read_recording;
    std::string bytes;
    for (int i = 0; i < 600; i++) bytes += static_cast<char>('a' + i % 26);
    headless_queue_keys(bytes);
    for (int i = 0; i < 600; i++) ASSERT_EQ(read_raw_key(), 'a' + i % 26) << i;
    EXPECT_EQ(macro->key_count, 511);
    EXPECT_EQ(macro->keys[510], 'a' + 510 % 26);
}

// A damaged key count never leads playback outside the key slots.
TEST_F(raw_keys_test, playback_stays_inside_the_macro) {
    for (int32_t count : {0, -3, 100000}) {
        SCOPED_TRACE(count);
        play({}, 3);
        for (int i = 0; i < macro_key_slots; i++) macro->keys[i] = 'm';
        macro->key_count = count;
        keys("k");
        int played = 0;
        while (read_raw_key() == 'm') played++;
        EXPECT_EQ(played, count == 100000 ? 4 * macro_key_slots : 0);
        EXPECT_EQ(macro_keys.read_state, read_keyboard);
    }
}

// Looking for the stop key reads the keyboard ahead: what it passes over,
// pastes and extended keys among them, comes back afterwards in order.  A
// scan code with the stop key's value ends an extended key and stops
// nothing.
TEST_F(raw_keys_test, keys_read_ahead_for_the_stop_key_come_back_in_order) {
    std::string pasted;
    paste_receiver_scope receiver(
        [](const std::string& text, void* into) { *static_cast<std::string*>(into) += text; },
        &pasted);
    headless_queue_keys(key_script("a<paste>xy</paste>") + std::string{'\0', char{macro_stop_key}} +
                        "b");
    EXPECT_FALSE(keyboard_stop_requested());
    EXPECT_EQ(headless_keys_left(), 0);
    for (int32_t expected : {int32_t{'a'}, 0, macro_stop_key, int32_t{'b'}})
        EXPECT_EQ(read_raw_key(), expected);
    EXPECT_EQ(pasted, "xy");

    keys("c<c-c>d");
    EXPECT_TRUE(keyboard_stop_requested());
    EXPECT_EQ(read_raw_key(), 'c');
    EXPECT_EQ(read_raw_key(), 'd');
}

}  // namespace
