// Opening files at start-up and later, switching between them, and the
// Edit, GoToFile and NextFile commands.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/open_files.h"
#include "input/keyboard.h"
#include "platform/headless.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "support/harness.h"
#include "support/key_script.h"
#include "support/screen_text.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"

namespace {

std::string line_text(const line_record* line) {
    return line == nullptr ? "<none>" : std::string(line->text, static_cast<size_t>(line->length));
}

std::string numbered_lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
}

// Numbers start at 0: the last of 300 names is n299, and n255 is the 256th.
std::vector<std::string> names(const std::string& prefix, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

// The message area of row 0 (40 columns at column 25 on 80 columns).
std::string message_area(const trel_harness& h) {
    return h.text(status_line.message_column, 0, message_width);
}

// A string shorter than the prefix compares unequal; compare cuts the range at the string's end.
bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

class three_files : public ::testing::Test {
  protected:
    // The 40 lines of a.txt give the switching tests a cursor far from the start and a view that
    // has scrolled; the one-line files show at once, by their text, which file is current.
    void SetUp() override {
        h.write_file("a.txt", numbered_lines(40));
        h.write_file("b.txt", "beta\n");
        h.write_file("c.txt", "gamma\n");
    }
    // Each call starts the program again with the same three names, so counts and cursors from an
    // earlier script in the same test do not carry over.
    void run(const std::string& script = "") { h.run({"a.txt", "b.txt", "c.txt"}, script); }
    trel_harness h;
};

}  // namespace

// ---- start-up --------------------------------------------------------------

TEST_F(three_files, all_open_in_order_with_the_first_current) {
    run();
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 3);
    EXPECT_EQ(current_file_index, 0);
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
    EXPECT_EQ(file_find("a.txt"), 0);
    EXPECT_EQ(file_find("b.txt"), 1);
    EXPECT_EQ(file_find("c.txt"), 2);
    EXPECT_EQ(h.row_text(2), "line 1");
    EXPECT_TRUE(starts_with(message_area(h), "3 files opened "));
}

TEST(open_files_startup, open_message_gives_figures_and_format) {
    struct case_ {
        const char* content;
        const char* message;
    };
    // An empty file still holds one empty line, and its line end counts: 1 character, 1 line. With
    // DOS line ends the same two letters come to 6 characters instead of 4.
    const case_ cases[] = {
        {"a\nb\n", "4 Chars 2 Lines [Linux]"},
        {"a\r\nb\r\n", "6 Chars 2 Lines [DOS/Win]"},
        {"", "1 Chars 1 Lines [Linux]"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.message);
        trel_harness h;
        h.write_file("f.txt", c.content);
        h.run({"f.txt"});
        ASSERT_FALSE(h.exited());
        // The two blanks make sure that the message ends there and no rest of a longer one
        // follows.
        std::string expected = std::string(c.message) + "  ";
        EXPECT_EQ(h.text(status_line.message_column, 0, static_cast<int>(expected.size())),
                  expected);
        // has_name takes three values in these tests: 1 for a file read from disk, 1234 for a name
        // whose file does not exist yet, 0 for a text without a name.
        EXPECT_EQ(has_name, 1);
    }
}

TEST(open_files_startup, split_long_lines_are_told) {
    trel_harness h;
    // The line is too long to be held whole, so it is kept in pieces. The message matters because
    // the pieces on the screen are not lines of the file; writing joins them again.
    h.write_file("long.txt", std::string(500, 'x') + "\n");
    h.run({"long.txt"});
    ASSERT_FALSE(h.exited());
    EXPECT_TRUE(starts_with(message_area(h), "Long lines split, written back joined"));
}

TEST(open_files_startup, no_names_give_the_unnamed_file) {
    trel_harness h;
    h.run({});
    EXPECT_EQ(open_file_count, 1);
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
    EXPECT_EQ(has_name, 0);
    EXPECT_EQ(current_text_state.format, 'u');
    // The same figures as for an empty file: one line end as the only character, and a checksum of
    // 0 because line ends are not summed.
    EXPECT_EQ(current_text_state.character_count, 1);
    EXPECT_EQ(current_text_state.line_count, 1);
    EXPECT_EQ(current_text_state.checksum, 0);
    ASSERT_EQ(current_text_state.lines.count, 1);
    EXPECT_EQ(current_line->length, 0);
}

