// The Update command, the quit menu with each of its choices, the question
// before a modified file is dropped, the exit statuses, and saving when the
// disk refuses: an unwritable directory or file, a full file system, a
// symbolic link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "files/open_files.h"
#include "files/quit.h"
#include "input/keyboard.h"
#include "quit_fixture.h"
#include "screen/terminal.h"
#include "storage/file_io.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"

namespace {

using namespace quit_fixture;
using names = std::vector<std::string>;

// compare clamps the range to the end of s, so a text shorter than the prefix is simply unequal
// and nothing is thrown. An empty prefix matches any text.
bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// What the user sees of the quit menu: the menu text, then the current file's
// name ending one column before the right edge.
std::string menu_row(const std::string& name) {
    // The padding brings the row to 79 characters: blanks = 79 - name - menu text. The subtraction
    // is unsigned, so the name and the menu text together must not pass 79 characters. A larger
    // sum wraps to a huge count and the string constructor throws.
    std::string row = quit_menu_text;
    row += std::string(80 - 1 - name.size() - row.size(), ' ') + name;
    return row;
}

// ---- Update ------------------------------------------------------------------

TEST(update_file, F11_and_the_menus_U_write_the_file_and_make_it_unmodified) {
    // Each key sequence gets a harness of its own, so each starts from the same two lines on disk.
    // Typing "new " at the start of the text turns the first line into "new one", which shows that
    // the edited text was written and not the text as loaded.
    for (const char* keys : {"<F11>", "<esc>U", "<esc>qU", "<F12>U"}) {
        SCOPED_TRACE(keys);
        trel_harness h;
        h.write_file("a.txt", "one\ntwo\n");
        h.run({"a.txt"}, std::string("new ") + keys);
        ASSERT_FALSE(h.exited());
        EXPECT_EQ(h.read_file("a.txt"), "new one\ntwo\n");
        EXPECT_TRUE(starts_with(h.text(status_line.message_column, 0, message_width),
                                "File has been written"));
        EXPECT_EQ(current_file_modified(), 0);
        EXPECT_EQ(h.row_text(0).find("Abs/All"), std::string::npos) << "menu gone";
        EXPECT_EQ(open_file_count, 1);
        // The exact list of names also proves that saving left no extra file beside a.txt.
        EXPECT_EQ(entries(h.work_dir()), names{"a.txt"});
    }
}

TEST(update_file, an_unnamed_file_asks_for_a_name_once) {
    // One harness serves three runs. Each run starts the editor again, but the working directory
    // stays, so a file written by one run is there for the next.
    trel_harness h;
    h.run({}, "abc<F11>");
    ASSERT_FALSE(h.exited());
    EXPECT_NE(h.row_text(0).find(" - Select/Type Filename to Write"), std::string::npos)
        << h.row_text(0);

    h.run({}, "abc<F11>named.txt<ret>");
    EXPECT_EQ(h.read_file("named.txt"), "abc\n");
    EXPECT_TRUE(starts_with(h.row_text(0), "named.txt "));
    EXPECT_STREQ(status_line.current_file_name, "named.txt");
    EXPECT_STREQ(current_file_record->name, "named.txt");
    EXPECT_NE(has_name, 0);
    EXPECT_EQ(current_file_modified(), 0);

    // The second Update writes at once: no selector, the keys after F11 are
    // text.  (named.txt is there from the run before: the first asks.)
    h.run({}, "abc<F11>named.txt<ret>y<end>d<F11>");
    // The first F11 writes "abc" after the y to the overwrite question, then End and d make it
    // "abcd". The file can hold the d only if the second F11 wrote without waiting for a name, as
    // the script has no more keys to give one.
    EXPECT_EQ(h.read_file("named.txt"), "abcd\n");
    EXPECT_EQ(h.row_text(2), "abcd");
}

TEST(update_file, an_unnamed_file_given_no_name_stays_as_it_was) {
    trel_harness h;
    h.run({}, "abc<F11><esc>q");
    ASSERT_FALSE(h.exited());
    EXPECT_TRUE(starts_with(h.text(status_line.message_column, 0, message_width),
                            "No File Selected to Write"));
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
    EXPECT_EQ(has_name, 0);
    EXPECT_EQ(current_file_modified(), 1);
    // No file may appear, not even an empty one, when the selector is left without a name.
    EXPECT_EQ(entries(h.work_dir()), names{});
}

// The chosen name goes from the record too, so switching away and back does
// not bring a name back under which nothing was written.
TEST(update_file, a_failed_write_of_an_unnamed_file_keeps_no_name) {
    trel_harness h;
    h.write_file("b.txt", "bee\n");
    // b.txt is opened first so that two files are open and the later switch has somewhere to go.
    // The write then fails because the directory in the typed name does not exist.
    h.run({"b.txt"},
          "<esc>eN"
          "abc<F11>no-such-dir/x.txt<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_TRUE(
        starts_with(h.text(status_line.message_column, 0, message_width), "Failed to write file"));
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
    EXPECT_STREQ(current_file_record->name, "Unnamed File");
    EXPECT_EQ(has_name, 0);
    EXPECT_EQ(current_file_modified(), 1);

    // With two files open, the first switch goes to b.txt and the second comes back. Coming back
    // takes the name from the file's record, so a name left there by the failed write would show
    // up now.
    resume("<esc>n<esc>n");
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
    EXPECT_EQ(current_line_text(), "abc");
    EXPECT_EQ(has_name, 0);
}

TEST(update_file, a_name_longer_than_a_record_holds_is_refused) {
    trel_harness h;
    // The empty directory checked at the end matters as much as the name: it shows that the 300
    // characters were not cut to a shorter name and written under that.
    std::string name(300, 'n');
    h.run({}, "abc<F11>" + name + "<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(status_line.current_file_name, std::string("Unnamed File"));
    EXPECT_EQ(has_name, 0);
    EXPECT_EQ(entries(h.work_dir()), names{});
}

// ---- saving when the disk refuses -----------------------------------------------

int fail_errno = 0;
// Takes the place of ::write in file_io. The error comes from fail_errno, so one function serves
// both the full disk and the missing permission. Set fail_errno before the save is started.
ssize_t failing_write(int, const void*, size_t) {
    errno = fail_errno;
    return -1;
}
// Used together with the real ::write, so the data has already been written when the error comes.
// The save must count as failed all the same, and whatever it had written must not stay behind.
int failing_fsync(int) {
    errno = EIO;
    return -1;
}

// After each refusal: the message, the file on disk as it was, no temporary
// file anywhere, and the text still in the editor, modified.
void expect_refused(const std::string& message, const std::vector<std::string>& dirs,
                    const std::vector<names>& dir_entries, const std::string& path,
                    const std::string& old_text, const std::string& line) {
    EXPECT_EQ(message_area(), message) << screen_dump();
    // contents gives an empty string for a file that is missing, so old_text must not be empty if
    // this check is to notice a lost file.
    EXPECT_EQ(contents(path), old_text);
    // dirs and dir_entries are matched by index and need the same length. entries returns sorted
    // names, so the expected lists must be sorted too. Comparing whole lists is what reveals a
    // leftover temporary file.
    for (size_t i = 0; i < dirs.size(); ++i) EXPECT_EQ(entries(dirs[i]), dir_entries[i]) << dirs[i];
    EXPECT_EQ(current_file_modified(), 1);
    EXPECT_EQ(current_line_text(), line);
    EXPECT_EQ(open_file_count, 1);
}

// TearDown puts the real calls back even when an ASSERT has left the test body early, so replaced
// calls cannot reach the next test. The harness is a member, so a fault_directory declared in a
// test body is destroyed before it, the order that class asks for.
struct refused_save : ::testing::Test {
    trel_harness h;
    void TearDown() override { file_io = system_file_io; }
};

// Each case replaces one call of the set and leaves the others real, so the failure comes at a
// known step. Three cases with three key sequences make nine saves.
TEST_F(refused_save, injected_failures_of_the_write_and_the_sync) {
    struct case_ {
        const char* what;
        file_io_calls calls;
        int error;
    };
    const case_ cases[] = {
        {"full disk", {failing_write, ::fsync, ::close, std::rename}, ENOSPC},
        {"file without write permission", {failing_write, ::fsync, ::close, std::rename}, EACCES},
        {"device lost at the sync", {::write, failing_fsync, ::close, std::rename}, EIO},
    };
    for (const case_& c : cases) {
        for (const char* keys : {"<F11>", "<esc>qU", "<esc>qS"}) {
            SCOPED_TRACE(std::string(c.what) + " with " + keys);
            h.write_file("a.txt", "old text\n");
            // This run only loads the file and types; it stops while waiting for a key of the main
            // loop. resume can go on only from there, which is why the save keys are not part of
            // this script.
            h.run({"a.txt"}, "new ");
            ASSERT_FALSE(h.exited());
            // The calls are replaced only now, after the file has been loaded, so that the save
            // alone meets them.
            file_io = c.calls;
            fail_errno = c.error;
            outcome o = resume(keys);
            // The real calls come back before the checks and before the next round loads its file.
            // resume catches the exit and the end of the keys, so neither of them can skip this
            // line.
            file_io = system_file_io;
            // A Save that succeeds closes the file, and closing the only file ends the program.
            // Still running therefore means that the file was kept.
            EXPECT_FALSE(o.exited) << "Save keeps a file it could not write";
            expect_refused("Failed to write file", {h.work_dir()}, {{"a.txt"}},
                           h.work_dir() + "/a.txt", "old text\n", "new old text");
        }
    }
}

// A read-only file system: an ordinary user's file in a folder it may not
// write is saved in place instead (the end-to-end save tests, as nobody).
TEST_F(refused_save, a_read_only_file_system) {
    fault_directory dir(h, "locked");
    // The user is tested first, so for anyone but root prepare_unwritable is not even called. For
    // root a false result means that the tmpfs could not be mounted or made read-only.
    if (::geteuid() != 0 || !prepare_unwritable(dir, h, {{"locked/a.txt", "old text\n"}}))
        GTEST_SKIP() << "cannot make a directory unwritable here";
    // The refused save leaves the file on disk as it was, so the second round starts from the same
    // text and can expect the same result.
    for (const char* keys : {"<F11>", "<esc>qS"}) {
        SCOPED_TRACE(keys);
        h.run({"locked/a.txt"}, std::string("new ") + keys);
        ASSERT_FALSE(h.exited());
        expect_refused(write_failed_unchanged_message, {dir.path()}, {{"a.txt"}},
                       dir.path() + "/a.txt", "old text\n", "new old text");
    }
}

TEST_F(refused_save, a_file_without_write_permission) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any file; the injected case covers it";
    h.write_file("a.txt", "old text\n");
    ::chmod((h.work_dir() + "/a.txt").c_str(), 0444);
    // The directory is writable here and only the file's own mode forbids writing. Renaming a new
    // file over it would need no more than the directory's permission, so this shows that the mode
    // of the file itself is respected.
    h.run({"a.txt"}, "new <F11>");
    expect_refused(write_failed_unchanged_message, {h.work_dir()}, {{"a.txt"}},
                   h.work_dir() + "/a.txt", "old text\n", "new old text");
}

TEST_F(refused_save, a_full_file_system) {
    fault_directory dir(h, "full");
    // The order of the next steps counts. The mount comes first because it hides whatever the
    // directory held before, then a.txt is written while there is room, and only then is the rest
    // filled up. The small size keeps the filling short.
    if (::geteuid() != 0 || !dir.mount_tmpfs("64k")) GTEST_SKIP() << "cannot mount a tmpfs here";
    h.write_file("full/a.txt", "old text\n");
    ASSERT_TRUE(dir.fill());
    h.run({"full/a.txt"}, "new <F11>");
    ASSERT_FALSE(h.exited());
    // "filler" is the file that fill leaves behind to hold the space; it belongs in the list. Any
    // third name would be a leftover of the save.
    expect_refused(write_failed_unchanged_message, {dir.path()}, {{"a.txt", "filler"}},
                   dir.path() + "/a.txt", "old text\n", "new old text");
}

// A link is written through: the file it points to is replaced and the link
// stays a link.  When that file cannot be replaced, or the link leads
// nowhere, nothing changes on either side.
TEST_F(refused_save, through_a_symbolic_link) {
    h.write_file("real.txt", "old text\n");
    ::symlink("real.txt", (h.work_dir() + "/link.txt").c_str());
    h.run({"link.txt"}, "new <F11>");
    EXPECT_EQ(message_area(), "File has been written");
    EXPECT_EQ(h.read_file("real.txt"), "new old text\n");
    struct stat st;
    // lstat looks at the link itself. stat would follow it and report a regular file, and the
    // check below could not tell a kept link from a replaced one.
    ASSERT_EQ(::lstat((h.work_dir() + "/link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(entries(h.work_dir()), (names{"link.txt", "real.txt"}));

    // Two links pointing at each other.
    ::symlink("loop-b", (h.work_dir() + "/loop-a").c_str());
    ::symlink("loop-a", (h.work_dir() + "/loop-b").c_str());
    // Following loop-a leads to loop-b and back again, so there is no file at the end to replace.
    // The listing below shows both names still there and no file added beside them.
    h.run({"loop-a"}, "new <F11>");
    EXPECT_EQ(message_area(), "Failed to write file");
    EXPECT_EQ(current_file_modified(), 1);
    EXPECT_EQ(entries(h.work_dir()), (names{"link.txt", "loop-a", "loop-b", "real.txt"}));
}

TEST_F(refused_save, through_a_symbolic_link_into_a_read_only_file_system) {
    fault_directory dir(h, "locked");
    if (::geteuid() != 0 || !prepare_unwritable(dir, h, {{"locked/real.txt", "old text\n"}}))
        GTEST_SKIP() << "cannot make a directory unwritable here";
    ::symlink("locked/real.txt", (h.work_dir() + "/link.txt").c_str());
    h.run({"link.txt"}, "new <F11>");
    // Both directories are checked because a temporary file could be left next to the link or next
    // to its target. The working directory can be written here, so only the target's side refuses.
    expect_refused(write_failed_unchanged_message, {dir.path(), h.work_dir()},
                   {{"real.txt"}, {"link.txt", "locked"}}, dir.path() + "/real.txt", "old text\n",
                   "new old text");
}

TEST_F(refused_save, write_under_another_name_into_an_unwritable_directory) {
    fault_directory dir(h, "locked");
    // The name has no "locked/" in front, so a.txt goes to the working directory and the locked
    // one stays empty. With no file in it that could be written in place, the refusal can be
    // tested as an ordinary user as well as root.
    if (!prepare_unwritable(dir, h, {{"a.txt", "old text\n"}}))
        GTEST_SKIP() << "cannot make a directory unwritable here";
    h.run({"a.txt"}, "new <esc>qWlocked/b.txt<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(message_area(), "File not written");
    EXPECT_EQ(entries(dir.path()), names{});
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
    EXPECT_EQ(current_file_modified(), 1);
}

// ---- the quit menu ----------------------------------------------------------------

TEST(quit_menu, shows_the_menu_and_the_name_and_enter_leaves_it) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.run({"a.txt"}, "<esc>q");
    EXPECT_EQ(h.row_text(0), menu_row("a.txt"));
    // sizeof counts the terminating zero, hence the - 1: the cursor stands in the column right
    // after the menu text. This works only while quit_menu_text is an array and not a pointer.
    EXPECT_EQ(h.cursor_column(), static_cast<int>(sizeof quit_menu_text - 1));
    EXPECT_EQ(h.cursor_row(), 0);

    h.run({"a.txt"}, "<esc>q<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_TRUE(starts_with(h.row_text(0), "a.txt "));
    EXPECT_EQ(open_file_count, 1);
    EXPECT_EQ(keyboard.bell_count, 0);
    EXPECT_EQ(h.read_file("a.txt"), "one\n");
}

TEST(quit_menu, a_long_name_is_shortened_from_the_left) {
    trel_harness h;
    std::string name = "a-name-much-longer-than-the-field.txt";
    h.write_file(name, "one\n");
    h.run({name}, "<esc>q");
    // The name has 37 characters. substr starts at 37 - 19 = 18 and gives "-than-the-field.txt",
    // so the field shows "...-than-the-field.txt", 22 characters with the dots.
    std::string shown = "..." + name.substr(name.size() - 19);
    EXPECT_EQ(h.row_text(0), menu_row(shown));
}

TEST(quit_menu, a_key_outside_the_menu_rings_and_keeps_it) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.run({"a.txt"}, "<esc>qzx");
    ASSERT_FALSE(h.exited());
    // One ring for z and one for x. The row compared next must be exactly the menu, so neither key
    // has left it or written over it.
    EXPECT_EQ(keyboard.bell_count, 2);
    EXPECT_EQ(h.row_text(0), menu_row("a.txt"));
    h.run({"a.txt"}, "<esc>qzx<ret>");
    EXPECT_TRUE(starts_with(h.row_text(0), "a.txt "));
    EXPECT_EQ(open_file_count, 1);
}

TEST(quit_menu, no_file_open_is_told) {
    trel_harness h;
    h.run({});
    // The files are freed behind the editor's back and quit_menu is called directly, outside the
    // main loop. The script is used up by then, so the call has to return without reading a key.
    free_all_files();
    quit_menu();
    // 13 is the length of "No files open". Taking a fixed number of characters compares the start
    // of the message whether or not a terminator follows it.
    EXPECT_EQ(std::string(status_line.message_text, 13), "No files open");
}

TEST(quit_menu, discard_of_a_file_that_is_not_modified_asks_nothing) {
    for (const char* key : {"D", "d", "Q", "q"}) {
        SCOPED_TRACE(key);
        trel_harness h;
        h.write_file("a.txt", "one\n");
        h.write_file("b.txt", "two\n");
        h.run({"a.txt", "b.txt"}, std::string("<esc>q") + key);
        ASSERT_FALSE(h.exited());
        // With two files open, closing one leaves a single candidate, so b.txt becomes current
        // without a list to choose from. With three files the list appears, as a later test shows.
        EXPECT_EQ(open_file_count, 1);
        EXPECT_STREQ(status_line.current_file_name, "b.txt");
        EXPECT_EQ(current_line_text(), "two");
        EXPECT_TRUE(starts_with(h.row_text(0), "b.txt "));
    }
}

TEST(quit_menu, discard_of_a_modified_file_asks_first) {
    struct case_ {
        const char* answer;
        bool dropped;
        int bells;
    };
    // Both cases of y and n are accepted. Any other key tried here, x or Enter, rings once and
    // then counts as a no: the question is over and the file is retained.
    for (case_ c : {case_{"y", true, 0}, case_{"Y", true, 0}, case_{"n", false, 0},
                    case_{"N", false, 0}, case_{"x", false, 1}, case_{"<ret>", false, 1}}) {
        SCOPED_TRACE(c.answer);
        trel_harness h;
        h.write_file("a.txt", "one\n");
        h.write_file("b.txt", "two\n");
        h.run({"a.txt", "b.txt"}, "X<esc>qD");
        EXPECT_EQ(h.row(0).substr(0, sizeof discard_question - 1), discard_question);
        EXPECT_EQ(h.cursor_column(), static_cast<int>(sizeof discard_question - 1));

        h.run({"a.txt", "b.txt"}, std::string("X<esc>qD") + c.answer);
        ASSERT_FALSE(h.exited());
        EXPECT_EQ(keyboard.bell_count, c.bells);
        // Checked for every answer: dropping the file does not write the X, and neither does
        // keeping it.
        EXPECT_EQ(h.read_file("a.txt"), "one\n");
        if (c.dropped) {
            EXPECT_EQ(open_file_count, 1);
            EXPECT_STREQ(status_line.current_file_name, "b.txt");
        } else {
            EXPECT_EQ(open_file_count, 2);
            EXPECT_STREQ(status_line.current_file_name, "a.txt");
            // The edit is still there. For the Enter case this also shows that the key was used up
            // by the question and did not split the line.
            EXPECT_EQ(current_line_text(), "Xone");
            EXPECT_TRUE(starts_with(h.text(status_line.message_column, 0, message_width),
                                    "File has been retained"));
        }
    }
}

TEST(quit_menu, discarding_the_only_file_ends_the_program) {
    struct case_ {
        const char* script;
        bool exits;
    };
    // An unmodified file goes without a question, a modified one needs the y. After n the file is
    // still open, so the program goes on.
    for (case_ c : {case_{"<esc>qD", true}, case_{"X<esc>qDy", true}, case_{"X<esc>qDn", false}}) {
        SCOPED_TRACE(c.script);
        trel_harness h;
        h.write_file("a.txt", "one\n");
        h.run({"a.txt"}, c.script);
        EXPECT_EQ(h.exited(), c.exits);
        if (c.exits) {
            EXPECT_EQ(h.exit_status(), 0);
        }
        EXPECT_EQ(h.read_file("a.txt"), "one\n");
    }
}

TEST(quit_menu, with_more_files_left_the_next_is_chosen_from_the_list) {
    trel_harness h;
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) h.write_file(n, std::string(n) + "\n");
    // The switch makes b.txt current, and b.txt is then discarded unmodified, without a question.
    // a.txt and c.txt remain, two candidates, so the list is shown and the run ends waiting in it.
    h.run({"a.txt", "b.txt", "c.txt"}, "<esc>n<esc>qD");
    ASSERT_FALSE(h.exited());
    EXPECT_NE(h.row_text(0).find(" - Select Another File to Switch To"), std::string::npos)
        << h.row_text(0);

    // Quitting the list makes the first open file current.
    h.run({"a.txt", "b.txt", "c.txt"}, "<esc>n<esc>qD<esc>q");
    EXPECT_EQ(open_file_count, 2);
    EXPECT_EQ(current_file_index, 0);
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
    EXPECT_TRUE(starts_with(h.row_text(0), "a.txt "));

    // b.txt is no longer in the list, so one step down from a.txt lands on c.txt.
    h.run({"a.txt", "b.txt", "c.txt"}, "<esc>n<esc>qD<down><ret>");
    EXPECT_STREQ(status_line.current_file_name, "c.txt");
    EXPECT_EQ(current_line_text(), "c.txt");
    EXPECT_EQ(file_find("b.txt"), -1);
}

TEST(quit_menu, save_writes_and_closes) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "two\n");
    h.run({"a.txt", "b.txt"}, "X<esc>qS");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(h.read_file("a.txt"), "Xone\n");
    EXPECT_EQ(open_file_count, 1);
    EXPECT_STREQ(status_line.current_file_name, "b.txt");

    // This run loads what the first one saved, "Xone", so the Y in front gives "YXone". a.txt is
    // the only file now, and closing it after the save ends the program.
    h.run({"a.txt"}, "Y<esc>qS");
    EXPECT_TRUE(h.exited());
    EXPECT_EQ(h.exit_status(), 0);
    EXPECT_EQ(h.read_file("a.txt"), "YXone\n");
}

TEST(quit_menu, save_of_an_unnamed_file_given_no_name_keeps_it_open) {
    trel_harness h;
    // The S asks for a name because the file has none, and the last two keys leave that selector.
    // Closing the file at this point would lose text that was not written anywhere.
    h.run({}, "abc<esc>qS<esc>q");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 1);
    EXPECT_EQ(current_line_text(), "abc");
    EXPECT_EQ(current_file_modified(), 1);
    EXPECT_TRUE(starts_with(h.text(status_line.message_column, 0, message_width),
                            "No File Selected to Write"));
}

