// The dispatcher: count prefixes, Again, unknown commands, ENTER, the
// motions that a count turns into their plain variants, and the commands
// of the modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/command_table.h"
#include "app/dispatch.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "input/macro_keys.h"
#include "platform/headless.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "support/harness.h"
#include "support/key_script.h"
#include "text/lines.h"
#include "text/memory.h"
#include "undo/undo.h"

namespace {

// SetUp writes a.txt once per test, while run may be called several times in it; each run then
// starts the program on the file as the disk holds it. The globals stay readable after a run,
// which is what the checks use.
class dispatch : public ::testing::Test {
  protected:
    void SetUp() override { h.write_file("a.txt", "alpha\nbeta\n"); }
    void run(const std::string& script) { h.run({"a.txt"}, script); }
    std::string mode_text() const { return h.text(status_line.mode_column, 0, 9); }
    std::string message_area() const {
        return h.text(status_line.message_column, 0, message_width);
    }
    trel_harness h;
};

}  // namespace

TEST_F(dispatch, again_replays_only_repeatable_commands) {
    // "alpha" less two characters: DelChar is repeatable, the motions and
    // Info are not, so Again deletes two more wherever the cursor went.
    struct case_ {
        const char* between;
        const char* left;
    };
    // Traced from "alpha": 2D leaves "pha" with the cursor on 'p'. A step right puts it on 'h', so
    // Again takes "ha" and leaves "p"; with the cursor back at the start it takes "ph" and leaves
    // "a".
    const case_ cases[] = {
        {"<esc>.", "p"}, {"<end><home>", "a"}, {"<esc>i<ret><home>", "a"}, {"", "a"}};
    for (const case_& c : cases) {
        SCOPED_TRACE(c.between);
        // The closing '_' stores the line buffer; until then the edit need not be in current_line,
        // which the check reads.
        run(std::string("<esc>2D") + c.between + "<esc>a<esc>_");
        EXPECT_EQ(std::string(current_line->text, current_line->length), c.left);
    }
}

TEST_F(dispatch, characters_that_are_no_command_are_unknown) {
    for (const char* keys : {"<esc>y", "<esc>K", "<esc>P", "<esc>/", "<esc>'"}) {
        SCOPED_TRACE(keys);
        run(keys);
        EXPECT_TRUE(message_area().starts_with("Unknown command"));
        // A fresh run starts with 'I' as its last command, so finding 'I' means the unknown
        // character was not recorded.
        EXPECT_EQ(dispatcher.last_command.character, 'I');  // nothing ran
    }
}

TEST_F(dispatch, info_and_jump_let_the_text_store_trust_its_cached_number) {
    struct case_ {
        const char* keys;
        bool trusted;
    };
    // The last case shows that the trust does not outlast the next command: Info sets it and the
    // motion after it drops it.
    const case_ cases[] = {{"<esc>i<ret>", true},
                           {"<esc>j<ret>", true},
                           {"<esc>$", false},
                           {"<esc>i<ret><esc>$", false}};
    for (const case_& c : cases) {
        SCOPED_TRACE(c.keys);
        run(c.keys);
        EXPECT_EQ(line_number_cache_trusted, c.trusted);
    }
}