TEST(open_files_startup, missing_file_becomes_a_new_file_of_that_name) {
    trel_harness h;
    h.run({"new.txt"});
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 1);
    EXPECT_STREQ(status_line.current_file_name, "new.txt");
    EXPECT_STREQ(current_file_record->name, "new.txt");
    EXPECT_EQ(has_name, 1234);
    EXPECT_TRUE(starts_with(message_area(h), "New File: new.txt  "));
    // Opening only reserves the name; no empty file appears on disk before a write.
    EXPECT_FALSE(h.file_exists("new.txt"));
}

TEST(open_files_startup, new_file_message_shortens_the_name_from_the_left) {
    trel_harness h;
    std::string name = "a-rather-long-name-for-a-file-0123456789.txt";
    h.run({name});
    // The name has 44 characters. "New File: " takes 10 columns, the dots 3 and the name's last 25
    // the rest, 38 in all, which fits the 40 of the message area. Only the message is cut; the
    // name kept for the file stays whole.
    std::string shown = "..." + name.substr(name.size() - 25);
    EXPECT_EQ(h.text(status_line.message_column, 0, 38), "New File: " + shown);
    EXPECT_STREQ(status_line.current_file_name, name.c_str());
}

TEST(open_files_startup, names_over_255_characters_are_replaced) {
    struct case_ {
        size_t length;
        bool replaced;
    };
    // 255 is the longest name kept and 256 the first one replaced. A replaced name leaves has_name
    // at 0, as for the unnamed file, so that the text has no file to be written to.
    for (case_ c : {case_{255, false}, case_{256, true}, case_{1000, true}}) {
        SCOPED_TRACE(c.length);
        trel_harness h;
        std::string name(c.length, 'n');
        h.run({name});
        ASSERT_FALSE(h.exited());
        EXPECT_STREQ(status_line.current_file_name,
                     c.replaced ? "Filename-too-large.txt" : name.c_str());
        EXPECT_EQ(has_name, c.replaced ? 0 : 1234);
    }
}

// The stand-in for a name too long to keep never reads or writes a file
// that has the stand-in's name: the text starts empty, and Update asks for
// a name to write under.
TEST(open_files_startup, the_stand_in_for_a_long_name_leaves_a_file_of_its_name_alone) {
    trel_harness h;
    h.write_file("Filename-too-large.txt", "theirs\n");
    h.run({std::string(300, 'n')}, "mine<F11>");
    ASSERT_FALSE(h.exited());
    EXPECT_NE(h.row_text(0).find("Select/Type Filename to Write"), std::string::npos)
        << h.row_text(0);
    // The first run ends with the prompt still waiting for a name. This one leaves the prompt with
    // ESC q, which must keep the typed text, write nothing and say so.
    h.run({std::string(300, 'n')}, "mine<F11><esc>q");
    EXPECT_EQ(line_text(current_line), "mine");
    EXPECT_EQ(current_text_state.lines.count, 1);
    EXPECT_EQ(h.text(status_line.message_column, 0, 25), "No File Selected to Write");
    EXPECT_EQ(h.read_file("Filename-too-large.txt"), "theirs\n");
}

TEST(open_files_startup, dash_l_among_names_ends_them) {
    trel_harness h;
    h.write_file("a.txt", "a\n");
    h.write_file("b.txt", "b\n");
    // Both "-l" and the number after it must stay out of the file list, or each would become a new
    // file of that name.
    h.run({"a.txt", "b.txt", "-l", "5"});
    EXPECT_EQ(open_file_count, 2);
    EXPECT_EQ(file_find("-l"), -1);
    EXPECT_EQ(file_find("5"), -1);
}