TEST(quit_menu, abandon_all_asks_with_the_count_of_modified_files) {
    trel_harness h;
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) h.write_file(n, "text\n");
    // X changes a.txt, the switch leads to b.txt where Y is typed, and the next switch leads to
    // c.txt, which stays unchanged. Two of three files are modified, and the question is asked
    // from an unmodified one, so the count must cover all open files.
    const std::string script = "X<esc>nY<esc>n<esc>qA";
    h.run({"a.txt", "b.txt", "c.txt"}, script);
    EXPECT_EQ(h.row_text(0), "2 file(s) with unsaved changes. Are you sure?");
    EXPECT_EQ(h.cursor_column(), static_cast<int>(2 + sizeof unsaved_question - 1));

    h.run({"a.txt", "b.txt", "c.txt"}, script + "n");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 3);
    EXPECT_TRUE(starts_with(h.row_text(0), "c.txt "));

    for (const char* yes : {"y", "Y"}) {
        h.run({"a.txt", "b.txt", "c.txt"}, script + yes);
        EXPECT_TRUE(h.exited());
        EXPECT_EQ(h.exit_status(), 0);
        // The same files serve both rounds, which works because abandoning writes nothing: each
        // file still holds "text" when the next round loads it.
        for (const char* n : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ(h.read_file(n), "text\n") << n;
        EXPECT_EQ(entries(h.work_dir()), (names{"a.txt", "b.txt", "c.txt"}));
        EXPECT_EQ(file_list.count, 0);
        EXPECT_EQ(open_file_count, 0);
        EXPECT_EQ(current_file_index, -1);
    }
}

