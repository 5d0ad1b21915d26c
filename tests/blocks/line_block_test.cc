// The line-block command with its menu, Paste, CopyLine, CutLine and
// PasteLine, Again with the saved block, Read and SaveAs of block files,
// and the undo of all of them, run as a user reaches them: keys into the
// running program on the headless screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/dispatch.h"
#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "files/quit_fixture.h"
#include "platform/headless.h"
#include "screen/view.h"
#include "storage/file_io.h"
#include "support/harness.h"
#include "support/key_script.h"
#include "support/line_lists.h"
#include "support/screen_text.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

using quit_fixture::entries;
using quit_fixture::message_area;
using quit_fixture::resume;
using lines = std::vector<std::string>;

// This and the next two helpers copy out the program's global lists at the moment of the call.
// After a switch of files, file_text gives the lines of the file that is then current.
lines file_text() { return line_list_texts(current_text_state.lines); }
lines block_buffer() { return line_list_texts(line_block_buffer.lines); }
lines single_buffer() { return line_list_texts(single_line_buffer.lines); }

// Both directions of every link of a list, and its count.
void expect_list_whole(const line_list& h, const char* what) {
    SCOPED_TRACE(what);
    // An empty list passes on its count alone; its first and last pointers are not looked at.
    if (h.count == 0) return;
    // An ASSERT in a helper leaves only the helper. The failure is recorded and the calling test
    // goes on with its next statement.
    ASSERT_EQ(prev_line(h.first), nullptr);
    int32_t count = 0;
    const line_record* prev = nullptr;
    // Each record's back link is held against the record the walk just came from. That also ends
    // the walk on a list that loops: the first record met twice is reached from a new neighbour,
    // so its back link no longer matches.
    for (const line_record* n = h.first; n != nullptr; n = next_line(n), ++count) {
        ASSERT_EQ(prev_line(n), prev);
        prev = n;
    }
    EXPECT_EQ(count, h.count);
    // prev now holds the final record visited, which must be the list's tail.
    EXPECT_EQ(h.last, prev);
}

// Line a stands on screen row 2, so the line with index i is on row i + 2 while the view is not
// scrolled.
const char abcde[] = "a\nb\nc\nd\ne\n";

// The lines "1" to "n", one a line.
std::string numbered_lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + "\n";
    return text;
}

// Keys run on abcde, and the file, the buffer and the message they leave.
struct buffer_case {
    const char* what;
    const char* keys;
    // The list compared with buffer is up to the test: the line-block buffer for the menu, the
    // single-line buffer for CopyLine and CutLine. In both fields {} is a list with no lines,
    // while {""} is one empty line, the least a file is left with.
    lines text, buffer;
    const char* message;
};

// One harness serves all the program runs of a test. run starts over from a fresh f.txt with empty
// buffers, so cases do not build on each other, while resume sends more keys to the program as the
// last run left it, with its buffers, undo items and saved block.
struct line_blocks : ::testing::Test {
    trel_harness h;
    // Puts the real file calls back even when a test that swapped one is left early, so that the
    // next test does not inherit the failure.
    void TearDown() override { file_io = system_file_io; }
    void run(const std::string& text, const std::string& keys) {
        h.write_file("f.txt", text);
        h.run({"f.txt"}, keys);
        // The checks that follow read the program's live state, so the keys must leave it running.
        ASSERT_FALSE(h.exited());
    }
};

// ---- the menu's operations ------------------------------------------------------

