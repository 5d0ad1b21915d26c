// Macros as a user reaches them: recording with the macro menu, Stop and the
// keys it drops, Execute with counts and Again as one undo step, the stop
// key, the listing panel, and macro files written and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "input/keyboard.h"
#include "macros/macro.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/window.h"
#include "support/harness.h"
#include "support/state_check.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

using lines = std::vector<std::string>;

// A macro file as Trel writes it, with the given name and raw keys.
std::string macro_file(const std::string& name, const std::vector<int32_t>& keys) {
    // The zeroed record gives the list links and the unused key slots a known value of 0. The name
    // is cut to its field, but the keys are copied without a bound, so a caller must pass no more
    // of them than the record has slots.
    macro_record m = {};
    std::snprintf(m.name, sizeof m.name, "%s", name.c_str());
    m.key_count = static_cast<int32_t>(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) m.keys[i] = keys[i];
    unsigned char image[macro_file_size];
    macro_file_encode(&m, image);
    return std::string(reinterpret_cast<const char*>(image), sizeof image);
}

// Each byte becomes one key value, so \r plays as Enter and \033 as Esc. Keep the strings to
// ASCII: where char is signed, a byte above 127 would become a negative value, which playback
// skips.
std::vector<int32_t> keys_of(const std::string& bytes) {
    return std::vector<int32_t>(bytes.begin(), bytes.end());
}

// Each test gets its own harness with a four-line a.txt. Each h.run starts over with the text read
// from disk and an empty macro list, so a script has to define or read the macros it plays. Files
// stay in place from one run to the next, which lets a test write a macro file in one run and read
// it back in another. Results are checked both in the program's globals and on the drawn screen.
class macros : public ::testing::Test {
  protected:
    void SetUp() override { h.write_file("a.txt", "alpha\nbeta\ngamma\ndelta\n"); }
    lines text() const { return current_text(); }
    std::string message() const { return std::string(status_line.message_text); }
    // Takes the message from the screen cells of row 0, while message() takes the stored text, so
    // a check through this one covers the drawing too.
    std::string message_area() const {
        return h.text(status_line.message_column, 0, message_width);
    }
    // The first list node is itself the start of a macro record, hence the plain cast. An empty
    // list gives null.
    const macro_record* first_macro() const {
        return macro_globals.macro_list.count > 0
                   ? static_cast<const macro_record*>(macro_globals.macro_list.first)
                   : nullptr;
    }
    // Narrows each key to a char, so it suits macros of typed characters and not raw codes such as
    // 263. The record must not be null; the tests assert the list count before they call this.
    std::string keys_held(const macro_record* m) const {
        std::string s;
        for (int32_t i = 0; i < m->key_count; ++i) s += static_cast<char>(m->keys[i]);
        return s;
    }
    trel_harness h;
};

// The lines of a.txt as SetUp writes it. A text equal to this after an undo shows that no change
// of the playback is left.
const lines original = {"alpha", "beta", "gamma", "delta"};

// ------------------------------------------------------------ recording

struct recording_case {
    const char* what;
    const char* script;
    const char* keys;     // the macro's keys afterwards
    const char* message;  // the start of the message text
};

TEST_F(macros, stop_and_refused_commands_leave_none_of_their_keys) {
    // While recording, the keys that open the menu arrive like any others, so a command that stops
    // or is refused has to leave them out of the macro. In the counted case x and y are typed
    // around Esc 1 Backspace 3 x; the count, its correction and the refused x all vanish and "xy"
    // remains.
    const recording_case cases[] = {
        {"esc m S", "<esc>mCabc<ret>xy<esc>mS", "xy", "Macro defined: abc"},
        {"Alt-m S (two raw bytes)", "<esc>mCabc<ret>xy<a-m>S", "xy", "Macro defined: abc"},
        {"D while recording", "<esc>mCabc<ret>x<esc>mDy<esc>mS", "xy", "Macro defined: abc"},
        {"ENTER in the menu", "<esc>mCabc<ret>x<esc>m<ret>y<esc>mS", "xy", "Macro defined: abc"},
        {"counted x", "<esc>mCabc<ret>x<esc>1<bs>3xy<esc>mS", "xy", "Macro defined: abc"},
        {"lower-case s stops", "<esc>mCabc<ret>x<esc>ms", "x", "Macro defined: abc"},
    };
    for (const recording_case& c : cases) {
        SCOPED_TRACE(c.what);
        h.run({"a.txt"}, c.script);
        ASSERT_EQ(macro_globals.macro_list.count, 1);
        EXPECT_EQ(keys_held(first_macro()), c.keys);
        EXPECT_EQ(message().substr(0, std::string(c.message).size()), c.message);
        // Stop must end the recording completely: input comes from the keyboard again and no macro
        // is left as the one being filled.
        EXPECT_EQ(macro_keys.read_state, read_keyboard);
        EXPECT_EQ(macro_keys.current_macro, nullptr);
    }
}