TEST_F(dispatch, count_prefix_repeats_insert_toggle) {
    struct case_ {
        const char* keys;
        const char* mode;
    };
    // An odd number of toggles ends in OVR, an even one in INS. In "12<bs>3" the rubout leaves 1
    // and the 3 makes it 13, which is odd; "*" stands for 32000, which is even; 0 acts as one run.
    // 'O' sets overwrite instead of toggling, so repeating it changes nothing.
    const case_ cases[] = {
        {"<esc>I", "      OVR"},  {"<esc>3I", "      OVR"},      {"<esc>2I", "      INS"},
        {"<esc>0I", "      OVR"}, {"<ins>", "      OVR"},        {"<esc>12<bs>3I", "      OVR"},
        {"<esc>*I", "      INS"}, {"<esc>I<esc>O", "      OVR"}, {"<esc>O<esc>O", "      OVR"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.keys);
        run(c.keys);
        EXPECT_EQ(mode_text(), c.mode);
        EXPECT_EQ(input_modes.input_mode, input_modes.text_entry_mode);
        EXPECT_EQ(dispatcher.count_digits_held, 0);
    }
    // Counts of 1, 3 and 13 all end in OVR, so the mode text cannot tell them apart; the stored
    // count can.
    run("<esc>12<bs>3I");
    EXPECT_EQ(dispatcher.last_command.repeat_count, 13);
    run("<esc>*I");
    EXPECT_EQ(dispatcher.last_command.repeat_count, 32000);
}

TEST_F(dispatch, count_prefix_is_shown_after_a_percent_sign) {
    struct case_ {
        const char* keys;
        const char* shown;
        int bells;
    };
    // Eight digits fit: the ninth is dropped with a bell. A star and digits replace each other, so
    // the later one typed is what counts.
    const case_ cases[] = {
        {"<esc>12", "%12", 0}, {"<esc>12<bs>", "%1", 0}, {"<esc>123456789", "%12345678", 1},
        {"<esc>12*", "%*", 0}, {"<esc>*5", "%5", 0},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.keys);
        run(c.keys);
        std::string shown = c.shown;
        // One column more than the expected text is read and must be blank, so a digit that stays
        // on screen after a rubout is caught.
        EXPECT_EQ(h.text(0, 0, static_cast<int>(shown.size()) + 1), shown + " ");
        EXPECT_EQ(mode_text(), "      CMD");
        EXPECT_EQ(input_modes.input_mode, mode_command);
        EXPECT_EQ(keyboard.bell_count, c.bells);
    }
}

TEST_F(dispatch, enter_leaves_command_mode_and_drops_the_count) {
    run("<esc><ret>");
    EXPECT_EQ(input_modes.input_mode, mode_insert);
    EXPECT_EQ(dispatcher.last_command.character, 'I');  // nothing ran
    // Five toggles would also end in OVR, so the check on repeat_count is the one that proves the
    // 5 was dropped.
    run("<esc>5<ret><esc>I");
    EXPECT_EQ(mode_text(), "      OVR");
    EXPECT_EQ(dispatcher.last_command.repeat_count, 1);
}

TEST_F(dispatch, unknown_command_is_reported_and_loses_the_count) {
    run("<esc>y");
    // The 15 letters and 25 blanks fill the whole message area, so nothing of an older message may
    // remain behind the text.
    EXPECT_EQ(message_area(), std::string("Unknown command") + std::string(25, ' '));
    EXPECT_EQ(input_modes.input_mode, mode_insert);
    run("<esc>3y");
    EXPECT_TRUE(message_area().starts_with("Unknown command"));
    EXPECT_EQ(mode_text(), "      INS");
    EXPECT_EQ(dispatcher.count_digits_held, 0);
}

TEST_F(dispatch, again_replays_the_stored_command_with_its_own_count) {
    // Before any repeatable command, Again replays 'I' once.
    for (const char* keys : {"<esc>a", "<F1>"}) {
        SCOPED_TRACE(keys);
        run(keys);
        EXPECT_EQ(mode_text(), "      OVR");
    }
    run("<esc>3u");
    EXPECT_EQ(dispatcher.again_command.character, 'u');
    EXPECT_EQ(dispatcher.again_command.number, 57);
    EXPECT_EQ(dispatcher.again_command.repeat_count, 3);
    // Again runs 'u' with its stored count of 3, not with the 5 typed before 'a', and the replayed
    // command becomes the last command.
    run("<esc>3u<esc>I<esc>5a");
    EXPECT_EQ(dispatcher.last_command.character, 'u');
    EXPECT_EQ(dispatcher.last_command.repeat_count, 3);
    EXPECT_EQ(mode_text(), "      OVR");  // the I in between ran once
}