TEST_F(line_blocks, menu_operations) {
    // F2 starts the marking on the current line, motions extend it, and a letter runs the
    // operation. A count typed before F2 repeats Append but not Kill or Delete. The message gives
    // the lines of a single pass: three Appends of one line leave three lines in the buffer and
    // still say 1.
    const buffer_case cases[] = {
        {"Copy of three lines",
         "<F2><down><down>C",
         {"a", "b", "c", "d", "e"},
         {"a", "b", "c"},
         "3 line(s) copied"},
        {"marking upwards orders the block",
         "<down><down><F2><up><up>C",
         {"a", "b", "c", "d", "e"},
         {"a", "b", "c"},
         "3 line(s) copied"},
        {"Copy replaces the buffer",
         "<F2><down>C<F2>c",
         {"a", "b", "c", "d", "e"},
         {"b"},
         "1 line(s) copied"},
        {"Append after Copy keeps both",
         "<F2>C<down><down><F2><down>a",
         {"a", "b", "c", "d", "e"},
         {"a", "c", "d"},
         "2 line(s) appended"},
        {"Kill leaves the buffer as it was",
         "<F2>C<down><F2><down>K",
         {"a", "d", "e"},
         {"a"},
         "2 line(s) killed"},
        {"Delete replaces the buffer",
         "<F2>C<down><F2><down>D",
         {"a", "d", "e"},
         {"b", "c"},
         "2 line(s) copied and deleted"},
        {"Kill of every line leaves one empty line",
         "<F2><esc><pgdn>K",
         {""},
         {},
         "5 line(s) killed"},
        {"Delete of every line too",
         "<esc><pgdn><F2><esc><pgup>D",
         {""},
         {"a", "b", "c", "d", "e"},
         "5 line(s) copied and deleted"},
        {"Paste above a middle line",
         "<F2>C<down><down><F7>",
         {"a", "b", "a", "c", "d", "e"},
         {"a"},
         "1 line(s) pasted"},
        {"Paste below the last line",
         "<F2><down>C<esc><pgdn><F2>p",
         {"a", "b", "c", "d", "e", "a", "b"},
         {"a", "b"},
         "2 line(s) pasted"},
        {"Paste with an empty buffer",
         "<F7>",
         {"a", "b", "c", "d", "e"},
         {},
         "Line buffer empty - Nothing to paste"},
        {"Flush is a lower-case f",
         "<F2>C<F2>f",
         {"a", "b", "c", "d", "e"},
         {},
         "Line Block buffer cleared"},
        {"a count repeats Append",
         "<esc>3<F2>A",
         {"a", "b", "c", "d", "e"},
         {"a", "a", "a"},
         "1 line(s) appended"},
        {"a count repeats Paste",
         "<F2>C<down><esc>2<F7>",
         {"a", "a", "a", "b", "c", "d", "e"},
         {"a"},
         "1 line(s) pasted"},
        {"a count does not repeat Kill",
         "<esc>3<F2><down>K",
         {"c", "d", "e"},
         {},
         "2 line(s) killed"},
        {"a count does not repeat Delete",
         "<esc>3<F2>D",
         {"b", "c", "d", "e"},
         {"a"},
         "1 line(s) copied and deleted"},
        {"ENTER ends the marking with nothing done",
         "<F2><down>y<ret>",
         {"a", "b", "c", "d", "e"},
         {},
         "ESC-h for Help"},
    };
    for (const buffer_case& c : cases) {
        SCOPED_TRACE(c.what);
        run(abcde, c.keys);
        EXPECT_EQ(file_text(), c.text);
        EXPECT_EQ(block_buffer(), c.buffer);
        EXPECT_EQ(message_area(), c.message);
        // Comparing texts follows the list one way only, so the links and the count are checked
        // separately after each operation.
        expect_list_whole(current_text_state.lines, "file");
        expect_list_whole(line_block_buffer.lines, "buffer");
    }
}

TEST_F(line_blocks, a_capital_f_pages_down_while_marking) {
    const std::string text = numbered_lines(60);
    run(text, "<F2>FC");
    EXPECT_EQ(block_buffer().size(), 23u);  // line 1 to the line a page down, 23
    EXPECT_EQ(block_buffer().back(), "23");
}

TEST_F(line_blocks, paste_on_the_last_line_moves_the_cursor_down_onto_the_pasted_line) {
    // Paste normally goes above the current line, but on the last line of a longer file it goes
    // below. Here the copied a lands after e as index 5, and row 7 is 2 + 5.
    run(abcde, "<F2>C<esc><pgdn><F7>");
    EXPECT_EQ(current_line, line_at(5));
    EXPECT_EQ(h.cursor_row(), 7);
    run("a\n", "<F2>C<F7>");  // a one-line file: above, on the same row
    EXPECT_EQ(file_text(), (lines{"a", "a"}));
    EXPECT_EQ(current_line, line_at(0));
    EXPECT_EQ(h.cursor_row(), 2);
}