TEST(open_files_startup, more_than_256_names_bring_the_notice_and_open_256) {
    trel_harness h;
    std::vector<std::string> args = names("n", 300);
    // The run stops at the notice, which comes before the first file is opened; hence the count of
    // 0 below.
    h.run(args);  // no key for the notice
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(h.row_text(0), "Trel: Too many files - not all will be opened");
    EXPECT_EQ(h.row_text(2), "> Any key to continue");
    EXPECT_EQ(open_file_count, 0);

    // A fresh start with a key for the notice. The first 256 names are opened in order, so n255
    // has the last index, 255, and n256 is the first one left out.
    h.run(args, "z");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 256);
    EXPECT_EQ(file_find("n255"), 255);
    EXPECT_EQ(file_find("n256"), -1);
    EXPECT_TRUE(starts_with(message_area(h), "256 files opened"));
}

TEST(open_files_startup, exactly_256_names_open_without_a_notice) {
    trel_harness h;
    // The limit itself is allowed: the notice needs at least one name more.
    h.run(names("n", 256));
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 256);
    EXPECT_EQ(h.row(0).find("Too many"), std::string::npos);
    EXPECT_TRUE(starts_with(message_area(h), "256 files opened"));
}

TEST(open_files_startup, a_lone_file_that_cannot_be_read_ends_the_program) {
    struct case_ {
        const char* what;
        int status;
    };
    for (case_ c : {case_{"not text", 8}}) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        // The length is given because the text has a NUL in it; built from the literal alone, the
        // string would end after "a".
        h.write_file("bad", std::string("a\0b\n", 4));
        // With no key queued the program stays at the error message, so it has not exited yet and
        // the text can be read from row 0.
        h.run({"bad"});  // waits for ENTER
        EXPECT_FALSE(h.exited());
        EXPECT_EQ(
            h.text(status_line.message_column, 0, static_cast<int>(strlen(error_texts[c.status]))),
            error_texts[c.status]);

        h.run({"bad"}, "x<ret>");  // other keys are not ENTER
        EXPECT_TRUE(h.exited());
        // The error code doubles as the exit status, so a caller can tell why nothing was opened.
        EXPECT_EQ(h.exit_status(), c.status);
        // No key left over means the "x" was read and dropped while the program waited, not left
        // in the queue.
        EXPECT_EQ(h.keys_left(), 0);
    }
}