// The same command is dispatched twice, first with the read state set to recording, then from the
// keyboard. Both update last_command, but the first leaves again_command at its starting 'I'.
TEST_F(dispatch, commands_in_a_macro_do_not_become_the_again_command) {
    run("");
    macro_keys.read_state = read_recording;
    dispatch_command('u');
    macro_keys.read_state = read_keyboard;
    EXPECT_EQ(dispatcher.again_command.character, 'I');
    EXPECT_EQ(dispatcher.last_command.character, 'u');
    dispatch_command('u');
    EXPECT_EQ(dispatcher.again_command.character, 'u');
}

TEST_F(dispatch, a_count_turns_motions_into_their_plain_variants) {
    struct case_ {
        char typed, plain;
    };
    const case_ cases[] = {{']', '.'}, {'[', ','},  {'{', '^'}, {'}', '$'},
                           {'W', 'D'}, {'\\', 'B'}, {'~', 'F'}};
    for (const case_& c : cases) {
        SCOPED_TRACE(c.typed);
        // With a count, both the character and its table number must be those of the plain motion;
        // without one, the typed character stays.
        run(std::string("<esc>2") + c.typed);
        EXPECT_EQ(dispatcher.last_command.character, c.plain);
        EXPECT_EQ(dispatcher.last_command.number, command_number(c.plain));
        run(std::string("<esc>") + c.typed);
        EXPECT_EQ(dispatcher.last_command.character, c.typed);
    }
}

// Each run opens a single file, so the flush is expected even when NextFile has no other file to
// go to.
TEST_F(dispatch, file_switching_commands_flush_the_undo_queue) {
    for (const char* keys : {"<esc>n", "<esc>g<esc>q", "<esc>e<ret>"}) {
        SCOPED_TRACE(keys);
        run(keys);
        EXPECT_EQ(undo_item_count(), 0);
        EXPECT_EQ(current_undo_queue->flushed, 1);
    }
}

TEST_F(dispatch, store_line_commits_the_line_buffer) {
    run("");
    line_load();
    line_buffer.text[0] = 'A';
    dispatch_command('_');
    EXPECT_EQ(line_buffer.length, 0);
    EXPECT_EQ(std::string(current_line->text, 5), "Alpha");
}

// Unlike '_', which leaves the buffer empty, the toggle stores the line and loads it again: the
// '!' reaches current_line and the buffer still holds six characters.
TEST_F(dispatch, insert_toggle_stores_an_edited_line_before_overwrite) {
    run("");
    line_load();
    line_buffer.text[line_buffer.length++] = '!';
    dispatch_command('I');
    EXPECT_EQ(input_modes.text_entry_mode, mode_overwrite);
    EXPECT_EQ(current_line->length, 6);
    EXPECT_EQ(std::string(current_line->text, 6), "alpha!");
    EXPECT_EQ(line_buffer.length, 6);  // loaded again
}

TEST(dispatch_count, with_a_count_word_right_moves_by_characters) {
    trel_harness h;
    h.write_file("a.txt", "abcdefg hij\n");
    h.run({"a.txt"}, "<esc>3]");
    EXPECT_EQ(view.cursor_column, 3);
    h.run({"a.txt"}, "<esc>]");
    EXPECT_EQ(view.cursor_column, 8);  // the next word
    // The line has 11 characters, so column 12 lies past its end: the counted motion is not held
    // back by the text.
    h.run({"a.txt"}, "<esc>12]");
    EXPECT_EQ(view.cursor_column, 12);
}