TEST_F(line_blocks, the_rows_below_a_paste_show_the_lines_that_follow_it) {
    // Copy leaves the cursor on c, where the marking ended. One line up is b, so b and c go in
    // above it and the file reads a, b, c, b, c, d, e.
    run(abcde, "<down><F2><down>C<up><F7>");
    // One character is read from column 0 of each of rows 2 to 8, which catches a paste that
    // changes the list but leaves old rows on the screen.
    EXPECT_EQ(screen_text(0, 2, 1) + screen_text(0, 3, 1) + screen_text(0, 4, 1) +
                  screen_text(0, 5, 1) + screen_text(0, 6, 1) + screen_text(0, 7, 1) +
                  screen_text(0, 8, 1),
              "abcbcde");
}

TEST_F(line_blocks, kill_puts_the_cursor_below_the_line_before_the_block) {
    const std::string text = numbered_lines(60);
    // The line before (4) is on row 5: the line after the block goes on row 6.
    run(text, "<down><down><down><down><F2><down>K");
    EXPECT_EQ(h.row_text(6), "7");
    EXPECT_EQ(h.cursor_row(), 6);
    // The block began at the top of the view: the line after it on row 2.
    run(text, "<esc>9<down><down><esc>z<F2><down>K");
    EXPECT_EQ(h.row_text(2), "13");
    EXPECT_EQ(h.cursor_row(), 2);
    // Killing the last lines: the line before them becomes current.
    run("a\nb\nc\n", "<down><F2><down>K");
    EXPECT_EQ(file_text(), (lines{"a"}));
    EXPECT_EQ(current_line, line_at(0));
    EXPECT_EQ(h.cursor_row(), 2);
}

TEST_F(line_blocks, exchange_with_the_column_buffer_keeps_both_lists_whole) {
    run(abcde, "<F2><down>C<F2>X");
    EXPECT_EQ(message_area(), "Line and Column buffers exchanged");
    // The column buffer was empty at the start, so the exchange leaves the line-block buffer
    // empty.
    EXPECT_EQ(block_buffer(), lines{});
    EXPECT_EQ(line_list_texts(column_buffer.lines), (lines{"a", "b"}));
    expect_list_whole(column_buffer.lines, "column buffer");
    // Twice in a row restores both; Append then adds to the right list.
    resume("<F2>X<esc><pgdn><F2>A");
    EXPECT_EQ(block_buffer(), (lines{"a", "b", "e"}));
    EXPECT_EQ(line_list_texts(column_buffer.lines), lines{});
    expect_list_whole(line_block_buffer.lines, "line-block buffer");
}

// ---- the single-line buffer -----------------------------------------------------

TEST_F(line_blocks, single_line_buffer_commands) {
    // For these commands the count is a number of lines, not of repetitions, and it is cut down to
    // what the file holds: 5 typed on d takes d and e. With nothing to paste, PasteLine reports 0
    // lines where Paste has a message of its own.
    const buffer_case cases[] = {
        {"a count of 5 near the end copies 2",
         "<down><down><down><esc>5<c-c>",
         {"a", "b", "c", "d", "e"},
         {"d", "e"},
         "2 line(s) copied"},
        {"CutLine",
         "<down><esc>2<c-x>",
         {"a", "d", "e"},
         {"b", "c"},
         "2 line(s) copied and deleted"},
        {"CutLine of every line",
         "<esc>9<c-x>",
         {""},
         {"a", "b", "c", "d", "e"},
         "5 line(s) copied and deleted"},
        {"PasteLine",
         "<c-c><down><c-v>",
         {"a", "a", "b", "c", "d", "e"},
         {"a"},
         "1 line(s) pasted"},
        {"PasteLine with nothing to paste",
         "<c-v>",
         {"a", "b", "c", "d", "e"},
         {},
         "0 line(s) pasted"},
    };
    for (const buffer_case& c : cases) {
        SCOPED_TRACE(c.what);
        run(abcde, c.keys);
        EXPECT_EQ(file_text(), c.text);
        EXPECT_EQ(single_buffer(), c.buffer);
        EXPECT_EQ(block_buffer(), lines{});  // PasteLine gives it back as it was
        EXPECT_EQ(message_area(), c.message);
        expect_list_whole(single_line_buffer.lines, "single-line buffer");
    }
}