TEST(open_files_startup, a_file_that_is_not_text_is_skipped_when_another_is_open) {
    trel_harness h;
    h.write_file("a.txt", "a\n");
    h.write_file("bad", "x\xff\n");
    h.write_file("c.txt", "c\n");
    // ENTER answers the error about the second file, after which start-up goes on to the third.
    h.run({"a.txt", "bad", "c.txt"}, "<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 2);
    EXPECT_EQ(file_find("a.txt"), 0);
    EXPECT_EQ(file_find("bad"), -1);
    // The skipped file leaves no gap: c.txt, third on the command line, gets index 1.
    EXPECT_EQ(file_find("c.txt"), 1);
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
}

// A FIFO, a socket or a device is never read (a FIFO without a writer
// would block for ever) and never made a new file of that name; start-up
// goes on with the other names.
TEST(open_files_startup, special_files_are_refused_and_start_up_goes_on) {
    enum kind { fifo, unix_socket, device };
    for (kind k : {fifo, unix_socket, device}) {
        SCOPED_TRACE(k);
        trel_harness h;
        // The device has an absolute name and exists already; the other two are made in the work
        // directory below, and only they use path.
        std::string name = k == device ? "/dev/null" : k == fifo ? "pipe" : "sock";
        std::string path = h.work_dir() + "/" + name;
        int s = -1;
        if (k == fifo) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        if (k == unix_socket) {
            s = socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(s, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            // sun_path is a short fixed array. The strict comparison keeps room for the NUL that
            // the copy takes along.
            ASSERT_LT(path.size(), sizeof address.sun_path);
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            // bind is what creates the socket's file; nobody has to listen on it for the test.
            ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
        // Named alone, the refused file leaves the program with the unnamed file instead of ending
        // it, unlike a lone file that is not text.
        h.run({name});
        EXPECT_EQ(open_file_count, 1);
        EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
        EXPECT_EQ(has_name, 0);
        // "Not a regular file: " is 20 characters long, so the comparison covers it and the whole
        // name, without the padding after it.
        EXPECT_EQ(message_area(h).substr(0, 20 + name.size()), "Not a regular file: " + name);

        h.write_file("a.txt", "a\n");
        // With a second name the refused one takes no place in the list, and no unnamed file is
        // added either.
        h.run({name, "a.txt"});
        EXPECT_EQ(open_file_count, 1);
        EXPECT_STREQ(status_line.current_file_name, "a.txt");
        if (s >= 0) close(s);
    }
}

// Every command that reads a file the user names refuses a FIFO or a
// device at once, with the message the file menu gives, and the keys after
// it work as before: nothing waits for a writer or reads the terminal.
TEST(open_files_later, every_reader_refuses_a_fifo_or_a_device) {
    const struct {
        const char* what;
        const char* keys;  // the name follows, then ENTER
    } readers[] = {
        {"the file menu", "<F8>f"},
        {"the line block's Read", "<F2>r"},
        {"the column block's Read", "<F3>r"},
        {"the macro menu's Read", "<esc>mr"},
    };
    for (const char* name : {"pipe", "/dev/tty", "/dev/null"}) {
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(reader.what) + " of " + name);
            trel_harness h;
            h.write_file("a.txt", "one\n");
            // Made anew in each round, also for the device names, since every round has its own
            // harness.
            ASSERT_EQ(mkfifo((h.work_dir() + "/pipe").c_str(), 0600), 0);
            std::string message;
            // The first call takes the message off the screen before another key can replace it,
            // then queues "z". The filled string marks that this is done, and the next call
            // returns false, which ends the run.
            h.set_key_hook([&]() -> bool {
                if (!message.empty()) return false;
                message = screen_text(status_line.message_column, 0, 18);
                headless_queue_keys("z");
                return true;
            });
            h.run({"a.txt"}, std::string(reader.keys) + name + "<ret>");
            ASSERT_FALSE(h.exited());
            EXPECT_EQ(message, "Not a regular file");
            EXPECT_EQ(open_file_count, 1);
            // "z" typed in front of "one" shows that the refusal went back to editing: no menu or
            // prompt took the key.
            EXPECT_EQ(h.row_text(2), "zone");
        }
    }
}

// ---- opening later, finding --------------------------------------------------

TEST_F(three_files, file_find_compares_names_exactly) {
    run();
    // Near misses, each of which a looser comparison would accept: another case, a name cut short,
    // a blank at the end.
    EXPECT_EQ(file_find("A.txt"), -1);
    EXPECT_EQ(file_find("a.tx"), -1);
    EXPECT_EQ(file_find("a.txt "), -1);
    EXPECT_EQ(file_find("c.txt"), 2);
}

TEST_F(three_files, a_missing_name_opens_nothing_and_keeps_the_current_file) {
    run();
    file_open((h.work_dir() + "/missing.txt").c_str());
    // Opened later, a missing name is an error and changes nothing, while at start-up the same
    // name would become a new file.
    EXPECT_EQ(status_line.error_code, 3);
    EXPECT_EQ(open_file_count, 3);
    EXPECT_EQ(current_file_index, 0);
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
}

TEST_F(three_files, a_file_that_is_not_text_leaves_the_previous_one_current) {
    h.write_file("bad", "\x01\n");
    run("<esc>n");  // b.txt current
    // ENTER has to be queued before the call, because file_open itself waits for it after showing
    // the error.
    headless_queue_keys("\r");
    file_open((h.work_dir() + "/bad").c_str());
    EXPECT_EQ(status_line.error_code, 8);
    EXPECT_EQ(open_file_count, 3);
    // The count and the list are checked separately, so that a record made for the failed file
    // cannot stay behind in the list unseen.
    EXPECT_EQ(file_list.count, 3);
    EXPECT_EQ(current_file_index, 1);
    EXPECT_STREQ(status_line.current_file_name, "b.txt");
    EXPECT_EQ(line_text(current_line), "beta");
}

TEST_F(three_files, a_new_unnamed_file_becomes_current_without_a_message) {
    run();
    // A copy, as the message text would otherwise be compared with itself after the call.
    std::string before(status_line.message_text);
    // A null name asks for an unnamed text. It goes to the end of the list, at index 3 after the
    // three files, and becomes current.
    file_open(nullptr);
    EXPECT_EQ(status_line.error_code, 0);
    EXPECT_EQ(open_file_count, 4);
    EXPECT_EQ(current_file_index, 3);
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
    EXPECT_EQ(has_name, 0);
    EXPECT_EQ(current_text_state.lines.count, 1);
    EXPECT_EQ(current_text_state.format, 'u');
    // A text of a single line is both the top and the bottom of the view.
    EXPECT_EQ(view.top_line, current_line);
    EXPECT_EQ(view.bottom_line, current_line);
    EXPECT_EQ(view.last_motion_key, 'K');
    EXPECT_EQ(std::string(status_line.message_text), before);
}

// ---- switching -----------------------------------------------------------------

TEST_F(three_files, switching_away_and_back_keeps_cursor_view_and_line) {
    run();
    line_record* line = line_at(29);  // "line 30"
    current_line = line;
    current_line_number_set(30);
    // The values set from here on differ from those a fresh file starts with, so finding them
    // again after the switches proves they were stored with the file and not just reset.
    view.cursor_row = 12;
    view.cursor_column = 57;
    view.last_motion_key = 'M';
    store_view_left(40);
    // The right edge is the last column shown, not the one after it: a view 80 wide that starts at
    // 40 ends at 119.
    store_view_right(40 + terminal.view_width - 1);
    current_text_state.tag_slots[3] = 17;
    line_load();
    line_buffer.text[0] = 'L';  // an uncommitted edit

    file_switch(0, 1);
    EXPECT_STREQ(status_line.current_file_name, "b.txt");
    EXPECT_EQ(line_text(current_line), "beta");
    // A file not shown before starts at its first line, on row 2, the first text row, with nothing
    // taken over from the file left behind.
    EXPECT_EQ(view.cursor_row, 2);
    EXPECT_EQ(view.cursor_column, 0);
    EXPECT_EQ(get_view_left(), 0);
    EXPECT_EQ(current_text_state.tag_slots[3], 0);

    file_switch(1, 0);
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
    // The same record, not just the same text: the lines stay in memory while another file is
    // current and are not read again.
    EXPECT_EQ(current_line, line);
    EXPECT_EQ(line_text(current_line), "Line 30");
    EXPECT_EQ(view.cursor_row, 12);
    EXPECT_EQ(view.cursor_column, 57);
    EXPECT_EQ(view.last_motion_key, 'M');
    EXPECT_EQ(get_view_left(), 40);
    EXPECT_EQ(current_text_state.tag_slots[3], 17);
    EXPECT_EQ(current_text_state.line_count, 40);
    EXPECT_EQ(current_line_number(), 29);
    EXPECT_EQ(has_name, 1);
    EXPECT_EQ(line_text(view.top_line), "line 20");  // line 30 stays on row 12
}

TEST_F(three_files, next_file_keeps_each_files_cursor) {
    // a.txt: row 4, column 3; b.txt: column 2; then back round to a.txt.
    run("<down><down><right><right><right><esc>n<right><right><esc>n<esc>n");
    EXPECT_EQ(current_file_index, 0);
    EXPECT_EQ(view.cursor_row, 4);
    EXPECT_EQ(view.cursor_column, 3);
    EXPECT_EQ(line_text(current_line), "line 3");
    EXPECT_EQ(h.cursor_column(), 3);
    EXPECT_EQ(h.cursor_row(), 4);
    EXPECT_EQ(h.row_text(4), "line 3");

    // The same round with one more switch ends in b.txt, which must have kept its own column 2.
    run("<down><down><right><right><right><esc>n<right><right><esc>n<esc>n<esc>n");
    EXPECT_EQ(current_file_index, 1);
    EXPECT_EQ(view.cursor_row, 2);
    EXPECT_EQ(view.cursor_column, 2);
    EXPECT_EQ(h.row_text(2), "beta");

    // Scrolling a.txt sideways leaves the view of b.txt at column 0; after the full round below,
    // a.txt is still scrolled and the mode column shows "<-".
    run("<a-right><esc>n");
    EXPECT_EQ(get_view_left(), 0);
    run("<a-right><esc>n<esc>n<esc>n");
    EXPECT_GT(get_view_left(), 0);
    EXPECT_EQ(h.text(status_line.mode_column, 0, 2), "<-");
}

TEST_F(three_files, next_file_cycles_through_the_files) {
    struct case_ {
        const char* keys;
        int index;
    };
    // The step after the last file leads to the first: four steps from index 0 among three files
    // end at index 1. Alt with n or with the keypad's plus does the same as ESC n.
    const case_ cases[] = {
        {"<esc>n", 1},  {"<esc>n<esc>n", 2},         {"<esc>n<esc>n<esc>n", 0},
        {"<a-kp+>", 1}, {"<a-n><a-n><a-n><a-n>", 1},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.keys);
        run(c.keys);
        EXPECT_EQ(current_file_index, c.index);
        EXPECT_STREQ(status_line.current_file_name, file_record_at(c.index)->name);
        EXPECT_EQ(h.row_text(2), c.index == 0 ? "line 1" : c.index == 1 ? "beta" : "gamma");
        // Five characters are enough, since each of the three names is exactly that long.
        EXPECT_EQ(h.row(0).substr(0, 5), std::string(status_line.current_file_name).substr(0, 5));
    }
}

