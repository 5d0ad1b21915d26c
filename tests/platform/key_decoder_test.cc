// The key decoder against the terminal forms of every key it knows, and the
// bytes that must pass through untouched.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The two bytes of an extended key: a zero, then the scan code. The string is built from a list of
// characters, since a C string would end at the zero. Codes above 127, such as 133 for F11, need
// the cast.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Feeds the bytes one by one, then lets the wait run out, and returns all
// that came out.
std::string decode(const std::string& bytes, bool expire = true, bool pass_utf8 = false) {
    // A new decoder for each call, so no half-read sequence carries over; the key table, however,
    // is shared between calls.
    key_decoder d;
    d.pass_utf8 = pass_utf8;
    // char may be signed, so a byte such as 0xC3 has to be converted before it is passed on as a
    // value from 0 to 255.
    for (char c : bytes) key_decoder_feed(d, static_cast<uint8_t>(c));
    if (expire) key_decoder_expire(d);
    std::string out;
    // Zero is a valid byte, the first of every extended key, so the loop ends on a negative value
    // and not on zero.
    for (int b = key_decoder_take(d); b >= 0; b = key_decoder_take(d)) out += static_cast<char>(b);
    return out;
}

// One key: the name used for the test, the bytes the terminal sends and the bytes that must come
// out.
struct sequence_case {
    const char* name;
    std::string sequence;
    std::string dos;
};

// Lets GoogleTest print the name in its messages in place of a dump of the object.
std::ostream& operator<<(std::ostream& os, const sequence_case& c) { return os << c.name; }

class KeySequence : public ::testing::TestWithParam<sequence_case> {
  protected:
    // The key table is global, and other tests add terminfo strings to it, so each case starts
    // from the built-in entries.
    void SetUp() override { key_table_reset(); }
};

TEST_P(KeySequence, DecodesToDosBytes) {
    const sequence_case& c = GetParam();
    // Complete sequences need no wait: the bytes are out before any timeout.
    EXPECT_EQ(decode(c.sequence, false), c.dos);
    EXPECT_EQ(decode(c.sequence + "z"), c.dos + "z")
        << "the byte after the sequence is its own key";
}

// A macro and not a constant, so that it joins the neighbouring string literals at compile time.
#define E "\033"

// The same key arrives in different forms from xterm, rxvt and the Linux console. In the number
// after the semicolon 2 is Shift, 3 is Alt and 5 is Ctrl. Ctrl-F5 is ESC [15;5~ and gives 98; rxvt
// marks Ctrl with a closing ^ instead, so its Ctrl-F6, ESC [17^, gives 99. F11 and F12 have codes
// apart from the run of F1 to F10, which is 59 to 68.
const sequence_case function_keys[] = {
    {"xterm_F1", E "OP", ext(59)},
    {"xterm_F2", E "OQ", ext(60)},
    {"xterm_F3", E "OR", ext(61)},
    {"xterm_F4", E "OS", ext(62)},
    {"xterm_F5", E "[15~", ext(63)},
    {"xterm_F6", E "[17~", ext(64)},
    {"xterm_F7", E "[18~", ext(65)},
    {"xterm_F8", E "[19~", ext(66)},
    {"xterm_F9", E "[20~", ext(67)},
    {"xterm_F10", E "[21~", ext(68)},
    {"xterm_F11", E "[23~", ext(133)},
    {"xterm_F12", E "[24~", ext(134)},
    {"rxvt_F1", E "[11~", ext(59)},
    {"rxvt_F2", E "[12~", ext(60)},
    {"rxvt_F3", E "[13~", ext(61)},
    {"rxvt_F4", E "[14~", ext(62)},
    {"linux_F1", E "[[A", ext(59)},
    {"linux_F2", E "[[B", ext(60)},
    {"linux_F3", E "[[C", ext(61)},
    {"linux_F4", E "[[D", ext(62)},
    {"linux_F5", E "[[E", ext(63)},
    {"shift_F1", E "[1;2P", ext(84)},
    {"old_xterm_shift_F1", E "O2P", ext(84)},
    {"ctrl_F5", E "[15;5~", ext(98)},
    {"alt_F1", E "[1;3P", ext(104)},
    {"alt_F12", E "[24;3~", ext(140)},
    {"shift_F11", E "[23;2~", ext(135)},
    {"rxvt_ctrl_F6", E "[17^", ext(99)},
};
// The case names become part of the test names, so they must be unique within a table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FunctionKeys, KeySequence, ::testing::ValuesIn(function_keys),
                         [](const auto& test) { return std::string(test.param.name); });