TEST(quit_menu, abandon_all_without_changes_ends_at_once) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    // An edit typed back to the same text is no change.
    h.run({"a.txt"}, "X<bs><esc>qA");
    EXPECT_TRUE(h.exited());
    EXPECT_EQ(h.exit_status(), 0);
}

// Every way of changing the text is seen by the quit menu's question,
// the changes made in the record itself (not through the line buffer) too.
TEST(quit_menu, abandon_all_asks_after_every_kind_of_change) {
    const struct {
        const char* what;
        const char* keys;
    } cases[] = {
        {"rubout of the last character", "<end><bs>"},
        {"DelChar of the last character", "<end><left><del>"},
        {"DelChar at the start", "<del>"},
        {"overwriting one character", "<ins>x"},
        {"DeleteEol at column 0", "<F10>"},
        {"DeleteEol inside the line", "<right><F10>"},
        {"DelLeft", "<right><right><esc>d"},
        {"DelLine", "<F9>"},
        {"a line split", "<right><ret>"},
        {"the line-end format", "<esc>oFD<ret><ret>"},
        {"an undo after the save", "X<F11><esc>u"},
    };
    // Most cases make one change to a freshly loaded file. The undo case differs: F11 writes "Xone
    // two" and leaves the file unmodified, then the undo takes the X out again, so the text no
    // longer matches what was written and must count as changed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("a.txt", "one two\nthree\n");
        h.run({"a.txt"}, std::string(c.keys) + "<esc>qA");
        // If a change went unnoticed, abandon all would end the program at once without asking,
        // and the case would stop here.
        ASSERT_FALSE(h.exited());
        EXPECT_EQ(h.row_text(0), "1 file(s) with unsaved changes. Are you sure?");
    }
}