TEST_F(macros, refusals_and_their_messages) {
    // The keys column stays empty because this loop compares messages only. The blanks after "No
    // such macro" pad it to 20 characters, the length of "Macro already exists", and are part of
    // the comparison. An empty name is turned down with the same message as a name in use.
    const recording_case cases[] = {
        {"stop at once", "<esc>mCabc<ret><esc>mS", "", "Empty macro - deleted"},
        {"stop with no recording", "<esc>mS", "", "Not creating a macro"},
        {"nested menu", "<esc>mCabc<ret><esc>mX", "", "Cannot nest macros"},
        {"x while recording", "<esc>mCabc<ret><esc>x", "", "Cannot nest macros"},
        {"no such macro", "<esc>xnone<ret>", "", "No such macro       "},
        {"delete unknown", "<esc>mDnone<ret>", "", "No such macro       "},
        {"write unknown", "<esc>mWnone<ret>", "", "No such macro       "},
        {"empty name", "<esc>mC<ret>", "", "Macro already exists"},
    };
    for (const recording_case& c : cases) {
        SCOPED_TRACE(c.what);
        h.run({"a.txt"}, c.script);
        EXPECT_EQ(message().substr(0, std::string(c.message).size()), c.message);
    }
    // The second Create with a used name must neither add a record nor start recording, so the
    // list still holds one macro and the input state is the keyboard.
    h.run({"a.txt"}, "<esc>mCabc<ret>x<esc>mS<esc>mCabc<ret>");
    EXPECT_EQ(message().substr(0, 20), "Macro already exists");
    EXPECT_EQ(macro_globals.macro_list.count, 1);
    EXPECT_EQ(macro_keys.read_state, read_keyboard);
}

TEST_F(macros, a_full_macro_keeps_its_first_511_keys_and_stop_drops_none_of_them) {
    // Running through the alphabet makes a lost or doubled key visible, since the letters after it
    // would shift. The last key that fits has index 510, and 510 % 26 = 16 makes it 'q'.
    std::string typed;
    for (int i = 0; i < 600; ++i) typed += static_cast<char>('a' + i % 26);
    h.run({"a.txt"}, "<esc>mCbig<ret>" + typed + "<esc>mS");
    ASSERT_EQ(macro_globals.macro_list.count, 1);
    // The record was full long before Esc m S came, so those keys were never stored. Stop must not
    // take them off the end, or the count would fall below the limit.
    EXPECT_EQ(first_macro()->key_count, macro_recorded_keys);
    EXPECT_EQ(keys_held(first_macro()), typed.substr(0, macro_recorded_keys));
}

TEST_F(macros, recording_shows_the_flag_and_the_defining_message) {
    h.run({"a.txt"}, "<esc>mCabc<ret>");
    // The script ends without Stop, so the recording is still open when the state and row 0 are
    // looked at.
    EXPECT_EQ(macro_keys.read_state, read_recording);
    EXPECT_NE(h.row(0).find("(m"), std::string::npos);
    // The 18 characters compared are the 16 of "Defining macro: " and the first two letters of the
    // name.
    EXPECT_EQ(message_area().substr(0, 18), "Defining macro: ab");
}

// ------------------------------------------------------------ execution