TEST(open_files_commands, next_file_with_one_file_refuses) {
    trel_harness h;
    h.write_file("a.txt", "a\n");
    h.run({"a.txt"}, "<esc>n");
    EXPECT_EQ(current_file_index, 0);
    // One ring and a message, and the only file stays current.
    EXPECT_EQ(keyboard.bell_count, 1);
    EXPECT_TRUE(starts_with(message_area(h), "Only 1 file open"));
}

// ESC q leaves the file selector without a choice.
TEST_F(three_files, goto_file_without_a_choice_stays) {
    // b.txt is made current first, so that staying there differs from falling back to the first
    // file.
    run("<esc>n<esc>g<esc>q");
    EXPECT_EQ(current_file_index, 1);
    EXPECT_EQ(h.row_text(2), "beta");
}

TEST(open_files_commands, goto_file_with_no_file_open_says_so) {
    trel_harness h;
    h.run({});
    int32_t count = open_file_count;
    open_file_count = 0;  // as between closing a file and choosing the next
    goto_file_command();
    // Put back right after the call, as the list still holds the unnamed file and the count has to
    // agree with it.
    open_file_count = count;
    EXPECT_STREQ(status_line.message_text, "No open files                           ");
}

// ---- the file menu --------------------------------------------------------------

TEST_F(three_files, file_menu_plus_keeps_the_menu_open_until_enter) {
    // Three steps lead from index 0 over 1 and 2 back to 0. The menu stays on row 0 meanwhile and
    // shows the current file's name at column 58.
    run("<esc>e+++");
    EXPECT_EQ(current_file_index, 0);
    EXPECT_TRUE(starts_with(h.row(0), "File  New  Menu  + : "));
    EXPECT_EQ(h.text(58, 0, 5), "a.txt");
    // The menu text is 21 characters long, so the cursor waits just behind it.
    EXPECT_EQ(h.cursor_column(), 21);
    EXPECT_EQ(h.cursor_row(), 0);

    // "=" steps on like "+", so the two keys reach index 2, and ENTER then gives row 0 back to the
    // file's name.
    run("<esc>e+=<ret>");
    EXPECT_EQ(current_file_index, 2);
    EXPECT_FALSE(starts_with(h.row(0), "File  New"));
    EXPECT_TRUE(starts_with(h.row(0), "c.txt"));
}