TEST(quit_menu, write_under_an_existing_name_asks_before_replacing_it) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "bee\n");
    h.run({"a.txt"}, "X<esc>qWb.txt<ret>");
    EXPECT_EQ(h.row_text(0), "File already exists: Overwrite ?");

    h.run({"a.txt"}, "X<esc>qWb.txt<ret>n");
    EXPECT_EQ(h.read_file("b.txt"), "bee\n");
    EXPECT_TRUE(
        starts_with(h.text(status_line.message_column, 0, message_width), "File not written"));
    EXPECT_EQ(current_file_modified(), 1);
    EXPECT_EQ(entries(h.work_dir()), (names{"a.txt", "b.txt"}));

    // b.txt still holds "bee" because the n of the run before left it alone, so the question comes
    // again and this time is answered with y.
    h.run({"a.txt"}, "X<esc>qWb.txt<ret>y");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(h.read_file("b.txt"), "Xone\n");
    EXPECT_EQ(h.read_file("a.txt"), "one\n");
    EXPECT_TRUE(starts_with(h.row_text(0), "a.txt "));
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
    EXPECT_STREQ(current_file_record->name, "a.txt");
    // Writing under another name counts as saving: the file is unmodified now although a.txt on
    // disk still holds "one". Its name does not change to b.txt either.
    EXPECT_EQ(current_file_modified(), 0);
    EXPECT_EQ(entries(h.work_dir()), (names{"a.txt", "b.txt"}));
}