TEST_F(macros, a_counted_execution_is_one_undo_step) {
    // Keys act on the text while they are recorded, so the recording itself puts "hi" on the first
    // line and moves down. The three executions then change lines two to four.
    h.run({"a.txt"}, "<esc>mCabc<ret><home>hi<down><esc>mS<esc>3xabc<ret>");
    EXPECT_EQ(text(), (lines{"hialpha", "hibeta", "higamma", "hidelta"}));
    EXPECT_EQ(macro_keys.read_state, read_keyboard);
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
    h.run({"a.txt"}, "<esc>mCabc<ret><home>hi<down><esc>mS<esc>3xabc<ret><esc>u");
    // One undo takes back all three executions but not the "hi" typed during the recording, which
    // is outside the group.
    EXPECT_EQ(text(), (lines{"hialpha", "beta", "gamma", "delta"}));
    h.run({"a.txt"}, "<esc>mCabc<ret><home>hi<down><esc>mS<esc>3xabc<ret><esc>3u");
    // A count of 3 reaches past the group and also removes what was typed while recording.
    EXPECT_EQ(text(), original);
}

TEST_F(macros, again_replays_the_last_macro_until_it_is_deleted) {
    // Recording leaves "qalpha" and the cursor on the second line; the <up> after Stop is not part
    // of the macro and brings the cursor back to the first.
    const std::string define = "<esc>mCabc<ret><home>q<down><esc>mS<up>";
    h.run({"a.txt"}, define + "<esc>xabc<ret><F1>");
    // The execution adds the second q to line one and moves down, so Again meets "beta".
    EXPECT_EQ(text(), (lines{"qqalpha", "qbeta", "gamma", "delta"}));
    // Again keeps the count it was given.
    h.run({"a.txt"}, define + "<esc>2xabc<ret><up><up><F1>");
    // Two passes give "qqalpha" and "qbeta", and the two <up> keys return to line one. Again with
    // its count of 2 adds one more q to both lines; a single pass would have left "qbeta" as it
    // was.
    EXPECT_EQ(text(), (lines{"qqqalpha", "qqbeta", "gamma", "delta"}));
    h.run({"a.txt"}, define + "<esc>xabc<ret><esc>mDabc<ret><F1>");
    // Delete has to clear the remembered macro as well as the list entry, or Again would use a
    // record that is gone. With nothing to repeat, F1 asks for a name.
    EXPECT_EQ(macro_globals.last_macro, nullptr);
    EXPECT_EQ(h.row(0).substr(0, 12), "Macro name: ");
}

TEST_F(macros, a_macro_of_5_keys_with_2_repeats_delivers_15_then_the_keyboard) {
    h.write_file("m.mac", macro_file("five", keys_of("abcde")));
    h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>3xfive<ret>Z");
    // A count of 3 is one pass and two repeats, 3 * 5 = 15 keys. The Z comes from the keyboard and
    // has to land after the last of them.
    EXPECT_EQ(text()[0], "abcdeabcdeabcdeZalpha");
    EXPECT_NE(h.row_text(0).find("INS"), std::string::npos);
}

// Raw values no keyboard gives play through the key-code table; negative
// values are no key at all.
TEST_F(macros, raw_key_values_beyond_the_keyboard) {
    // These keys reach the program through a macro file, because its slots hold full 32-bit
    // values. Each row checks only the first line, where the keys leave their mark.
    struct key_case {
        const char* what;
        std::vector<int32_t> keys;
        const char* first_line;
    } cases[] = {
        {"263 rubs out", {'x', 'y', 263}, "xalpha"},
        {"362 goes to the start", {'x', 'y', 362, 'z'}, "zxyalpha"},
        {"negative values are skipped", {-5, 'q', -200, INT32_MIN}, "qalpha"},
        {"an unknown code toggles insert", {999, 'z'}, "zlpha"},
        {"0 then a scan code is an extended key", {0, 83, 'k'}, "klpha"},
    };
    // In the last row 83 would be the letter S if it were read alone. No S shows up in "klpha", so
    // 0 and 83 were taken together as one key. In the row with 999 the z replaces the a, which
    // shows that insert mode was switched off.
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.what);
        h.write_file("m.mac", macro_file("k", c.keys));
        h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>xk<ret>");
        EXPECT_EQ(text()[0], c.first_line);
    }
}

// ------------------------------------------------------------ runaways