TEST_F(line_blocks, cut_and_paste_lines_move_a_line_between_files) {
    h.write_file("a.txt", "one\ntwo\n");
    h.write_file("b.txt", "other\n");
    // The single-line buffer outlives the switch of files. The line cut from a.txt goes in above
    // the only line of b.txt, b.txt is saved, and after the second switch a.txt is saved too.
    h.run({"a.txt", "b.txt"}, "<c-x><esc>n<c-v><F11><esc>n<F11>");
    EXPECT_EQ(h.read_file("a.txt"), "two\n");
    EXPECT_EQ(h.read_file("b.txt"), "one\nother\n");
}

TEST_F(line_blocks, status_panel_shows_both_buffers) {
    // Two lines of one character make 2 x (1 + 2) = 6, and the single line makes 1 + 2 = 3,
    // although f.txt itself has one-byte line ends.
    run(abcde, "<F2><down>C<c-c><esc>s");
    // Counted with two line-end bytes each, as the status panel counts them.
    EXPECT_EQ(h.row_text(7), "Block Line Buf:  6 Chars, 2 Lines");
    EXPECT_EQ(h.row_text(8), "Single Line Buf: 3 Chars, 1 Lines");
}

// ---- undo ---------------------------------------------------------------------

TEST_F(line_blocks, undo_gives_back_the_text_and_its_order) {
    const char* const scripts[] = {
        "<down><F2><down>K",             // lines B and C of A, B, C ...
        "<down><down><F2><up>K",         // marked upwards
        "<F2><down>K",                   // from the first line
        "<esc><pgdn><F2><up>K",          // the last lines
        "<F2><esc><pgdn>K",              // every line: no extra empty line
        "<down><F2><down>D",             // Delete
        "<esc><pgdn><F2><esc><pgup>D",   // Delete of every line
        "<down><esc>2<c-x>",             // CutLine
        "<esc><pgdn><up><esc>9<c-x>",    // CutLine to the end
        "<esc>9<c-x>",                   // CutLine of every line
        "<F2><down>C<down><F7>",         // Paste
        "<F2><down>C<esc><pgdn><F7>",    // Paste below the last line
        "<c-c><esc><pgdn><c-v>",         // PasteLine
        "<esc>2<F2><down>A<F7>",         // a double Append pasted
        "<down><F2><down>K<F2>K<esc>u",  // a second Kill, one undo back
    };
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        run(abcde, keys);
        // Nine is more than any of these scripts has left to undo, so the count must run out of
        // items without harm. The item count of 0 below shows that nothing remained.
        resume("<esc>9u");
        EXPECT_EQ(file_text(), (lines{"a", "b", "c", "d", "e"}));
        EXPECT_EQ(undo_item_count(), 0);
        expect_list_whole(current_text_state.lines, "file");
    }
}

TEST_F(line_blocks, undo_of_a_paste_takes_back_exactly_the_pasted_lines) {
    run(abcde, "<F2><down>C<down><down><F7>");
    EXPECT_EQ(file_text(), (lines{"a", "b", "c", "a", "b", "d", "e"}));
    resume("<esc>u");
    EXPECT_EQ(file_text(), (lines{"a", "b", "c", "d", "e"}));
    // The repaint is checked as well as the list: c and d, which the paste had parted, must be on
    // neighbouring rows again.
    EXPECT_EQ(screen_row_trimmed(4), "c");
    EXPECT_EQ(screen_row_trimmed(5), "d");
}

// ---- Again and the saved block --------------------------------------------------

TEST_F(line_blocks, again_repeats_the_saved_block) {
    // The cursor has moved on to c, yet Again appends a and b: it works on the saved block, not on
    // the current line.
    run(abcde, "<F2><down>A<down><F1>");
    EXPECT_EQ(block_buffer(), (lines{"a", "b", "a", "b"}));
    // The first command appends a twice, and Again brings its count of 2 with it, which makes
    // four.
    run(abcde, "<esc>2<F2>A<F1>");  // with the count it ran with
    EXPECT_EQ(block_buffer(), (lines{"a", "a", "a", "a"}));
    run(abcde, "<F2>C<F2><ret><F1>");  // a cancelled marking: Again runs nothing
    EXPECT_EQ(block_buffer(), (lines{"a"}));
    EXPECT_EQ(file_text(), (lines{"a", "b", "c", "d", "e"}));
}