// ESC [ and ESC O forms of a key give one code, so it does not matter which cursor key mode the
// terminal is in. Home and End also have numbered forms: ESC [1~ and ESC [7~ are both Home, 71.
const sequence_case cursor_keys[] = {
    {"up_csi", E "[A", ext(72)},        {"up_ss3", E "OA", ext(72)},
    {"down_csi", E "[B", ext(80)},      {"down_ss3", E "OB", ext(80)},
    {"right_csi", E "[C", ext(77)},     {"right_ss3", E "OC", ext(77)},
    {"left_csi", E "[D", ext(75)},      {"left_ss3", E "OD", ext(75)},
    {"home_csi", E "[H", ext(71)},      {"home_ss3", E "OH", ext(71)},
    {"home_vt", E "[1~", ext(71)},      {"home_rxvt", E "[7~", ext(71)},
    {"end_csi", E "[F", ext(79)},       {"end_ss3", E "OF", ext(79)},
    {"end_vt", E "[4~", ext(79)},       {"end_rxvt", E "[8~", ext(79)},
    {"page_up", E "[5~", ext(73)},      {"page_down", E "[6~", ext(81)},
    {"insert", E "[2~", ext(82)},       {"delete", E "[3~", ext(83)},
    {"keypad5_xterm", E "[E", ext(76)}, {"keypad5_xterm_app", E "OE", ext(76)},
    {"keypad5_linux", E "[G", ext(76)}, {"keypad5_rxvt", E "Ou", ext(76)},
    {"shift_tab", E "[Z", ext(15)},
};
INSTANTIATE_TEST_SUITE_P(CursorKeys, KeySequence, ::testing::ValuesIn(cursor_keys),
                         [](const auto& test) { return std::string(test.param.name); });

// The Alt forms of the scan-code table, as xterm (;3), meta (;9) and the
// ESC-prefixed rxvt/screen/tmux form send them.
const sequence_case alt_keys[] = {
    {"alt_up", E "[1;3A", ext(152)},
    {"alt_down", E "[1;3B", ext(160)},
    {"alt_right", E "[1;3C", ext(157)},
    {"alt_left", E "[1;3D", ext(155)},
    {"alt_home", E "[1;3H", ext(151)},
    {"alt_end", E "[1;3F", ext(159)},
    {"alt_page_up", E "[5;3~", ext(153)},
    {"alt_page_down", E "[6;3~", ext(161)},
    {"alt_insert", E "[2;3~", ext(162)},
    {"alt_delete", E "[3;3~", ext(163)},
    {"meta_up", E "[1;9A", ext(152)},
    {"alt_shift_up", E "[1;4A", ext(152)},
    {"ctrl_alt_left", E "[1;7D", ext(155)},
    {"esc_alt_up", E E "[A", ext(152)},
    {"esc_alt_up_ss3", E E "OA", ext(152)},
    {"esc_alt_down", E E "[B", ext(160)},
    {"esc_alt_right", E E "[C", ext(157)},
    {"esc_alt_left", E E "[D", ext(155)},
    {"esc_alt_home", E E "[1~", ext(151)},
    {"esc_alt_end", E E "[4~", ext(159)},
    {"esc_alt_page_up", E E "[5~", ext(153)},
    {"esc_alt_page_down", E E "[6~", ext(161)},
    {"esc_alt_insert", E E "[2~", ext(162)},
    {"esc_alt_delete", E E "[3~", ext(163)},
    {"rxvt_alt_home", E E "[7~", ext(151)},
    {"keypad_slash", E "Oo", "/"},
    {"keypad_star", E "Oj", "*"},
    {"keypad_minus", E "Om", "-"},
    {"keypad_plus", E "Ok", "+"},
    {"keypad_enter", E "OM", "\r"},
    {"keypad_digit", E "Or", "2"},
    {"alt_keypad_slash", E "O3o", ext(164)},
    {"alt_keypad_star", E "O3j", ext(55)},
    {"alt_keypad_minus", E "O3m", ext(74)},
    {"alt_keypad_plus", E "O3k", ext(78)},
    {"alt_keypad_enter", E "O3M", ext(166)},
    {"esc_alt_keypad_plus", E E "Ok", ext(78)},
    {"esc_alt_keypad_enter", E E "OM", ext(166)},
};
// Besides Alt, this table covers the keypad: without a modifier ESC Oo is a plain "/", while with
// Alt, ESC O3o, it is the extended code 164.
INSTANTIATE_TEST_SUITE_P(AltKeys, KeySequence, ::testing::ValuesIn(alt_keys),
                         [](const auto& test) { return std::string(test.param.name); });

