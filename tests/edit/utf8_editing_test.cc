// Editing in the UTF-8 view through the keys of the running program: the
// cursor steps over whole characters (a base with its mark, wide ones, an
// emoji, a stray byte), Delete, Backspace and overwrite take whole
// characters, typing puts a character's bytes in, undo gives each back in
// one action, and the 382-byte limit holds for characters of several bytes.
#include <gtest/gtest.h>

#include <string>

#include "macros/macro.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "support/harness.h"
#include "support/state_check.h"
#include "undo/undo.h"

namespace {

const std::string e_acute = "e\xCC\x81";  // e and U+0301
const std::string nichi = "\xE6\x97\xA5", hon = "\xE6\x9C\xAC";
const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600, two cells
const std::string stray = "\xE9";             // a byte of no character

// Runs the keys on a file of the text in a UTF-8 terminal; every key's
// state is checked against the text.
struct utf8_run {
    trel_harness h;
    std::string fault;
    utf8_run(const std::string& text, const std::string& keys, int columns = 80) {
        h.set_locale("C.UTF-8");
        h.write_file("f.txt", text);
        h.set_key_hook([this] {
            if (fault.empty()) fault = check_run_state();
            return false;
        });
        h.run({"f.txt"}, keys, columns);
    }
    std::string saved() { return h.read_file("f.txt"); }
};

TEST(utf8_editing, the_cursor_steps_over_whole_characters) {
    struct {
        const char* what;
        std::string text, keys;
        int32_t offset, column;  // where the cursor ends: the byte, the screen column
    } cases[] = {
        {"right over a mark", e_acute + "x", "<right>", 3, 1},
        {"right over a wide character", nichi + hon + "x", "<right><right>", 6, 4},
        {"left back over it", nichi + hon + "x", "<end><left><left>", 3, 2},
        {"right over an emoji", grin + "x", "<right>", 4, 2},
        {"left onto a stray byte at the end", "ab" + stray, "<end><left>", 2, 2},
        {"end of a line of wide characters", nichi + hon, "<end>", 6, 4},
        {"up lands on the character covering the column", nichi + hon + "\nabcdef",
         "<down><right><right><right><up>", 3, 2},
        {"down again keeps the column the cursor came from", nichi + hon + "\nabcdef",
         "<down><right><right><right><up><down>", 3, 3},
        {"word right stops after CJK punctuation", nichi + hon + "\xE3\x80\x81" + "abc", "<esc>]",
         9, 6},
        {"word left from the end", "x " + nichi + hon, "<end><esc>[", 2, 2},
    };
    for (const auto& c : cases) {
        utf8_run run(c.text, c.keys);
        EXPECT_EQ(run.fault, "") << c.what;
        EXPECT_EQ(view.cursor_column, c.offset) << c.what;
        EXPECT_EQ(run.h.cursor_column(), c.column) << c.what;
    }
}

// Each edit, saved; then, with the file read again, the same edit and one
// undo give the file back as it was.
TEST(utf8_editing, whole_characters_go_and_come_back) {
    struct {
        const char* what;
        std::string text, keys, saved;
    } cases[] = {
        {"Delete takes a base with its mark", e_acute + "x\n", "<del>", "x\n"},
        {"Backspace takes it too", e_acute + "x\n", "<right><bs>", "x\n"},
        {"Delete takes a wide character", nichi + hon + "\n", "<del>", hon + "\n"},
        {"Backspace takes an emoji", "a" + grin + "b\n", "<right><right><bs>", "ab\n"},
        {"Backspace takes a stray byte at the end", "ab" + stray + "\n", "<end><bs>", "ab\n"},
        {"Delete at a stray byte at the end", "ab" + stray + "\n", "<right><right><del>", "ab\n"},
        {"typing puts a character's bytes in", "abc\n", "\xC3\xA9" + nichi + grin,
         "\xC3\xA9" + nichi + grin + "abc\n"},
        {"a typed mark joins the character before it", "ex\n", "<right>\xCC\x81<del>",
         e_acute + "\n"},
        {"overwrite replaces a wide character by a letter", nichi + hon + "\n", "<ins>a",
         "a" + hon + "\n"},
        {"overwrite replaces a base and its mark", e_acute + "x\n", "<ins>" + nichi, nichi + "x\n"},
        {"overwrite of as many bytes", nichi + "x\n", "<ins>" + hon, hon + "x\n"},
        {"overwrite puts a typed mark after the character", "ex\n", "<ins><right>\xCC\x81",
         e_acute + "x\n"},
        {"overwrite past the end", "ab\n", "<ins><end>" + nichi, "ab" + nichi + "\n"},
        {"DeleteWord takes a word of CJK", nichi + hon + " abc\n", "<esc>W", " abc\n"},
        {"Rubout at the start joins the lines", nichi + "\n" + hon + "\n", "<down><bs>",
         nichi + hon + "\n"},
        {"ENTER splits between characters", nichi + hon + "\n", "<right><ret>",
         nichi + "\n" + hon + "\n"},
    };
    for (const auto& c : cases) {
        {
            utf8_run run(c.text, c.keys + "<F11>");
            EXPECT_EQ(run.fault, "") << c.what;
            EXPECT_EQ(run.saved(), c.saved) << c.what;
        }
        utf8_run undone(c.text, c.keys + "<esc>u<esc>u<esc>u<F11>");
        EXPECT_EQ(undone.fault, "") << c.what;
        // Several undo presses: a key script may hold more than one action.
        EXPECT_EQ(undone.saved(), c.text) << c.what << ", undone";
    }
}

// The view scrolls and the position message counts display columns: a line
// of 50 wide characters is 100 columns of 150 bytes.
TEST(utf8_editing, the_view_scrolls_in_display_columns) {
    std::string wide;
    for (int i = 0; i < 50; ++i) wide += nichi;
    struct {
        const char* what;
        std::string keys;
        int view_left, cursor_column;  // on the screen
        int32_t offset;
        const char* message;  // its start, or "" for none
    } cases[] = {
        {"End jumps the margin past the cursor", "<end>", 32, 69, 151, ""},
        {"PageUp puts the cursor on the view's left column", "<end><pgup>", 32, 0, 48,
         "ln:1 col:33 "},
        {"ScrollRight moves half a width of columns", "<esc>)", 40, 0, 60, ""},
        {"and ScrollLeft back", "<esc>)<esc>(", 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        utf8_run run(wide + "x\n", c.keys);
        EXPECT_EQ(run.fault, "") << c.what;
        EXPECT_EQ(get_view_left(), c.view_left) << c.what;
        EXPECT_EQ(run.h.cursor_column(), c.cursor_column) << c.what;
        EXPECT_EQ(view.cursor_column, c.offset) << c.what;
        if (*c.message != '\0') {
            EXPECT_NE(run.h.row_text(0).find(c.message), std::string::npos)
                << c.what << ": " << run.h.row_text(0);
        }
        // The first cell shows a whole character or the stand-in of a cut one.
        EXPECT_EQ(run.h.row_text(2).substr(0, 3), c.view_left % 2 == 0 ? nichi : " ") << c.what;
    }
}

// One undo takes back one character, whatever its bytes, and typing merges
// into one record as it does byte by byte.
TEST(utf8_editing, undo_takes_a_typed_character_back_whole) {
    {  // one run at a time: a run's state goes with it
        utf8_run run("\n", nichi + "a\xC3\xA9" + grin + "<esc>u");
        EXPECT_EQ(run.fault, "");
        EXPECT_EQ(undo_item_count(), 1);
        EXPECT_EQ(undo_action_count(), 3);
        EXPECT_EQ(view.cursor_column, 6);
    }
    utf8_run saved("\n", nichi + "a\xC3\xA9" + grin + "<esc>u<esc>u<F11>");
    EXPECT_EQ(saved.saved(), nichi + "a\n");
}

// A character of several bytes taken back leaves nothing of itself in the
// record that typing goes on with: an ENTER typed after it is undone as the
// split it was, not with the letter before it.
TEST(utf8_editing, typing_after_an_undone_character_undoes_as_typed) {
    const std::string keys = "v\xC3\xA9<esc>ux<ret>";
    const struct {
        int undo_presses;
        std::string saved;
    } cases[] = {{0, "vx\n\n"}, {1, "vx\n"}, {2, "v\n"}, {3, "\n"}};
    for (const auto& c : cases) {
        std::string undo;
        for (int i = 0; i < c.undo_presses; ++i) undo += "<esc>u";
        utf8_run run("\n", keys + undo + "<F11>");
        EXPECT_EQ(run.fault, "") << c.undo_presses;
        EXPECT_EQ(run.saved(), c.saved) << c.undo_presses << " undo presses";
    }
}

TEST(utf8_editing, a_character_that_would_pass_382_bytes_is_refused) {
    struct {
        int ascii;  // bytes before the character
        bool fits;
    } cases[] = {{379, true}, {380, false}};
    for (const auto& c : cases) {
        std::string line(static_cast<size_t>(c.ascii), 'a');
        utf8_run run(line + "\n", "<end>" + nichi + "<F11>");
        std::string want = c.fits ? line + nichi + "\n" : line + "\n";
        EXPECT_EQ(run.saved(), want) << c.ascii;
        EXPECT_EQ(run.fault, "") << c.ascii;
    }
    // In the middle of the line too, and for overwrite that lengthens it.
    std::string full(381, 'a');
    for (const char* mode : {"", "<ins>"}) {
        utf8_run run(full + "\n", mode + nichi + "<F11>");
        EXPECT_EQ(run.saved(), full + "\n") << (*mode != '\0' ? "overwrite" : "insert");
    }
}

// A macro keeps a typed character as its raw key bytes and types it whole
// when it plays, as Again and a paste carry a character's bytes.
TEST(utf8_editing, macros_and_pastes_carry_characters_as_their_bytes) {
    utf8_run run("\n", "<esc>mCm<ret>\xC3\xA9<esc>mS<esc>xm<ret><paste>" + nichi + "</paste><F11>");
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.saved(), "\xC3\xA9\xC3\xA9" + nichi + "\n");
    const macro_record* m = macro_find("m");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->key_count, 2);
    EXPECT_EQ(m->keys[0], 0xC3);
    EXPECT_EQ(m->keys[1], 0xA9);
}

}  // namespace