TEST(quit_menu, write_of_an_unnamed_file_leaves_it_unnamed) {
    trel_harness h;
    h.run({}, "abc<esc>qWcopy.txt<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(h.read_file("copy.txt"), "abc\n");
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
    EXPECT_EQ(has_name, 0);
    EXPECT_EQ(current_file_modified(), 0);

    // The run before ended with an unmodified file, but this one starts again with a new unnamed
    // file. Leaving the selector must give the message and no name.
    h.run({}, "abc<esc>qW<esc>q");
    EXPECT_TRUE(starts_with(h.text(status_line.message_column, 0, message_width),
                            "No File Selected to Write"));
    EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
}

TEST(quit_menu, replace_asks_first_then_opens_or_switches) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "two\n");
    h.write_file("c.txt", "three\n");
    // The X makes a.txt modified, so Replace asks before anything is closed. After n both files
    // are still open and the edit is intact.
    h.run({"a.txt", "b.txt"}, "X<esc>qRn");
    EXPECT_EQ(open_file_count, 2);
    EXPECT_EQ(current_line_text(), "Xone");

    // A name already open switches to it.
    h.run({"a.txt", "b.txt"}, "X<esc>qRy");
    EXPECT_NE(h.row_text(0).find(" - Select/Type Filename To Edit "), std::string::npos);
    // a.txt is dropped, and b.txt is already open and only becomes current, so the count falls
    // from 2 to 1. Opening it a second time would leave 2.
    h.run({"a.txt", "b.txt"}, "X<esc>qRyb.txt<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 1);
    EXPECT_STREQ(status_line.current_file_name, "b.txt");
    EXPECT_EQ(h.read_file("a.txt"), "one\n");

    // Another name is opened in its place.
    h.run({"a.txt", "b.txt"}, "<esc>qRc.txt<ret>");
    EXPECT_EQ(open_file_count, 2);
    EXPECT_STREQ(status_line.current_file_name, "c.txt");
    EXPECT_EQ(current_line_text(), "three");
    EXPECT_EQ(file_find("a.txt"), -1);
}