// Shift and Ctrl give what the PC keyboard gives: Shift leaves the grey keys
// as they are, Ctrl has codes of its own.
const sequence_case shift_ctrl_keys[] = {
    {"shift_up", E "[1;2A", ext(72)},         {"rxvt_shift_up", E "[a", ext(72)},
    {"rxvt_shift_insert", E "[2$", ext(82)},  {"shift_delete", E "[3;2~", ext(83)},
    {"ctrl_up", E "[1;5A", ext(141)},         {"ctrl_down", E "[1;5B", ext(145)},
    {"ctrl_right", E "[1;5C", ext(116)},      {"ctrl_left", E "[1;5D", ext(115)},
    {"ctrl_shift_left", E "[1;6D", ext(115)}, {"ctrl_home", E "[1;5H", ext(119)},
    {"ctrl_end", E "[1;5F", ext(117)},        {"ctrl_page_up", E "[5;5~", ext(132)},
    {"ctrl_page_down", E "[6;5~", ext(118)},  {"rxvt_ctrl_up", E "Oa", ext(141)},
    {"rxvt_ctrl_page_up", E "[5^", ext(132)}, {"ctrl_keypad_enter", E "O5M", "\n"},
};
// Here Shift-Up stays 72 like plain Up, while Ctrl-Up becomes 141. Ctrl with the keypad Enter
// gives a line feed, not the usual carriage return.
INSTANTIATE_TEST_SUITE_P(ShiftCtrlKeys, KeySequence, ::testing::ValuesIn(shift_ctrl_keys),
                         [](const auto& test) { return std::string(test.param.name); });

// Bytes in and bytes expected out. Most cases pass unchanged, but some are converted or dropped.
struct passthrough_case {
    const char* name;
    std::string in;
    std::string out;
};
std::ostream& operator<<(std::ostream& os, const passthrough_case& c) { return os << c.name; }

class KeyPassthrough : public ::testing::TestWithParam<passthrough_case> {
  protected:
    void SetUp() override { key_table_reset(); }
};

// Decodes with the wait run out, so a lone ESC or a sequence cut short comes out as typed and is
// not held back.
TEST_P(KeyPassthrough, Decodes) { EXPECT_EQ(decode(GetParam().in), GetParam().out); }