TEST_F(three_files, file_menu_choices) {
    run("<esc>eN");
    EXPECT_EQ(open_file_count, 4);
    EXPECT_EQ(current_file_index, 3);
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
    EXPECT_TRUE(starts_with(h.row(0), "Unnamed File"));

    // Leaving the selector opens nothing. The count is 3 again because this run does not have the
    // file added by the one before.
    run("<esc>ef<esc>q");  // nothing chosen in the selector
    EXPECT_EQ(open_file_count, 3);
    EXPECT_EQ(current_file_index, 0);
    EXPECT_FALSE(starts_with(h.row(0), "File  New"));

    run("<esc>n<esc>eM<esc>q");
    EXPECT_EQ(current_file_index, 1);
    EXPECT_FALSE(starts_with(h.row(0), "File  New"));

    // A key that is no choice rings the bell and leaves the menu open for another try.
    run("<esc>ex");
    EXPECT_EQ(keyboard.bell_count, 1);
    EXPECT_TRUE(starts_with(h.row(0), "File  New  Menu  + : "));
}

TEST(open_files_commands, file_menu_refuses_a_257th_file) {
    trel_harness h;
    // The limit of 256 holds for files opened later too; the refusal leaves the first file
    // current.
    h.run(names("n", 256), "<esc>eN");
    EXPECT_EQ(open_file_count, 256);
    EXPECT_EQ(current_file_index, 0);
    EXPECT_TRUE(starts_with(message_area(h), "Cannot open any more files"));
}