TEST(quit_menu, replace_asks_again_for_a_file_that_cannot_be_opened) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "two\n");
    // The directory "missing" does not exist, so the file cannot be opened. This rings once and
    // puts the selector back with a changed prompt.
    h.run({"a.txt", "b.txt"}, "<esc>qRmissing/x.txt<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(keyboard.bell_count, 1);
    EXPECT_NE(h.row_text(0).find(" - Could not open. Again? (ESC-q to Quit)"), std::string::npos)
        << h.row_text(0);

    // Quitting the question leaves the one file that is left.
    h.run({"a.txt", "b.txt"}, "<esc>qRmissing/x.txt<ret><esc>q");
    // Only b.txt is left: the replaced file is closed before its successor has been opened, and
    // quitting the selector does not bring it back.
    EXPECT_EQ(open_file_count, 1);
    EXPECT_STREQ(status_line.current_file_name, "b.txt");

    // With nothing left, quitting it ends the program.
    h.run({"a.txt"}, "<esc>qR<esc>q");
    EXPECT_TRUE(h.exited());
    EXPECT_EQ(h.exit_status(), 0);
}

TEST(quit_menu, replace_by_a_file_that_is_not_text_asks_again) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "two\n");
    h.write_file("bin.dat", std::string("\x01\x02", 2));
    // The first Enter ends the name. A file that is not text needs a second one before the
    // question returns, unlike the missing file of the test above.
    h.run({"a.txt", "b.txt"}, "<esc>qRbin.dat<ret><ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_NE(h.row_text(0).find(" - Could not open. Again? (ESC-q to Quit)"), std::string::npos)
        << h.row_text(0);
    EXPECT_EQ(open_file_count, 1);

    h.run({"a.txt", "b.txt"}, "<esc>qRbin.dat<ret><ret><esc>q");
    ASSERT_FALSE(h.exited());
    EXPECT_STREQ(status_line.current_file_name, "b.txt");
    EXPECT_EQ(current_line_text(), "two");
}