// A typed NUL becomes extended code 3, because a bare zero would join the next byte: "H" is 72, so
// zero and H would read as Up. Unknown complete sequences vanish whole. UTF-8 characters become
// their code page 437 byte; those without one, like the euro sign, are dropped, and so is the
// smiley, whose byte would be a control code. Some literals are split in two because a letter such
// as "a" after \xe9 would be read as another hex digit.
const passthrough_case passthrough[] = {
    {"letter", "a", "a"},
    {"rubout_127_stays", "\x7f", "\x7f"},
    {"backspace_8_stays", "\b", "\b"},
    {"enter_is_13", "\r", "\r"},
    {"ctrl_c_is_3", "\x03", "\x03"},
    {"ctrl_s_ctrl_q", "\x13\x11", "\x13\x11"},
    {"nul_is_extended_3", std::string(1, '\0'), ext(3)},
    {"nul_then_H_is_not_up", std::string("\0H", 2), ext(3) + "H"},
    {"lone_escape", E, E},
    {"escape_escape", E E, E E},
    {"alt_letter_stays_escape_letter", E "h", E "h"},
    {"alt_shift_o_after_wait", E "O", E "O"},
    {"alt_bracket_after_wait", E "[", E "["},
    {"escape_then_enter", E "\r", E "\r"},
    {"escape_escape_letter", E E "x", E E "x"},
    {"cut_off_sequence_given_as_typed", E "[1;3", E "[1;3"},
    {"unknown_csi_dropped", E "[99~a", "a"},
    {"unknown_ss3_dropped",
     E "Oz"
       "c",
     "c"},
    {"unknown_alt_csi_dropped", E E "[99~d", "d"},
    {"linux_unknown_dropped",
     E "[[Z"
       "e",
     "e"},
    {"two_keys_in_one_read", E "[A" E "[B", ext(72) + ext(80)},
    {"key_then_alt_letter", E "OP" E "q", ext(59) + E "q"},
    {"utf8_e_acute", "\xc3\xa9", "\x82"},
    {"utf8_u_umlaut", "\xc3\xbc", "\x81"},
    {"utf8_light_shade", "\xe2\x96\x91", "\xb0"},
    {"utf8_beta_as_sharp_s", "\xce\xb2", "\xe1"},
    {"utf8_euro_has_no_byte",
     "\xe2\x82\xac"
     "x",
     "x"},
    {"utf8_smiley_never_a_control_byte",
     "\xe2\x98\xba"
     "x",
     "x"},
    {"utf8_overlong_dropped",
     "\xe0\x83\xa9"
     "x",
     "x"},
    {"latin1_byte_passes",
     "\xe9"
     "a",
     "\xe9"
     "a"},
    {"cut_utf8_passes_after_wait", "\xc3", "\xc3"},
    {"lone_continuation_passes", "\xa9", "\xa9"},
};
INSTANTIATE_TEST_SUITE_P(Bytes, KeyPassthrough, ::testing::ValuesIn(passthrough),
                         [](const auto& test) { return std::string(test.param.name); });

