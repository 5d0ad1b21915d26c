// Editing, motions, tags and jumps driven through the real program: keys go
// through the key translation and the dispatcher as a user types them.
#include <gtest/gtest.h>

#include <string>

#include "screen/status_line.h"
#include "support/harness.h"
#include "text/lines.h"

namespace {

// Each test writes files into the harness, runs a key script on them and then checks the message,
// the screen rows or the text the editor holds. A second run in a test starts from the file on
// disk again, not from the text the first run left, and no script here saves. held_text reads the
// editor's global line list, so it shows the result of the last run.
std::string numbered(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

struct editing_keys : ::testing::Test {
    // An all-blank message gives "": find_last_not_of returns npos, and npos + 1 wraps to 0.
    std::string message() const {
        std::string m = h.text(status_line.message_column, 0, message_width);
        return m.substr(0, m.find_last_not_of(' ') + 1);
    }
    // The file's text as the editor holds it, one line per '\n'.
    static std::string held_text() {
        // The line being edited stands in a separate buffer until it is committed; without this
        // the list would still hold that line's old text.
        line_commit();
        std::string text;
        for (const line_record* line = current_text_state.lines.first; line;
             line = next_line(line)) {
            text.append(line->text, static_cast<size_t>(line->length));
            text += '\n';
        }
        return text;
    }
    trel_harness h;
};

TEST_F(editing_keys, typing_enter_and_deleting) {
    h.write_file("a.txt", "alpha\n  beta gamma\n");
    // End goes to column 12 and five lefts to column 7, the g of gamma, where ENTER splits the
    // line.
    h.run({"a.txt"}, "xy<ret>z<down><end><left><left><left><left><left><ret><bs><bs><del><F10>");
    // The split left "  beta " and "  gamma"; two Rubouts, DelChar and
    // DelRight empty the new line.
    EXPECT_EQ(held_text(), "xy\nzalpha\n  beta \n\n");
    EXPECT_EQ(h.row_text(2), "xy");
    EXPECT_EQ(h.row_text(3), "zalpha");
    EXPECT_EQ(h.row_text(4), "  beta");
    EXPECT_EQ(h.row_text(5), "");
    EXPECT_EQ(h.cursor_row(), 5);
}

// Three characters go, b, c and d, not the whole rest of the word, and each is an undo record of
// its own: the second run needs three undos.
TEST_F(editing_keys, a_count_turns_delete_word_into_recorded_del_chars) {
    h.write_file("a.txt", "abcdefgh\n");
    h.run({"a.txt"}, "<right><esc>3<esc><del>");
    EXPECT_EQ(held_text(), "aefgh\n");
    h.run({"a.txt"}, "<right><esc>3<esc><del><esc>u<esc>u<esc>u");
    EXPECT_EQ(held_text(), "abcdefgh\n");
}

TEST_F(editing_keys, deletions_repeated_by_again_are_taken_back_too) {
    h.write_file("a.txt", "one\ntwo\nthree\nfour\n");
    // F9 deletes "one", F1 repeats it on "two", and the single undo brings back only "two".
    h.run({"a.txt"}, "<F9><F1><esc>u");
    EXPECT_EQ(held_text(), "two\nthree\nfour\n");
    h.run({"a.txt"}, "<del><F1><F1><esc>u<esc>u<esc>u");
    EXPECT_EQ(held_text(), "one\ntwo\nthree\nfour\n");
}

TEST_F(editing_keys, rubout_and_joins_at_the_line_ends) {
    h.write_file("a.txt", "abc\ndef\n");
    h.run({"a.txt"}, "<down><bs>X<end><del>");
    EXPECT_EQ(held_text(), "abcXdef\n");
    EXPECT_EQ(h.row_text(2), "abcXdef");
    EXPECT_EQ(h.row_text(3), "");
}

// 300 + 82 makes 382 characters, and the join is refused at that length; both lines stay as they
// were.
TEST_F(editing_keys, a_too_long_join_is_refused) {
    h.write_file("a.txt", std::string(300, 'a') + "\n" + std::string(82, 'b') + "\n");
    h.run({"a.txt"}, "<end><del>");
    EXPECT_EQ(message(), "Can't join lines - lines too long");
    EXPECT_EQ(held_text(), std::string(300, 'a') + "\n" + std::string(82, 'b') + "\n");
}

// A page is 22 lines here: 1, 23, 45.
TEST_F(editing_keys, pages_show_the_position) {
    h.write_file("a.txt", numbered(100));
    h.run({"a.txt"}, "<pgdn><pgdn>");
    EXPECT_EQ(message(), "ln:45 col:1  45% (100 lines)");
    EXPECT_EQ(h.row_text(2), "line 45");
    h.run({"a.txt"}, "<pgdn><pgdn><pgup>");
    EXPECT_EQ(message(), "ln:23 col:1  23% (100 lines)");
    h.run({"a.txt"}, "<esc><pgdn>");
    EXPECT_EQ(message(), "ln:100 col:1  100% (100 lines)");
    EXPECT_EQ(h.row_text(21), "line 100");
    EXPECT_EQ(h.cursor_row(), 21);
    h.run({"a.txt"}, "<esc><pgdn><esc><pgup>");
    EXPECT_EQ(message(), "ln:1 col:1  1% (100 lines)");
}

TEST_F(editing_keys, a_count_pages_instead_of_jumping_to_the_end) {
    h.write_file("a.txt", numbered(100));
    h.run({"a.txt"}, "<esc>2<esc><pgdn>");
    EXPECT_EQ(message(), "ln:45 col:1  45% (100 lines)");
}

TEST_F(editing_keys, the_jump_menu_asks_for_a_line) {
    h.write_file("a.txt", numbered(100));
    h.run({"a.txt"}, "<F4>L57<ret>");
    EXPECT_EQ(message(), "ln:57 col:1  57% (100 lines)");
    EXPECT_EQ(h.row_text(h.cursor_row()), "line 57");
}

TEST_F(editing_keys, tags_belong_to_each_file) {
    h.write_file("a.txt", numbered(50));
    h.write_file("b.txt", numbered(50));
    h.run({"a.txt", "b.txt"}, "<down><down><down><esc>t5<a-kp+><esc>t5<a-kp+><esc><pgdn><esc>`5");
    EXPECT_EQ(message(), "ln:4 col:1  8% (50 lines)");
    h.run({"a.txt", "b.txt"}, "<esc>t5<a-kp+><down><down><esc>`5");
    EXPECT_EQ(message(), "Tag 5 not defined");
}

TEST_F(editing_keys, the_tag_listing_panel) {
    h.write_file("a.txt", numbered(200));
    h.run({"a.txt"}, "<F4>L120<ret><esc>t5<esc>tL");
    EXPECT_EQ(h.row_text(3), "Tag     LineNum");
    EXPECT_EQ(h.row_text(10), " 5      120");
    EXPECT_EQ(h.row_text(11), " 6      Undefined");
    h.run({"a.txt"}, "<F4>L120<ret><esc>t5<esc>tL<ret>");
    EXPECT_EQ(h.row_text(h.cursor_row()), "line 120");
}

}  // namespace