// Again never reaches records that left the file.  A command that takes
// lines away becomes the Again command itself when typed, but not when a
// macro plays it, so each way out is followed by Again of the block as a
// macro would leave it.  AddressSanitizer sees any read of a freed record.
TEST_F(line_blocks, again_is_refused_once_the_block_lines_have_left_the_file) {
    struct case_ {
        const char* what;
        const char* keys;
        const char* message;
    };
    // The message names the operation that saved the block, not the command that took the lines
    // away, so DelLine after an Append still reports Append. In the undo case the block is marked
    // on the line F7 has just pasted, and undoing the paste removes that very line.
    const case_ cases[] = {
        {"Delete", "<F2><down>D", "Must define new block to repeat Delete"},
        {"Kill", "<F2><down>K", "Must define new block to repeat Kill"},
        {"Wrap", "<F2><down>W", "Must define new block to repeat Wrap"},
        {"DelLine", "<F2><down>A<F9>", "Must define new block to repeat Append"},
        {"CutLine", "<down><F2>A<c-x>", "Must define new block to repeat Append"},
        {"a longer line replacing the record", "<F2>A<end>xyz<down>",
         "Must define new block to repeat Append"},
        {"the line joined into the one above", "<down><F2>C<home><bs>",
         "Must define new block to repeat Copy"},
        {"another file current", "<F2><down>A<esc>n", "Must define new block to repeat Append"},
        {"the file closed", "<F2><down>A<esc>qQ", "Must define new block to repeat Append"},
        {"an undo that took them away", "<F2>C<F7><F2>A<esc>u",
         "Must define new block to repeat Append"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        h.write_file("f.txt", abcde);
        // The second file gives the program something to switch to, and keeps it running when
        // f.txt is closed.
        h.write_file("g.txt", "x\ny\n");
        h.run({"f.txt", "g.txt"}, c.keys);
        ASSERT_FALSE(h.exited());
        // Taken after the keys and before Again, because the keys themselves change the file or
        // the buffer in many of the cases. A refused Again must leave both exactly like this.
        lines text = file_text(), buffer = block_buffer();
        // Set by hand because a command such as CutLine has made itself the Again command by now,
        // and F1 would repeat that instead of the block. The last field is the count.
        dispatcher.again_command = {'b', command_number('b'), 1};
        resume("<F1>");
        EXPECT_EQ(message_area(), c.message);
        EXPECT_EQ(file_text(), text);
        EXPECT_EQ(block_buffer(), buffer);
        expect_list_whole(current_text_state.lines, "file");
    }
}

// ---- Read and SaveAs ------------------------------------------------------------

TEST_F(line_blocks, save_as_writes_the_block_with_linux_line_ends) {
    run("a\r\nb\r\nc\r\n", "<F2><down>Sout.txt<ret>");
    EXPECT_EQ(h.read_file("out.txt"), "a\nb\n");
    EXPECT_EQ(message_area(), "out.txt has been written");
    // A one-line block writes the buffer when it holds lines, else the line.
    run("a\nb\nc\n", "<down><down><F2>Sone.txt<ret><F2><up>C<down><F2>Sbuf.txt<ret>");
    // The buffer was empty at the first SaveAs, so the marked line c was written. Then b and c
    // were copied, and the second SaveAs, again with only c marked, wrote those two.
    EXPECT_EQ(h.read_file("one.txt"), "c\n");
    EXPECT_EQ(h.read_file("buf.txt"), "b\nc\n");
}

TEST_F(line_blocks, save_as_over_an_existing_file_asks_first) {
    h.write_file("out.txt", "kept\n");
    // ENTER and an unrelated letter count as a refusal, just as n does. out.txt is written once,
    // before the loop, because run replaces only f.txt.
    for (const char* answer : {"n", "<ret>", "x"}) {
        SCOPED_TRACE(answer);
        run(abcde, std::string("<F2>Sout.txt<ret>") + answer);
        EXPECT_EQ(h.read_file("out.txt"), "kept\n");
        EXPECT_EQ(message_area(), "out.txt failed to write");
    }
    run(abcde, "<F2>Sout.txt<ret>Y");
    EXPECT_EQ(h.read_file("out.txt"), "a\n");
    EXPECT_EQ(message_area(), "out.txt has been written");
}

// Takes the place of fsync in file_io and fails the way the system call does, with -1 and the
// reason in errno.
int failing_fsync(int) {
    errno = EIO;
    return -1;
}

TEST_F(line_blocks, a_save_as_that_fails_leaves_the_file_and_no_temporary) {
    h.write_file("out.txt", "kept\n");
    bool armed = false;
    // The failing call is put in from inside the running program, once f.txt has been written and
    // opened. The hook returns true when it has queued keys; armed makes each later call return
    // false, so the script is queued once and the run can end.
    h.set_key_hook([&] {
        if (armed) return false;
        armed = true;
        file_io.fsync = failing_fsync;
        headless_queue_keys(key_script("<F2><down>Sout.txt<ret>y"));
        return true;
    });
    run(abcde, "");
    file_io = system_file_io;
    EXPECT_EQ(h.read_file("out.txt"), "kept\n");
    EXPECT_EQ(message_area(), "out.txt failed to write");
    // The exact listing is what shows that no temporary file was left beside the other two.
    EXPECT_EQ(entries(h.work_dir()), (lines{"f.txt", "out.txt"}));
}

TEST_F(line_blocks, save_as_names_are_shortened_and_an_empty_answer_writes_nothing) {
    run(abcde, "<F2>Sa-rather-long-block-name.txt<ret>");
    // Only the message is shortened, to three dots and the last 13 characters, 16 in all. The file
    // gets its full name, as the listing at the end shows.
    EXPECT_EQ(message_area(), "...lock-name.txt has been written");
    run(abcde, "<F2>S<esc>q");
    EXPECT_EQ(message_area(), "No File Selected to Write");
    EXPECT_EQ(entries(h.work_dir()), (lines{"a-rather-long-block-name.txt", "f.txt"}));
}

TEST_F(line_blocks, read_pastes_a_block_file_and_undo_takes_it_back) {
    // The two lines end differently on purpose: both ends are accepted and neither stays in the
    // text.
    h.write_file("block.txt", "x\r\ny\n");
    run(abcde, "<down><F2>Rblock.txt<ret>");
    EXPECT_EQ(file_text(), (lines{"a", "x", "y", "b", "c", "d", "e"}));
    EXPECT_EQ(block_buffer(), (lines{"x", "y"}));
    EXPECT_EQ(message_area(), "2 line(s) pasted");
    resume("<esc>u");
    EXPECT_EQ(file_text(), (lines{"a", "b", "c", "d", "e"}));
}

TEST_F(line_blocks, a_read_that_fails_leaves_the_buffer_empty_and_the_file_alone) {
    // The hex escape ends before the z, which is no hex digit, so the file holds a single control
    // byte between y and z.
    h.write_file("binary.txt", std::string("x\ny\x01z\n"));
    for (const char* name : {"missing.txt", "binary.txt"}) {
        SCOPED_TRACE(name);
        // The Copy fills the buffer first, so finding it empty afterwards shows that the failed
        // read cleared it.
        run(abcde, std::string("<F2>C<F2>R") + name + "<ret>");
        EXPECT_EQ(message_area(), "Could not open requested file");
        EXPECT_EQ(block_buffer(), lines{});
        EXPECT_EQ(file_text(), (lines{"a", "b", "c", "d", "e"}));
    }
    run(abcde, "<F2>R<esc>q");
    EXPECT_EQ(message_area(), "No File Selected to Read");
}

TEST_F(line_blocks, read_splits_lines_that_tab_expansion_makes_too_long) {
    options_record o = default_options();
    o.input_xlate = 1;
    o.tabstop = 8;
    // The options have to be on disk before run starts the program.
    h.write_options(o);
    // Thirty tabs at a tab stop of 8 give 240 columns, and 300 letters make 540, more than the 382
    // one line may hold but less than two full lines.
    h.write_file("tabs.txt", std::string(30, '\t') + std::string(300, 'x') + "\n");  // 540 columns
    run("a\n", "<F2>Rtabs.txt<ret>");
    lines buffer = block_buffer();
    // ASSERT rather than EXPECT, because the next line indexes both elements.
    ASSERT_EQ(buffer.size(), 2u);
    // The lengths must add up to 540 again: the split may neither drop nor repeat a character.
    EXPECT_EQ(buffer[0].size() + buffer[1].size(), 540u);
    for (const std::string& line : buffer) EXPECT_LE(line.size(), 382u);
}

}  // namespace
