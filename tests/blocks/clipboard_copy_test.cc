// What the copies into the block buffers send to the terminal's clipboard:
// the exact OSC 52 bytes for line and column blocks, nothing for the
// operations that fill no buffer, the size limit with its message, and the
// rules that switch it on and off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "blocks/clipboard_copy.h"
#include "platform/clipboard.h"
#include "platform/headless.h"
#include "screen/status_line.h"
#include "support/harness.h"

namespace {

// OSC 52 with the selection c sets the clipboard: this opening, the text in base64, then BEL as
// the end.
const std::string set_begin = "\033]52;c;";

// The texts of the direct sequences in the output, in order; a byte of the
// output that is not part of one fails the test (a query among them too).
std::vector<std::string> sent_texts(const std::string& output) {
    std::vector<std::string> texts;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\a', at);
        // Only the direct form is accepted. A sequence wrapped for GNU screen starts with other
        // bytes and would fail here, so the environment test compares raw bytes instead.
        if (output.compare(at, set_begin.size(), set_begin) != 0 || end == std::string::npos) {
            ADD_FAILURE() << "not a clipboard set at byte " << at << ": " << output.substr(at);
            // Without a sequence at this byte there is no known place to go on from, so the rest
            // is left undecoded.
            break;
        }
        std::string encoded = output.substr(at + set_begin.size(), end - at - set_begin.size());
        std::string text;
        // Four digits of six bits make up to three bytes. In "YQo=" the digits 24, 16 and 40 are
        // gathered in n before the padding ends the group.
        for (size_t i = 0; i < encoded.size(); i += 4) {
            uint32_t n = 0;
            int digits = 0;
            for (size_t j = i; j < i + 4 && j < encoded.size(); ++j) {
                const char* alphabet =
                    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
                if (encoded[j] == '=') break;
                const char* p = std::strchr(alphabet, encoded[j]);
                if (p == nullptr) ADD_FAILURE() << "not base64: " << encoded;
                n = n << 6 | static_cast<uint32_t>(p - alphabet);
                ++digits;
            }
            // Missing digits are filled with zero bits, so the first byte is in bits 16 to 23
            // whatever the padding. For "YQo=" n becomes 0x610A00, and its three digits yield two
            // bytes, 0x61 and 0x0A: "a" and LF.
            n <<= 6 * (4 - digits);
            for (int k = 0; k < digits - 1; ++k)
                text.push_back(static_cast<char>(n >> (16 - 8 * k)));
        }
        texts.push_back(text);
        at = end + 1;
    }
    return texts;
}