// A macro that executes itself runs until the user presses Ctrl-C; what
// was typed before the Ctrl-C comes after the macro, in order.
TEST_F(macros, ctrl_c_stops_a_macro_that_executes_itself) {
    // After the a, the macro's own keys call it by name again, so it has no natural end and only
    // Ctrl-C gets the run to finish.
    h.write_file("m.mac", macro_file("self", keys_of("a\033xself\r")));
    h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>xself<ret>QR<c-c>S");
    // The single a comes from the one pass played before the Ctrl-C was noticed. Q and R, typed
    // ahead of it, are kept and delivered afterwards in order, followed by S; the Ctrl-C itself
    // leaves nothing in the text.
    EXPECT_EQ(text()[0], "aQRSalpha");
    EXPECT_EQ(macro_keys.read_state, read_keyboard);
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
    h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>xself<ret><c-c>");
    EXPECT_EQ(message().substr(0, 13), "Macro stopped");
    h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>xself<ret><c-c><esc>u");
    // A stopped playback still closes its undo group, so one undo removes what it had typed.
    EXPECT_EQ(text(), original);
}

TEST_F(macros, ctrl_c_stops_a_count_of_star_and_keys_typed_ahead_do_not) {
    // With * as the count the one-key macro would go on without end, so the test can finish only
    // if the Ctrl-C is found while macro keys are still to come.
    h.write_file("m.mac", macro_file("b", keys_of("b")));
    h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>*xb<ret><c-c>");
    EXPECT_EQ(text()[0], "balpha");
    h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>4xb<ret>Q");
    // An ordinary key waiting in the queue must not cut the count short: all four b come first,
    // then the Q.
    EXPECT_EQ(text()[0], "bbbbQalpha");
}

// Deleting or replacing the macro that plays never leaves playback reading
// a freed record (the sanitizer build checks the reads).
TEST_F(macros, a_macro_that_deletes_itself_plays_to_its_end) {
    // The first pass types x, deletes its own macro by name and still has y and z to play.
    h.write_file("m.mac", macro_file("gone", keys_of("x\033mDgone\ryz")));
    h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>2xgone<ret>");
    EXPECT_EQ(macro_globals.macro_list.count, 0);
    EXPECT_EQ(macro_globals.last_macro, nullptr);
    // Both passes are complete although the macro was gone from the list after the first, so
    // playback cannot depend on the list entry.
    EXPECT_EQ(text()[0], "xyzxyzalpha");
    EXPECT_EQ(macro_keys.read_state, read_keyboard);
}

TEST_F(macros, a_macro_that_executes_another_ends_in_one_undo_group) {
    // The first macro types 1, executes the second and has a 9 left over. Executing another macro
    // replaces the playback instead of nesting it, so the 9 and the two remaining passes of the
    // count are dropped.
    h.write_file("one.mac", macro_file("one", keys_of("1\033xtwo\r9")));
    h.write_file("two.mac", macro_file("two", keys_of("2")));
    h.run({"a.txt"}, "<esc>mRone.mac<ret><esc>mRtwo.mac<ret><esc>3xone<ret>");
    EXPECT_EQ(text()[0], "12alpha");  // the rest of the first is not played
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
    // The 1 and the 2 come from different macros but must share one undo item, so a single undo
    // restores the text.
    EXPECT_EQ(undo_item_count(), 1);
    h.run({"a.txt"}, "<esc>mRone.mac<ret><esc>mRtwo.mac<ret><esc>3xone<ret><esc>u");
    EXPECT_EQ(text(), original);
}

TEST_F(macros, menu_commands_that_would_break_playback_are_refused) {
    // Create and Stop from a playing macro: the playback goes on.
    h.write_file("m.mac", macro_file("p", keys_of("1\033mCnew\r2\033mS3")));
    h.run({"a.txt"}, "<esc>mRm.mac<ret><esc>xp<ret>");
    // The digits stand before, between and after the two refused commands, so "123" shows that
    // playback got past both. The letters of "new" are not in the text, and no macro of that name
    // is in the list.
    EXPECT_EQ(text()[0], "123alpha");
    EXPECT_EQ(macro_globals.macro_list.count, 1);
    EXPECT_EQ(macro_keys.read_state, read_keyboard);
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
}