TEST(dispatch_again, again_repeats_del_line_past_a_motion) {
    trel_harness h;
    h.write_file("a.txt", "one\ntwo\nthree\nfour\nfive\n");
    // "2l" removes "one" and "two", and F1 removes "three" and "four" with the same count, so
    // "five" is left on the first text row.
    h.run({"a.txt"}, "<esc>2l<right><F1>");
    EXPECT_EQ(current_text_state.lines.count, 1);
    EXPECT_EQ(h.row_text(2), "five");
    EXPECT_EQ(dispatcher.again_command.character, 'l');
    EXPECT_EQ(dispatcher.last_command.character, 'l');
}

// A count stops early: at the stop key (Ctrl-C, taken by the stop, not run
// as CopyLine) or when memory runs out in one of its runs; the text then
// holds the runs done, and the next keys and a save work.
TEST_F(dispatch, a_count_stops_at_the_stop_key_or_when_memory_runs_out) {
    // Ctrl-C first copies a line; the second one is already waiting when the nine pastes begin, so
    // one paste is done and two lines become three.
    run("<c-c><esc>9<c-v><c-c>");
    EXPECT_EQ(current_text_state.lines.count, 3);
    EXPECT_EQ(message_area().substr(0, sizeof repeat_stopped - 1), repeat_stopped);

    // The captured step survives between calls, so the failure is armed and the keys are queued
    // once; later calls return false.
    h.set_key_hook([&, step = 0]() mutable -> bool {
        if (step++ > 0) return false;
        memory_fail_after = 40;  // the warning comes during the count's runs
        memory_fail_count = 1;
        // The blank after the paste answers the memory warning, which waits for a key. F11 then
        // saves the file.
        headless_queue_keys(key_script("<esc>90<c-v> <F11>"));
        return true;
    });
    run("<c-c>");
    h.set_key_hook({});
    memory_init_globals();
    EXPECT_FALSE(h.exited());
    EXPECT_GT(current_text_state.lines.count, 2);
    // All 90 pastes on top of the two lines would give 92, so a smaller count proves the
    // repetition was cut short.
    EXPECT_LT(current_text_state.lines.count, 92);
    std::string saved = h.read_file("a.txt");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), current_text_state.lines.count)
        << "the save after it wrote every line";
}

namespace {

// A routine that counts its runs and ends the repetition at a given run.
int32_t runs_seen = 0;
int32_t stop_at = 0;
int32_t last_index = 0;
// The index counts from 1, so a stop_at of 0 never matches and the routine runs to its count.
repetition counted_run(const command_args& a) {
    ++runs_seen;
    last_index = a.index;
    return a.index == stop_at ? repetition::stop : repetition::go_on;
}

}  // namespace

// The repetition ends at the count, or where the routine stops it; under
// "*" a command that runs until it stops itself passes the count "*"
// stands for.
TEST_F(dispatch, a_repetition_runs_to_the_count_or_until_the_routine_stops) {
    run("");
    struct case_ {
        const char* name;
        int32_t count;
        bool star, until_stopped;
        int32_t stop_at;  // 0: never
        int32_t runs;
    };
    // The last two rows separate the flags: until_stopped lifts the limit under a star, but with a
    // typed count of 4 it still ends after 4 runs.
    const case_ cases[] = {
        {"once", 1, false, false, 0, 1},
        {"to the count", 7, false, false, 0, 7},
        {"stopped early", 7, false, false, 3, 3},
        {"stopped on its last run", 7, false, false, 7, 7},
        {"star runs to its count", repeat_count_star, true, false, 0, repeat_count_star},
        {"star until stopped passes it", repeat_count_star, true, true, repeat_count_star + 5,
         repeat_count_star + 5},
        {"a count is a count even for such a command", 4, false, true, 0, 4},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        runs_seen = last_index = 0;
        stop_at = c.stop_at;
        // The probe entry goes straight to run_command, so the command table needs no row for it.
        const command_entry probe{'?', "probe", counted_run, false, true, {}, c.until_stopped};
        run_command(probe, {.count = c.count, .star = c.star, .key = '?'});
        EXPECT_EQ(runs_seen, c.runs);
        EXPECT_EQ(last_index, c.runs);
    }
}