TEST_F(three_files, goto_file_switches_to_the_chosen_file) {
    run("<esc>g<down><down><ret>");
    EXPECT_EQ(current_file_index, 2);
    EXPECT_EQ(h.row_text(2), "gamma");
    EXPECT_TRUE(starts_with(h.row(0), "c.txt"));
}

TEST_F(three_files, file_menu_file_opens_a_name_or_switches_to_it) {
    h.write_file("d.txt", "delta\n");
    run("<esc>efd.txt<ret>");
    // A name not in the list is read and added at the end, after indexes 0 to 2.
    EXPECT_EQ(open_file_count, 4);
    EXPECT_EQ(current_file_index, 3);
    EXPECT_EQ(h.row_text(2), "delta");

    // Found by file_find's exact comparison, the open file is switched to, so edits made in it
    // cannot end up beside a second copy.
    run("<esc>efc.txt<ret>");  // already open: no second copy
    EXPECT_EQ(open_file_count, 3);
    EXPECT_EQ(current_file_index, 2);
    EXPECT_EQ(h.row_text(2), "gamma");

    // The failed open brings the file that was current before it back, index 0, and makes no new
    // file.
    run("<esc>efC.TXT<ret>");  // names are compared exactly; there is no C.TXT
    EXPECT_EQ(open_file_count, 3);
    EXPECT_EQ(current_file_index, 0);
    EXPECT_TRUE(starts_with(message_area(h), "Could not open requested file"));

    run("<esc>ef<esc>q");
    EXPECT_TRUE(starts_with(message_area(h), "No File Selected to Open"));
}

// Memory running out while a file is read: that file is dropped whole with
// the message, the files already open are untouched, and the keys work on.
TEST(open_files_out_of_memory, a_file_too_big_to_hold_is_dropped_whole) {
    trel_harness h;
    h.write_file("a.txt", "alpha\n");
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\n";
    h.write_file("big.txt", big);
    // The failure is set from the hook and not before h.run, so that it cannot hit the start-up or
    // the reading of a.txt. step lives in the lambda, hence mutable, and lets only the first call
    // queue keys.
    h.set_key_hook([&, step = 0]() mutable -> bool {
        if (step++ > 0) return false;
        memory_fail_after = 1;  // the file record is made, the reading runs out
        memory_fail_count = 1;
        // The file menu's File, the warning's key, ENTER after the error, a key.
        headless_queue_keys(key_script("<esc>eFbig.txt<ret> <ret>X"));
        return true;
    });
    h.run({"a.txt"});
    // The hook refers to this test's variables and is no longer needed; the reset after it takes
    // back the forced failure before anything else asks for memory.
    h.set_key_hook({});
    memory_init_globals();
    ASSERT_FALSE(h.exited());
    // Count and name are both checked: neither the record already made nor the lines read so far
    // may leave a file behind.
    EXPECT_EQ(open_file_count, 1);
    EXPECT_EQ(file_find("big.txt"), -1);
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
    // Read from line_buffer, since the typed "X" is not yet committed to the line.
    std::string line(line_buffer.text, static_cast<size_t>(line_buffer.length));
    // Only the last six characters are compared, so a key that reached the text ahead of "X" makes
    // no difference.
    EXPECT_EQ(line.substr(line.size() - 6), "Xalpha") << "typing goes on in a.txt";
}