// Undo replays against whatever file is current: a closed file's records
// must not be replayed onto the next one.
TEST(quit_menu, closing_a_file_drops_its_undo_records) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "two\n");
    // Three characters are typed into a.txt, the file is dropped with y, and the undo is given
    // when b.txt is already current. There must be nothing to undo, so b.txt keeps its text and
    // stays unmodified.
    h.run({"a.txt", "b.txt"}, "XYZ<esc>qDy<esc>u");
    ASSERT_FALSE(h.exited());
    EXPECT_STREQ(status_line.current_file_name, "b.txt");
    EXPECT_EQ(current_line_text(), "two");
    EXPECT_EQ(current_file_modified(), 0);
}

// ---- exit statuses ---------------------------------------------------------------

TEST(quit_program, exit_statuses) {
    // All the files are made for every case, and args picks the ones the editor starts with. The
    // same binary file ends differently by its route: status 8 when it was the only file on the
    // command line, 0 when it was chosen through Replace and the user then quit.
    struct case_ {
        const char* what;
        std::vector<std::string> args;
        const char* script;
        int status;
    };
    const case_ cases[] = {
        {"abandon all", {"a.txt"}, "<esc>qA", 0},
        {"last file closed", {"a.txt"}, "<esc>qQ", 0},
        {"replaced by a file that is not text, asked again, nothing chosen",
         {"a.txt"},
         "<esc>qRbin.dat<ret><ret><esc>q",
         0},
        {"the only file is not text", {"bin.dat"}, "<ret>", 8},
        {"a directory browsed, nothing chosen", {"sub"}, "<esc>q", 0},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("a.txt", "one\n");
        h.write_file("bin.dat", std::string("\x01\x02\x7f", 3));
        // This file is there to make "sub" a directory, which the last case passes as its
        // argument.
        h.write_file("sub/inner.txt", "inner\n");
        h.run(c.args, c.script);
        EXPECT_TRUE(h.exited());
        EXPECT_EQ(h.exit_status(), c.status);
    }
}