// From a UTF-8 terminal a valid character passes as its bytes; every
// other byte passes as it came, and keys are decoded as before.
TEST(KeyDecoder, Utf8TerminalPassesCharactersAsTheirBytes) {
    key_table_reset();
    // These names go only into failure messages, so unlike the parameter names above they may
    // contain blanks and commas.
    const passthrough_case cases[] = {
        {"two bytes", "\xc3\xa9", "\xc3\xa9"},
        {"three bytes, no code page glyph", "\xe2\x82\xac", "\xe2\x82\xac"},
        {"four bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"overlong: bytes as they came", "\xe0\x83\xa9x", "\xe0\x83\xa9x"},
        {"surrogate: bytes as they came", "\xed\xa0\x80", "\xed\xa0\x80"},
        {"a Latin-1 byte",
         "\xe9"
         "a",
         "\xe9"
         "a"},
        {"cut off, after the wait", "\xe6\x97", "\xe6\x97"},
        {"a key between characters", "\xc3\xa9" E "[A\xc3\xbc", "\xc3\xa9" + ext(72) + "\xc3\xbc"},
        {"Alt with a character", E "\xc3\xa9", E "\xc3\xa9"},
    };
    for (const passthrough_case& c : cases) EXPECT_EQ(decode(c.in, true, true), c.out) << c.name;
    key_decoder d;
    // The three bytes E6 97 A5 are one character. After two of them nothing may be taken; the
    // third releases them all, in order.
    d.pass_utf8 = true;
    key_decoder_feed(d, 0xe6);
    key_decoder_feed(d, 0x97);
    EXPECT_EQ(key_decoder_take(d), -1) << "nothing until the character is whole";
    key_decoder_feed(d, 0xa5);
    EXPECT_EQ(key_decoder_take(d), 0xe6);
}

TEST(KeyDecoder, WaitsAfterEscapeUntilTheSequenceIsWhole) {
    key_table_reset();
    key_decoder d;
    key_decoder_feed(d, 27);
    // After ESC alone the decoder cannot tell the Escape key from the start of a sequence, so it
    // reports an unfinished state and gives nothing out.
    EXPECT_TRUE(key_decoder_incomplete(d));
    EXPECT_EQ(key_decoder_take(d), -1);
    key_decoder_feed(d, '[');
    key_decoder_feed(d, '1');
    EXPECT_EQ(key_decoder_take(d), -1);
    key_decoder_feed(d, '~');
    // False as soon as the last byte is in, although the decoded bytes have not been taken yet:
    // the state concerns the input, not the output that waits.
    EXPECT_FALSE(key_decoder_incomplete(d));
    EXPECT_EQ(key_decoder_take(d), 0);
    // ESC [1~ is Home, so a zero and then 71 come out.
    EXPECT_EQ(key_decoder_take(d), 71);
}

// Between the paste markers every byte is text: ESC sequences, control
// bytes and UTF-8 come out as one paste, exactly, in order with the keys.
TEST(KeyDecoder, BracketedPasteComesOutWholeBetweenKeys) {
    key_table_reset();
    key_decoder d;
    // The text holds an Up key sequence, a control byte, a line end, a UTF-8 character and even a
    // second start marker. None of them may be decoded or end the paste.
    const std::string pasted = "a" E "[A\x01\r\ncaf\xc3\xa9" E "[200~";
    for (char c : "x" + std::string(E "[200~") + pasted + E "[201~" + "y")
        key_decoder_feed(d, static_cast<uint8_t>(c));
    EXPECT_FALSE(key_decoder_incomplete(d));
    EXPECT_EQ(key_decoder_take(d), 'x');
    // The paste takes one place in the stream of bytes, marked by a value of its own; the text is
    // then fetched separately. This keeps the order with the x before and the y after.
    EXPECT_EQ(key_decoder_take(d), key_decoded_paste);
    std::string text;
    key_decoder_take_paste(d, &text);
    EXPECT_EQ(text, pasted);
    EXPECT_EQ(key_decoder_take(d), 'y');
    EXPECT_EQ(key_decoder_take(d), -1);
}

// A paste whose end marker never comes is ended as if it had: by the
// backend after a pause, or by the decoder once it holds its limit.  What
// came is the paste; the bytes after it are keys again.
TEST(KeyDecoder, APasteWithoutItsEndMarkerEndsAtAPauseOrAtItsLimit) {
    key_table_reset();
    for (bool at_limit : {false, true}) {
        SCOPED_TRACE(at_limit ? "at its limit" : "at a pause");
        key_decoder d;
        // A limit of five makes "hello" fill the paste exactly, while "hel" leaves it open.
        d.paste_limit = 5;
        for (char c : std::string(E "[200~") + (at_limit ? "hello" : "hel"))
            key_decoder_feed(d, static_cast<uint8_t>(c));
        // At the limit the decoder has closed the paste by itself; below it the paste stays open
        // until it is ended from outside.
        EXPECT_EQ(key_decoder_in_paste(d), !at_limit);
        // Called in both rounds. On a paste that is already closed it must add nothing, which the
        // takes below show: one paste, then F12, then q.
        key_decoder_end_paste(d);
        EXPECT_FALSE(key_decoder_in_paste(d));
        for (char c : std::string(E "[24~q")) key_decoder_feed(d, static_cast<uint8_t>(c));
        EXPECT_EQ(key_decoder_take(d), key_decoded_paste);
        std::string text;
        key_decoder_take_paste(d, &text);
        EXPECT_EQ(text, at_limit ? "hello" : "hel");
        EXPECT_EQ(key_decoder_take(d), 0);
        EXPECT_EQ(key_decoder_take(d), 134) << "F12 is a key again";
        EXPECT_EQ(key_decoder_take(d), 'q');
        EXPECT_EQ(key_decoder_take(d), -1);
    }
}

TEST(KeyTable, TakesTerminfoStringsAndRefusesUnsafeOnes) {
    key_table_reset();
    // An unknown sequence is looked up as an empty string, so the entry found afterwards comes
    // from the capability added here.
    EXPECT_EQ(key_table_lookup(E "[99~"), "");
    EXPECT_TRUE(key_table_add_capability("kf5", E "[99~"));
    EXPECT_EQ(key_table_lookup(E "[99~"), ext(63));
    EXPECT_TRUE(key_table_add_capability("kUP5", E "[xyA"));
    // Decoded and not just looked up, to show that the decoder itself uses the added entries. The
    // 5 in kUP5 stands for Ctrl, hence 141 as for Ctrl-Up.
    EXPECT_EQ(decode(E "[xyA"), ext(141));
    EXPECT_TRUE(key_table_add_capability("kLFT", E "[q"));
    EXPECT_EQ(decode(E "[q"), ext(75)) << "kLFT is Shift-Left";
    // A string that would take over ESC-letter or a plain key is refused.
    EXPECT_FALSE(key_table_add_capability("kf1", E "P"));
    // Refused because it does not start with ESC: otherwise typing a, b and c would turn into a
    // function key.
    EXPECT_FALSE(key_table_add_capability("kf1", "abc"));
    // A capability name the table does not know is refused, even though the sequence itself would
    // be acceptable.
    EXPECT_FALSE(key_table_add_capability("nokey", E "[98~"));
    // The direct way of adding an entry keeps the same rule as the one by capability name.
    EXPECT_FALSE(key_table_add(E "a", 59));
    // The refused string left nothing behind: ESC and P still come out as two separate bytes.
    EXPECT_EQ(decode(E "P"), E "P");
    key_table_reset();
    EXPECT_EQ(key_table_lookup(E "[99~"), "") << "reset drops what terminfo added";
}

TEST(KeyTable, EveryTerminfoCapabilityNamesAnExtendedKey) {
    key_table_reset();
    // Counting up from 100 gives every capability a sequence of its own, such as ESC [100~ and ESC
    // [101~, so no name overwrites the entry of another.
    int n = 100;
    for (const std::string& name : key_terminfo_capabilities()) {
        std::string sequence = E "[" + std::to_string(n++) + "~";
        ASSERT_TRUE(key_table_add_capability(name, sequence)) << name;
        std::string dos = decode(sequence);
        // ASSERT, because the two bytes are indexed below and a shorter result has no second byte
        // to read.
        ASSERT_EQ(dos.size(), 2u) << name;
        EXPECT_EQ(dos[0], '\0') << name;
        // A zero scan code would mean that the capability was accepted without a key behind it.
        EXPECT_NE(dos[1], '\0') << name;
    }
    // Removes the made-up sequences from the shared table again.
    key_table_reset();
}

// Whatever cannot be used gives the default of 25: no value, an empty one, a negative number, text
// after the digits or a number too large. Zero is a usable value and stays 0, so it must not be
// mistaken for a missing one.
TEST(KeyDecoder, EscapeDelayFromEnvironment) {
    EXPECT_EQ(key_escape_delay(nullptr), 25);
    EXPECT_EQ(key_escape_delay(""), 25);
    EXPECT_EQ(key_escape_delay("100"), 100);
    EXPECT_EQ(key_escape_delay("0"), 0);
    EXPECT_EQ(key_escape_delay("-5"), 25);
    EXPECT_EQ(key_escape_delay("10ms"), 25);
    EXPECT_EQ(key_escape_delay("999999"), 25);
}

}  // namespace
