// The terminal's clipboard: the text a view gives it, base64, the OSC 52
// sequence in its direct form and wrapped for GNU screen, and when it is
// switched on.
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cases go through each remainder of the length divided by three: "f" needs two padding signs,
// "fo" one and "foo" none.
TEST(clipboard, base64_of_the_standard_vectors) {
    const struct {
        const char* bytes;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) EXPECT_EQ(base64_encode(c.bytes), c.encoded) << c.bytes;
    // The length is given because the bytes contain a zero, which would end a plain C string. FF
    // 00 80 splits into the six-bit values 63, 48, 2 and 0, which are the characters /, w, C and
    // A.
    EXPECT_EQ(base64_encode(std::string("\xff\x00\x80", 3)), "/wCA");
}

TEST(clipboard, the_code_page_437_view_gives_glyphs_and_the_utf8_view_the_bytes) {
    // Nine bytes, counted explicitly because of the zero among them. TAB and line end keep their
    // meaning in both views and are not turned into glyphs.
    const std::string bytes("a\tb\n\x80\x01\xff\x00\x7f", 9);
    EXPECT_EQ(clipboard_text(bytes, clipboard_bytes::code_page_437),
              "a\tb\n"
              "\xc3\x87"      // 0x80: C cedilla
              "\xe2\x98\xba"  // 0x01: white smiling face
              "\xc2\xa0"      // 0xFF: no-break space
              " "             // 0x00 shows as a blank
              "\xe2\x8c\x82"  // 0x7F: house
    );
    EXPECT_EQ(clipboard_text(bytes, clipboard_bytes::utf8), bytes);
}

TEST(clipboard, the_direct_sequence_sets_the_clipboard_and_asks_nothing) {
    EXPECT_EQ(clipboard_sequence("hi\n", clipboard_route::direct), "\033]52;c;aGkK\a");
    // An empty text still gives a complete sequence, with nothing between the last semicolon and
    // the closing BEL.
    EXPECT_EQ(clipboard_sequence("", clipboard_route::direct), "\033]52;c;\a");
}

TEST(clipboard, gnu_screen_gets_the_sequence_in_passthrough_pieces) {
    // 60 bytes make 60 / 3 * 4 = 80 characters, just over the 76 that one piece carries, so the
    // data splits into 76 and 4.
    const std::string text(60, 'x');  // 80 base64 characters: two pieces
    const std::string encoded = base64_encode(text);
    ASSERT_EQ(encoded.size(), 80u);
    EXPECT_EQ(clipboard_sequence(text, clipboard_route::gnu_screen),
              "\033P\033]52;c;\033\\"
              "\033P" +
                  encoded.substr(0, 76) + "\033\\\033P" + encoded.substr(76) +
                  "\033\\"
                  "\033P\a\033\\");
}

TEST(clipboard, on_when_remote_or_in_a_multiplexer_unless_told_otherwise) {
    using choice = clipboard_choice;
    const auto direct = clipboard_route::direct, screen = clipboard_route::gnu_screen;
    // The facts stand in the order ssh terminal, ssh connection, tmux, GNU screen, TREL_CLIPBOARD.
    // A choice on the command line beats the variable, and the variable beats what the environment
    // suggests.
    const struct {
        const char* what;
        choice given;
        clipboard_facts facts;
        bool on;
        clipboard_route route;
    } cases[] = {
        {"a local terminal", choice::automatic, {}, false, direct},
        {"ssh (SSH_TTY)",
         choice::automatic,
         {"/dev/pts/3", nullptr, nullptr, nullptr, nullptr},
         true,
         direct},
        {"ssh without a tty", choice::automatic, {nullptr, "10.0.0.1 5 10.0.0.2 22"}, true, direct},
        {"tmux", choice::automatic, {nullptr, nullptr, "/tmp/tmux-0/default,1,0"}, true, direct},
        {"GNU screen",
         choice::automatic,
         {nullptr, nullptr, nullptr, "12.pts-1.host"},
         true,
         screen},
        {"tmux inside screen takes tmux's form",
         choice::automatic,
         {nullptr, nullptr, "/tmp/tmux", "12.pts"},
         true,
         direct},
        {"empty values count as unset", choice::automatic, {"", "", "", ""}, false, direct},
        {"TREL_CLIPBOARD=on",
         choice::automatic,
         {nullptr, nullptr, nullptr, nullptr, "on"},
         true,
         direct},
        {"TREL_CLIPBOARD=off over ssh",
         choice::automatic,
         {"/dev/pts/3", nullptr, nullptr, nullptr, "off"},
         false,
         direct},
        {"another TREL_CLIPBOARD value is no word",
         choice::automatic,
         {nullptr, nullptr, nullptr, "12.pts", "yes"},
         true,
         screen},
        {"--clipboard over TREL_CLIPBOARD=off",
         choice::on,
         {nullptr, nullptr, nullptr, nullptr, "off"},
         true,
         direct},
        {"--no-clipboard in screen",
         choice::off,
         {nullptr, nullptr, nullptr, "12.pts", "on"},
         false,
         screen},
    };
    for (const auto& c : cases) {
        clipboard_setting s = clipboard_decide(c.given, c.facts);
        EXPECT_EQ(s.on, c.on) << c.what;
        // The route is checked even when the clipboard is off: --no-clipboard inside GNU screen
        // still reports the screen route.
        EXPECT_EQ(s.route, c.route) << c.what;
    }
}

}  // namespace