TEST(quit_program, out_of_memory_ends_with_status_2) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.run({"a.txt"}, "X");
    // Set after the run, so that loading the file and typing the X still get their memory. The
    // failure then meets the keys given to resume, beginning with the line split.
    memory_fail_after = 0;
    memory_fail_count = -1;
    outcome o = resume("<ret>kkkk");
    // Reset before the checks, so that later work, in this test and the next ones, can allocate
    // again. resume catches the exit, so this line is reached.
    memory_fail_after = -1;
    memory_fail_count = 0;
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(h.read_file("a.txt"), "one\n") << "files are never written on the way out";
    EXPECT_EQ(file_list.count, 0);
}

TEST(quit_program, frees_every_file_and_buffer_and_clears_the_lower_rows) {
    trel_harness h;
    h.write_file("a.txt", "one\ntwo\n");
    std::string lines;
    // Thirty lines are more than the screen shows, so its lowest rows hold text that the exit has
    // to clear.
    for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\n";
    h.write_file("b.txt", lines);
    h.run({"a.txt", "b.txt"}, "<esc>n<esc>l");  // DelLine fills the single-line buffer
    ASSERT_EQ(single_line_buffer.lines.count, 1);
    ASSERT_EQ(screen_row_trimmed(24), "line 23");
    // The keys above fill only the single-line buffer. One record is put into each of the other
    // two by hand, so that their zero counts below prove that they were freed and not just empty
    // from the start.
    for (text_state* buffer : {&line_block_buffer, &column_buffer})
        list_append(&buffer->lines, line_record_new(8));
    // resume is used because the buffers were filled after the run had stopped. DelLine changed
    // b.txt, so abandon all asks and needs the y.
    outcome o = resume("<esc>qAy");
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(file_list.count, 0);
    EXPECT_EQ(open_file_count, 0);
    EXPECT_EQ(current_text_state.lines.count, 0);
    EXPECT_EQ(current_file_record, nullptr);
    EXPECT_EQ(single_line_buffer.lines.count, 0);
    EXPECT_EQ(line_block_buffer.lines.count, 0);
    EXPECT_EQ(column_buffer.lines.count, 0);
    EXPECT_EQ(screen_row_trimmed(23), "");
    EXPECT_EQ(screen_row_trimmed(24), "");
}

// "-b" starts in the Replace of the quit menu: the selector comes at once.
TEST(quit_menu, dash_b_opens_the_selector_at_once) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    // No keys are given: the selector is up before the first key is read.
    h.run({"-b"});
    EXPECT_NE(h.row_text(0).find(" - Select/Type Filename To Edit "), std::string::npos)
        << h.row_text(0);

    h.run({"-b"}, "a.txt<ret>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 1);
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
    EXPECT_EQ(current_line_text(), "one");

    // No file is open behind the selector, so quitting it ends the program with status 0, as it
    // does when Replace has closed the only file.
    h.run({"-b"}, "<esc>q");
    EXPECT_TRUE(h.exited());
    EXPECT_EQ(h.exit_status(), 0);
}

}  // namespace
