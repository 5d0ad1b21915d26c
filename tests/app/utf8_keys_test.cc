// Keys from a UTF-8 terminal: raw bytes that make a character come whole,
// from the keyboard and from a macro; any other byte above 127 is a key
// of its own, as in the C locale, where nothing is put together.
#include <memory>
#include <string>
#include <vector>

#include "app/keyboard_fixture.h"
#include "input/macro_keys.h"
#include "platform/locale.h"
#include "screen/status_line.h"
#include "support/harness.h"

namespace {

struct utf8_keys_test : keyboard_test {
    void SetUp() override {
        keyboard_test::SetUp();
        terminal_utf8 = true;
    }
    void TearDown() override {
        terminal_utf8 = false;
        keyboard_test::TearDown();
    }
    // What read_key_or_character gives until the keys run out: a key as
    // its byte, a character as "<" its bytes ">".
    static std::string read_all() {
        std::string got;
        try {
            for (;;) {
                typed_character c;
                int k = read_key_or_character(&c);
                if (k == key_utf8_character)
                    got += "<" + std::string(c.bytes, static_cast<size_t>(c.length)) + ">";
                else
                    got += static_cast<char>(k);
            }
        } catch (const headless_keys_exhausted&) {}
        return got;
    }
};

TEST_F(utf8_keys_test, valid_characters_come_whole_and_other_bytes_alone) {
    struct {
        const char* what;
        std::string raw, got;
    } cases[] = {
        {"two bytes", "\xC3\xA9x", "<\xC3\xA9>x"},
        {"three and four", "\xE6\x97\xA5\xF0\x9F\x98\x80", "<\xE6\x97\xA5><\xF0\x9F\x98\x80>"},
        {"a Latin-1 byte", "\xE9x", "\xE9x"},
        {"a lead cut short by ASCII", "\xE6\x97x", "\xE6\x97x"},
        {"a lead before a character", "\xE6\xC3\xA9", "\xE6<\xC3\xA9>"},
        {"overlong", "\xE0\x80\xAF", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"cut off by the end of the keys", "\xC3", "\xC3"},
    };
    for (const auto& c : cases) {
        headless_queue_keys(c.raw);
        EXPECT_EQ(read_all(), c.got) << c.what;
    }
}

TEST_F(utf8_keys_test, in_the_c_locale_every_byte_is_a_key) {
    terminal_utf8 = false;
    headless_queue_keys("\xC3\xA9x");
    EXPECT_EQ(read_all(), "\xC3\xA9x");
}

TEST_F(utf8_keys_test, a_macro_keeps_the_bytes_and_plays_the_character) {
    auto macro = std::make_unique<macro_record>();
    macro_keys.current_macro = macro.get();
    macro_keys.read_state = read_recording;
    headless_queue_keys("\xC3\xA9\xE9z");
    EXPECT_EQ(read_all(), "<\xC3\xA9>\xE9z");
    ASSERT_EQ(macro->key_count, 4) << "one raw entry a byte, the stray byte recorded once";
    EXPECT_EQ(macro->keys[0], 0xC3);
    EXPECT_EQ(macro->keys[1], 0xA9);
    EXPECT_EQ(macro->keys[2], 0xE9);
    macro_keys.read_state = read_playing;
    macro_keys.play_index = 0;
    macro_keys.macro_repeats_left = 0;
    EXPECT_EQ(read_all(), "<\xC3\xA9>\xE9z");
}

TEST_F(utf8_keys_test, read_char_types_the_code_page_437_byte_or_rings) {
    input_modes.input_mode = mode_insert;
    headless_queue_keys("\xC3\xA9");
    EXPECT_EQ(Read_Char(), 0x82);
    EXPECT_EQ(input_modes.input_mode, mode_insert) << "text, not a command";
    int bells = keyboard.bell_count;
    headless_queue_keys("\xE6\x97\xA5x");
    EXPECT_EQ(Read_Char(), 'x') << "a character without a glyph is refused";
    EXPECT_EQ(keyboard.bell_count, bells + 1);
}

// The whole program: in a UTF-8 locale a typed é goes into a UTF-8 view's
// text as its bytes, into a code page 437 view's (a file of code page 437
// bytes) as the byte the screen shows; in the C locale its bytes are two
// unknown commands, as they always were.
TEST(utf8_typing, the_locale_and_the_view_decide_what_a_typed_character_is) {
    struct {
        const char* locale;
        std::string file;
        std::string saved;
    } cases[] = {
        {"C.UTF-8", "", "caf\xC3\xA9!\n"},
        {"C.UTF-8", "\xB0\xB1\n", "caf\x82!\xB0\xB1\n"},
        {"C", "", "caf!\n"},
    };
    for (const auto& c : cases) {
        trel_harness h;
        h.set_locale(c.locale);
        h.write_file("a.txt", c.file);
        h.run_bytes({"a.txt"}, "caf\xC3\xA9!\033U");
        EXPECT_EQ(h.read_file("a.txt"), c.saved) << c.locale;
    }
}

}  // namespace