// A group that could not keep every change says so instead of undoing half.
TEST_F(macros, an_execution_too_long_for_its_group_is_not_undone_in_part) {
    // The 200 lines leave room for 150 passes that each change one line and move down.
    std::string file;
    for (int i = 0; i < 200; ++i) file += "line\n";
    h.write_file("long.txt", file);
    h.write_file("m.mac", macro_file("d", {0, 71, 'x', 4}));  // Home, x, Ctrl-D (down)
    h.run({"long.txt"}, "<esc>mRm.mac<ret><esc>150xd<ret>");
    EXPECT_EQ(message().substr(0, 22), "Macro too long to undo");
    h.run({"long.txt"}, "<esc>mRm.mac<ret><esc>150xd<ret><esc>u");
    // The 150th line still has its x after the undo, so the oversized group is left alone as a
    // whole.
    EXPECT_EQ(text()[149], "xline");
    EXPECT_EQ(message().substr(0, 36), "Nothing to undo, or unsupported cmds");
    h.run({"long.txt"}, "<esc>mRm.mac<ret><esc>100xd<ret><esc>u");
    // With 100 passes the group is complete, and the first and the last changed line, 0 and 99,
    // are both restored.
    EXPECT_EQ(text()[0], "line");
    EXPECT_EQ(text()[99], "line");
}