TEST(clipboard_copy, every_copy_into_a_buffer_sends_its_text_and_nothing_else_sends) {
    const struct {
        const char* what;
        const char* keys;
        // One entry a sequence, in the order sent; an empty list means that the output must hold
        // no byte at all.
        std::vector<std::string> sent;
    } cases[] = {
        {"CopyLine with a count", "<esc>2<c-c>", {"one\ntwo\n"}},
        {"CutLine", "<down><c-x>", {"two\n"}},
        {"line block Copy", "<F2><down>C", {"one\ntwo\n"}},
        {"line block Append: the whole buffer", "<F2>C<down><F2>A", {"one\n", "one\ntwo\n"}},
        {"line block Delete", "<down><F2><down>D", {"two\nthree\n"}},
        {"line block Kill fills no buffer", "<F2><down>K", {}},
        {"line block Paste and Flush", "<F2>f<F7>", {}},
        {"column Copy: rows joined by LF", "<F3><down><right><right><right>c", {"one\ntwo"}},
        {"column Delete", "<down><F3><down><right><right><right><right>d", {"two\nthre"}},
        {"column Kill fills no buffer", "<F3><down><right><right>k", {}},
        {"a short row stays short",
         "<F3><down><down><right><right><right><right>c",
         {"one\ntwo\nthre"}},
        {"typing and undo send nothing", "abc<esc>u<F9><esc>u", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("f.txt", "one\ntwo\nthree\n");
        // The option switches the clipboard on, so the result does not hang on the environment the
        // tests run in.
        h.run({"--clipboard", "f.txt"}, c.keys);
        EXPECT_FALSE(h.exited());
        EXPECT_EQ(sent_texts(headless_clipboard_output()), c.sent);
    }
}

// Six bytes fill two base64 groups, while the column block has no LF after its last row, so its
// five bytes end in one "=". The second comparison covers the whole output, so it also shows that
// a run starts with the output empty.
TEST(clipboard_copy, exact_bytes_of_a_line_block_and_a_column_block) {
    trel_harness h;
    h.write_file("f.txt", "ab\ncd\n");
    h.run({"--clipboard", "f.txt"}, "<F2><down>C");
    EXPECT_EQ(headless_clipboard_output(), "\033]52;c;YWIKY2QK\a");  // "ab\ncd\n"
    h.run({"--clipboard", "f.txt"}, "<F3><down><right><right>c");
    EXPECT_EQ(headless_clipboard_output(), "\033]52;c;YWIKY2Q=\a");  // "ab\ncd"
}

TEST(clipboard_copy, lines_go_as_the_file_holds_them_in_the_glyphs_utf8) {
    trel_harness h;
    // 0x82 is e acute in code page 437; reading expands the TAB (Input xlate
    // is on by default), the clipboard gets it back.
    h.write_file("f.txt", "caf\x82\tx\n");
    h.run({"--clipboard", "f.txt"}, "<c-c>");
    EXPECT_EQ(sent_texts(headless_clipboard_output()),
              std::vector<std::string>{"caf\xc3\xa9\tx\n"});
    // An edit after the TAB leaves it a TAB; an edit inside its blanks makes
    // them blanks typed over.
    h.run({"--clipboard", "f.txt"}, "<end>!<c-c>");
    EXPECT_EQ(sent_texts(headless_clipboard_output()),
              std::vector<std::string>{"caf\xc3\xa9\tx!\n"});
    // The four characters fill columns 0 to 3 and the TAB columns 4 to 7. Five steps right put the
    // "!" at column 5, inside the TAB: one blank stays before it and three after it, and all are
    // sent as blanks. The edit of the run before was never saved, so the file is as first written.
    h.run({"--clipboard", "f.txt"}, "<right><right><right><right><right>!<c-c>");
    EXPECT_EQ(sent_texts(headless_clipboard_output()),
              std::vector<std::string>{"caf\xc3\xa9 !   x\n"});
}

TEST(clipboard_copy, a_copy_over_the_limit_is_not_sent_and_the_message_says_so) {
    // 400 lines of 249 characters and their LFs: exactly the limit.
    std::string file;
    for (int i = 0; i < 400; ++i) file += std::string(249, 'x') + "\n";
    // 400 * 250 must equal the limit exactly; if the constant changes, the test stops here, as the
    // two cases would no longer lie on either side of it.
    ASSERT_EQ(file.size(), clipboard_limit);
    const struct {
        const char* what;
        std::string file;
        size_t sequences;
    } cases[] = {
        {"at the limit: sent", file, 1},
        {"one byte more: not sent", "y" + file, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("f.txt", c.file);
        h.run({"--clipboard", "f.txt"}, "<esc>400<c-c>");
        // A refused copy must send no sequence at all, not a shortened one.
        EXPECT_EQ(sent_texts(headless_clipboard_output()).size(), c.sequences);
        std::string message = h.text(status_line.message_column, 0, message_width);
        if (c.sequences == 0)
            EXPECT_EQ(message.substr(0, std::strlen(clipboard_too_large_message)),
                      clipboard_too_large_message);
        else
            EXPECT_EQ(message.substr(0, 19), "400 line(s) copied ");
    }
}

// "YQo=" is the file's "a" and LF. An option outranks the environment both ways: --no-clipboard
// wins over TMUX, and --clipboard over TREL_CLIPBOARD=off. For GNU screen the sequence goes out in
// three pieces, the opening, the base64 text and the BEL, each between ESC P and ESC \.
TEST(clipboard_copy, the_environment_and_the_options_switch_it) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> environment;
        std::vector<std::string> options;
        std::string sent;
    } cases[] = {
        {"a local terminal: off", {}, {}, ""},
        {"ssh: on", {{"SSH_CONNECTION", "10.0.0.1 50000 10.0.0.2 22"}}, {}, "\033]52;c;YQo=\a"},
        {"tmux: on, as it is", {{"TMUX", "/tmp/tmux-0/default,7,0"}}, {}, "\033]52;c;YQo=\a"},
        {"GNU screen: on, passed through",
         {{"STY", "7.pts-0.host"}},
         {},
         "\033P\033]52;c;\033\\\033PYQo=\033\\\033P\a\033\\"},
        {"TREL_CLIPBOARD=on", {{"TREL_CLIPBOARD", "on"}}, {}, "\033]52;c;YQo=\a"},
        {"--no-clipboard in tmux", {{"TMUX", "/tmp/tmux-0/default,7,0"}}, {"--no-clipboard"}, ""},
        {"--clipboard after the name",
         {{"TREL_CLIPBOARD", "off"}},
         {"--clipboard"},
         "\033]52;c;YQo=\a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        // The variables must be set before the run, as the program decides about the clipboard
        // while it runs.
        for (const auto& [name, value] : c.environment) h.set_environment(name, value);
        h.write_file("f.txt", "a\n");
        std::vector<std::string> args = {"f.txt"};
        // The options follow the file name in each case, so they have to be recognised there as
        // well.
        args.insert(args.end(), c.options.begin(), c.options.end());
        h.run(args, "<c-c>");
        EXPECT_FALSE(h.exited());
        EXPECT_EQ(headless_clipboard_output(), c.sent);
    }
}

// Both runs differ only in the option. If a byte of the sequence were drawn as text or moved the
// cursor for later output, the two screens would differ.
TEST(clipboard_copy, the_sequence_never_reaches_the_grid) {
    std::string screens[2];
    for (int i = 0; i < 2; ++i) {
        trel_harness h;
        h.write_file("f.txt", "one\ntwo\n");
        h.run({i == 0 ? "--clipboard" : "--no-clipboard", "f.txt"}, "<F2><down>C");
        screens[i] = h.screen_text();
    }
    EXPECT_EQ(screens[0], screens[1]);
}

}  // namespace