// A macro whose last keys open a menu, a prompt or a question leaves it on
// the screen as the keys typed by hand would: row 0 shows it, and the cursor
// stands where it asks.
TEST_F(macros, a_menu_or_prompt_its_keys_open_is_drawn_when_playback_ends) {
    // For menus and prompts in row 0 the expected cursor column is the length of the text shown:
    // "Find (F10 to clear): " has 21 characters, so column 21. The With: prompt sits in a box and
    // has its cursor in row 2, after its own 6 characters. Line marking asks nothing, so the
    // cursor stays in the text. The question row types an x first, because only a changed file
    // makes quitting ask.
    const struct {
        const char* what;
        const char* keys;
        const char* row_0;  // how row 0 begins
        int cursor_column, cursor_row;
        const char* close;  // keys that answer it
        lines text;         // afterwards
    } cases[] = {
        {"the quit menu", "\033q", "Abs/All  Save  Discard/Quit  Replace  Write  Update : ", 54, 0,
         "<ret>", original},
        {"the Find prompt", "\033f", "Find (F10 to clear): ", 21, 0, "ph<ret>", original},
        {"the boxed With: prompt, the view scrolled",
         "\033)\033rl\r",
         "Replace (F10 to clear): ",
         6,
         2,
         "<F10>L<ret>",
         {"alpha", "beta", "gamma", "deLta"}},
        {"the jump menu", "\033j", "Start  End  Line  Tag : ", 24, 0, "<ret>", original},
        {"line marking", "\033b", "Copy  Append  Kill  Delete  Paste", 0, 2, "<ret>", original},
        {"a question",
         "x\033qa",
         "1 file(s) with unsaved changes. Are you sure? ",
         46,
         0,
         "n",
         {"xalpha", "beta", "gamma", "delta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.write_file("m.mac", macro_file("p", keys_of(c.keys)));
        const std::string run_it = "<esc>mRm.mac<ret><esc>xp<ret>";
        h.run({"a.txt"}, run_it);
        // The quit menu must be open and waiting, not already answered by the end of the macro's
        // keys.
        ASSERT_FALSE(h.exited());
        EXPECT_EQ(h.row(0).substr(0, std::strlen(c.row_0)), c.row_0) << h.row_text(0);
        EXPECT_EQ(h.cursor_column(), c.cursor_column);
        EXPECT_EQ(h.cursor_row(), c.cursor_row);
        EXPECT_EQ(macro_keys.read_state, read_keyboard);
        // The same keys are run again from the start with the answer added, which shows that the
        // prompt drawn above also takes input from the keyboard.
        h.run({"a.txt"}, run_it + c.close);
        EXPECT_EQ(text(), c.text);
        expect_state_holds("answered");
    }
}

// ------------------------------------------------------------ panels

TEST_F(macros, the_list_shows_index_name_and_key_count) {
    // The script ends with the list open, so the panel is still on the screen when its rows are
    // read.
    h.run({"a.txt"}, "<esc>mCfirst<ret>ab<esc>mS<esc>mCsecond<ret>abcd<esc>mS<esc>mL");
    EXPECT_NE(h.row_text(0).find(" - Available Macros"), std::string::npos);
    EXPECT_EQ(h.row_text(3), "Idx     Macro Name              Macro Size");
    // The index counts from 0, and the size column is the number of keys: "ab" gives 2, and the
    // keys of Stop are not counted.
    EXPECT_EQ(h.row_text(5), "0       first                   2");
    EXPECT_EQ(h.row_text(6), "1       second                  4");
    h.run({"a.txt"}, "<esc>mCfirst<ret>ab<esc>mS<esc>s");
    EXPECT_NE(h.screen_text().find("Macros Defined:  1"), std::string::npos);
}

// ------------------------------------------------------------ files

TEST(macro_file, the_layout_byte_by_byte) {
    win_init();  // the product label gives the version characters
    macro_record m = {};
    m.next = reinterpret_cast<list_node*>(&m);  // a pointer value must not leak
    m.prev = reinterpret_cast<list_node*>(&m);
    std::snprintf(m.name, sizeof m.name, "%s", "abc");
    m.key_count = 3;
    m.keys[0] = 'h';
    m.keys[1] = 0x12345678;
    m.keys[2] = -1;
    m.keys[3] = 77;  // past the count: not written
    unsigned char b[macro_file_size];
    macro_file_encode(&m, b);
    // These 28 bytes cover offsets 0 to 27: eight zero bytes in place of the links, the version at
    // 8, the two magic values from 12 to 19, the count at 20 and the start of the name at 24.
    const unsigned char head[] = {0, 0, 0,    0,    0, 0, 0, 0, '3', '5', 'g', 0,   0xAA, 0x55,
                                  0, 0, 0x55, 0xAA, 0, 0, 3, 0, 0,   0,   'a', 'b', 'c',  0};
    EXPECT_EQ(std::string(b, b + sizeof head), std::string(head, head + sizeof head));
    // The name field runs to offset 43, and everything after "abc" in it must be zero.
    EXPECT_EQ(std::string(b + 27, b + 44), std::string(17, '\0'));
    // Keys are four bytes each, lowest byte first, whatever the machine's own order; -1 becomes
    // four 0xff bytes.
    const unsigned char keys[] = {'h', 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(std::string(b + 44, b + 56), std::string(keys, keys + sizeof keys));
    // This range begins with slot 3, so the 77 stored past the count would show here.
    EXPECT_EQ(std::string(b + 56, b + macro_file_size), std::string(macro_file_size - 56, '\0'));

    // The record is not initialised, so the checks below also show that decoding fills in the
    // links and the unused slots.
    macro_record back;
    ASSERT_EQ(macro_file_decode(b, sizeof b, &back), macro_file_ok);
    EXPECT_EQ(back.next, nullptr);
    EXPECT_STREQ(back.name, "abc");
    EXPECT_EQ(back.key_count, 3);
    EXPECT_EQ(back.keys[1], 0x12345678);
    EXPECT_EQ(back.keys[2], -1);
    EXPECT_EQ(back.keys[3], 0);
    EXPECT_EQ(std::string(back.version), "35g");
}

TEST(macro_file, damaged_files_are_refused) {
    macro_record m = {};
    std::snprintf(m.name, sizeof m.name, "%s", "ok");
    m.key_count = 1;
    unsigned char good[macro_file_size];
    macro_file_encode(&m, good);
    // Each row overwrites a few bytes of a good image at an offset and passes a size to the
    // decoder. Counts are stored lowest byte first: 0x01, 0x02 is 1 + 2 * 256 = 513, one more than
    // is accepted. Twenty letters fill the name field and leave no terminator, while nineteen
    // leave the final zero in place.
    struct damage {
        const char* what;
        size_t offset;
        std::vector<unsigned char> bytes;
        size_t size;
        int status;
    } cases[] = {
        {"as written", 0, {}, macro_file_size, macro_file_ok},
        {"longer: the rest is ignored", 0, {}, macro_file_size + 10, macro_file_ok},
        {"one byte short", 0, {}, macro_file_size - 1, macro_file_invalid},
        {"empty", 0, {}, 0, macro_file_invalid},
        {"first magic", 12, {0xAB}, macro_file_size, macro_file_invalid},
        {"second magic", 19, {1}, macro_file_size, macro_file_invalid},
        {"count -1", 20, {0xff, 0xff, 0xff, 0xff}, macro_file_size, macro_file_invalid},
        {"count 513", 20, {0x01, 0x02, 0, 0}, macro_file_size, macro_file_invalid},
        {"count 512", 20, {0x00, 0x02, 0, 0}, macro_file_size, macro_file_ok},
        {"count 0", 20, {0, 0, 0, 0}, macro_file_size, macro_file_ok},
        {"name of 20 bytes", 24, std::vector<unsigned char>(20, 'n'), macro_file_size,
         macro_file_invalid},
        {"name of 19 bytes", 24, std::vector<unsigned char>(19, 'n'), macro_file_size,
         macro_file_ok},
        {"version not checked", 8, {'x', 'y', 'z', 'w'}, macro_file_size, macro_file_ok},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.what);
        std::vector<unsigned char> bytes(good, good + macro_file_size);
        // The ten extra bytes back the longer size with real memory, and their 0x7f filling would
        // show if the decoder took them into account.
        bytes.resize(macro_file_size + 10, 0x7f);
        for (size_t i = 0; i < d.bytes.size(); ++i) bytes[d.offset + i] = d.bytes[i];
        macro_record back;
        EXPECT_EQ(macro_file_decode(bytes.data(), d.size, &back), d.status);
        if (d.status == macro_file_ok) {
            EXPECT_LE(back.key_count, macro_key_slots);
            EXPECT_LT(strnlen(back.name, macro_name_size), size_t{macro_name_size});
        }
    }
}

TEST_F(macros, write_then_read_back_after_a_restart) {
    h.run({"a.txt"}, "<esc>mCabc<ret>hi<ret><esc>mS<esc>mWabc<ret>abc.mac<ret>");
    EXPECT_EQ(message().substr(0, 15), "abc.mac written");
    std::string bytes = h.read_file("abc.mac");
    // ASSERT stops the test here on a wrong size, because the lines below index into the bytes.
    ASSERT_EQ(bytes.size(), macro_file_size);
    // The explicit length keeps the final zero byte in the expected string.
    EXPECT_EQ(bytes.substr(8, 4), std::string("35g\0", 4));
    EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0'));
    // The low byte of the count: h, i and Enter.
    EXPECT_EQ(bytes[20], 3);

    h.run({"a.txt"}, "<esc>mRabc.mac<ret>");
    EXPECT_EQ(message().substr(0, 12), "abc.mac read");
    h.run({"a.txt"}, "<esc>mRabc.mac<ret><esc>2xabc<ret>");
    // The name comes back from the file, so the macro can be executed as abc. Each of the two
    // passes types "hi" and Enter in front of "alpha".
    EXPECT_EQ(text(), (lines{"hi", "hi", "alpha", "beta", "gamma", "delta"}));
    // Read twice: two macros of one name; Delete takes the first.
    h.run({"a.txt"}, "<esc>mRabc.mac<ret><esc>mRabc.mac<ret><esc>mDabc<ret>");
    EXPECT_EQ(macro_globals.macro_list.count, 1);
    EXPECT_EQ(message().substr(0, 11), "abc deleted");
}

TEST_F(macros, writing_over_a_file_asks_first) {
    h.write_file("taken.mac", "keep me");
    const std::string define = "<esc>mCabc<ret>hi<esc>mS";
    h.run({"a.txt"}, define + "<esc>mWabc<ret>taken.mac<ret>n");
    // Answering n must leave the old bytes untouched; the write is then reported as a file that
    // could not be opened.
    EXPECT_EQ(h.read_file("taken.mac"), "keep me");
    EXPECT_EQ(message().substr(0, 29), "Could not open requested file");
    h.run({"a.txt"}, define + "<esc>mWabc<ret>taken.mac<ret>y");
    EXPECT_EQ(h.read_file("taken.mac").size(), macro_file_size);
    EXPECT_EQ(message().substr(0, 17), "taken.mac written");
}

TEST_F(macros, reading_a_missing_or_foreign_file) {
    h.run({"a.txt"}, "<esc>mRmissing.mac<ret>");
    EXPECT_EQ(message_area().substr(0, 29), "Could not open requested file");
    EXPECT_EQ(macro_globals.macro_list.count, 0);
    // The file has exactly the right size, so it can only be refused for its contents.
    h.write_file("foreign.mac", std::string(macro_file_size, 'x'));
    h.run({"a.txt"}, "<esc>mRforeign.mac<ret>");
    EXPECT_EQ(message().substr(0, 21), "Not a Trel macro file");
    EXPECT_EQ(macro_globals.macro_list.count, 0);
}

}  // namespace
