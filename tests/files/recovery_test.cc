// Recovery files: when the terminal is lost or the program is told to end,
// every modified file's text (the line buffer's included) goes to a free
// name beside it, the files themselves untouched; opening a file later
// tells of its recovery file.  The real signals reach the real binary in
// tests/e2e/quit_test.sh; here the recovery routine is driven directly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "files/open_files.h"
#include "files/recovery.h"
#include "platform/platform.h"
#include "quit_fixture.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"

namespace {

using namespace quit_fixture;
using names = std::vector<std::string>;

// Three files: a.txt edited on a line the cursor has left, b.txt edited in
// the line buffer only, c.txt untouched; b.txt is current.
struct recovery_of_three_files : ::testing::Test {
    trel_harness h;
    void SetUp() override {
        h.write_file("a.txt", "alpha\nsecond\n");
        h.write_file("b.txt", "beta\n");
        h.write_file("c.txt", "gamma\n");
    }
    void run() { h.run({"a.txt", "b.txt", "c.txt"}, "A<down><home>X<esc>nB"); }
    std::string work(const std::string& name) const { return h.work_dir() + "/" + name; }
    void expect_originals_untouched() const {
        EXPECT_EQ(h.read_file("a.txt"), "alpha\nsecond\n");
        EXPECT_EQ(h.read_file("b.txt"), "beta\n");
        EXPECT_EQ(h.read_file("c.txt"), "gamma\n");
    }
};

TEST_F(recovery_of_three_files, each_signal_saves_the_modified_files_and_ends_with_its_status) {
    struct case_ {
        const char* what;
        int signal_number;
        int status;
    };
    for (case_ c : {case_{"lost terminal", 0, 129}, case_{"SIGHUP", SIGHUP, 129},
                    case_{"SIGTERM", SIGTERM, 143}}) {
        SCOPED_TRACE(c.what);
        for (const char* n : {"a.txt.save", "b.txt.save"}) ::unlink(work(n).c_str());
        run();
        ASSERT_FALSE(h.exited());
        ASSERT_EQ(platform_lost_terminal, &recovery_lost_terminal);
        outcome o;
        try {
            recovery_lost_terminal(c.signal_number);
        } catch (const headless_exit& e) {
            o = {true, e.status};
        }
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(h.read_file("a.txt.save"), "Aalpha\nXsecond\n");
        EXPECT_EQ(h.read_file("b.txt.save"), "Bbeta\n");
        expect_originals_untouched();
        EXPECT_EQ(entries(h.work_dir()),
                  (names{"a.txt", "a.txt.save", "b.txt", "b.txt.save", "c.txt"}));
        EXPECT_EQ(file_list.count, 0) << "ended through quit_program";
    }
}

TEST_F(recovery_of_three_files, files_keep_their_names_and_baselines) {
    run();
    std::string written;
    EXPECT_EQ(recovery_save_all(&written), 0);
    EXPECT_EQ(written, work("a.txt.save") + "\n" + work("b.txt.save") + "\n");
    EXPECT_STREQ(status_line.current_file_name, "b.txt");
    EXPECT_EQ(current_file_modified(), 1);
    int32_t count = 0;
    EXPECT_EQ(count_modified_files(&count), 1);
    EXPECT_EQ(count, 2);
}

TEST_F(recovery_of_three_files, an_existing_recovery_file_is_never_overwritten) {
    h.write_file("a.txt.save", "older recovery\n");
    ::symlink("nowhere", work("b.txt.save").c_str());  // a dangling link is taken too
    h.write_file("b.txt.save.1", "older too\n");
    run();
    EXPECT_EQ(recovery_save_all(), 0);
    EXPECT_EQ(h.read_file("a.txt.save"), "older recovery\n");
    EXPECT_EQ(h.read_file("a.txt.save.1"), "Aalpha\nXsecond\n");
    EXPECT_EQ(h.read_file("b.txt.save.1"), "older too\n");
    EXPECT_EQ(h.read_file("b.txt.save.2"), "Bbeta\n");
    expect_originals_untouched();
}

// The file selector changes the directory while it browses; recovery files
// still go beside the files, which are named from the start directory.
TEST_F(recovery_of_three_files, names_are_taken_from_the_start_directory) {
    run();
    ASSERT_EQ(::chdir(h.home_dir().c_str()), 0);
    EXPECT_EQ(recovery_save_all(), 0);
    EXPECT_TRUE(h.file_exists("a.txt.save"));
    EXPECT_TRUE(h.file_exists("b.txt.save"));
    EXPECT_EQ(entries(h.home_dir()), names{});
}

// The terminal lost while a question is up, here Write's overwrite
// question: the file is still saved under its own name.
TEST(recovery, in_the_middle_of_a_command) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "bee\n");
    h.run({"a.txt"}, "X<esc>qWb.txt<ret>");
    ASSERT_EQ(screen_row_trimmed(0), "File already exists: Overwrite ?");
    EXPECT_EQ(recovery_save_all(), 0);
    EXPECT_EQ(h.read_file("a.txt.save"), "Xone\n");
    EXPECT_FALSE(h.file_exists("b.txt.save"));
    EXPECT_EQ(h.read_file("b.txt"), "bee\n");
}

// The recovery file is written like a save: the lines not changed keep
// their TABs, and a long line stays one line.
TEST(recovery, untouched_lines_are_written_as_read) {
    trel_harness h;
    std::string long_line(500, 'w');
    h.write_file("Makefile", "all:\n\techo \"a\tb\"\n" + long_line + "\n");
    h.run({"Makefile"}, "<end>X");
    EXPECT_EQ(recovery_save_all(), 0);
    EXPECT_EQ(h.read_file("Makefile.save"), "all:X\n\techo \"a\tb\"\n" + long_line + "\n");
}

TEST(recovery, unnamed_files_go_to_trel_save_in_the_start_directory) {
    trel_harness h;
    h.write_file("trel.save", "taken\n");
    h.run({}, "first<esc>eNsecond<ret>line");
    ASSERT_EQ(open_file_count, 2);
    EXPECT_EQ(recovery_save_all(), 0);
    EXPECT_EQ(h.read_file("trel.save"), "taken\n");
    EXPECT_EQ(h.read_file("trel.save.1"), "first\n");
    EXPECT_EQ(h.read_file("trel.save.2"), "second\nline\n");
}

TEST(recovery, a_new_file_never_written_is_saved_beside_its_name) {
    trel_harness h;
    h.run({"notes.txt"}, "typed text");
    EXPECT_EQ(recovery_save_all(), 0);
    EXPECT_EQ(h.read_file("notes.txt.save"), "typed text\n");
    EXPECT_FALSE(h.file_exists("notes.txt"));
}

TEST(recovery, nothing_modified_writes_nothing) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.run({"a.txt"}, "X<bs>");
    std::string written;
    EXPECT_EQ(recovery_save_all(&written), 0);
    EXPECT_EQ(written, "");
    EXPECT_EQ(entries(h.work_dir()), names{"a.txt"});
}

// When nothing can be written beside the file, HOME takes the text.
TEST(recovery, an_unwritable_directory_sends_the_text_to_home) {
    trel_harness h;
    fault_directory dir(h, "locked");
    if (!prepare_unwritable(dir, h, {{"locked/a.txt", "one\n"}}))
        GTEST_SKIP() << "cannot make a directory unwritable here";
    h.run({"locked/a.txt"}, "X");
    std::string written;
    EXPECT_EQ(recovery_save_all(&written), 0);
    EXPECT_EQ(written, h.home_dir() + "/trel.save\n");
    EXPECT_EQ(contents(h.home_dir() + "/trel.save"), "Xone\n");
    EXPECT_EQ(entries(dir.path()), names{"a.txt"});
    EXPECT_EQ(contents(dir.path() + "/a.txt"), "one\n");
}

TEST(recovery, free_names_count_up_and_stop_where_nothing_can_be_looked_at) {
    trel_harness h;
    std::string base = h.work_dir() + "/f";
    std::string name;
    ASSERT_TRUE(recovery_free_name(base, &name));
    EXPECT_EQ(name, base + ".save");
    h.write_file("f.save", "");
    h.write_file("f.save.1", "");
    ASSERT_TRUE(recovery_free_name(base, &name));
    EXPECT_EQ(name, base + ".save.2");
    EXPECT_FALSE(recovery_free_name(h.work_dir() + "/" + std::string(300, 'n'), &name));
    EXPECT_FALSE(recovery_free_name(h.work_dir() + "/f.save/inside", &name));
}

// ---- the notice on a later opening ------------------------------------------------

TEST(recovery_notice, opening_a_file_with_a_recovery_file_beside_it_tells) {
    struct case_ {
        const char* what;
        std::vector<std::string> recovery_files;
        const char* message;
    };
    const case_ cases[] = {
        {"none", {}, "4 Chars 1 Lines [Linux]"},
        {"one", {"a.txt.save"}, "Recovery file: a.txt.save"},
        {"the newest of a run", {"a.txt.save", "a.txt.save.1"}, "Recovery file: a.txt.save.1"},
        {"a gap ends the run", {"a.txt.save", "a.txt.save.2"}, "Recovery file: a.txt.save"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("a.txt", "one\n");
        for (const std::string& f : c.recovery_files) h.write_file(f, "saved\n");
        h.run({"a.txt"});
        EXPECT_EQ(message_area(), c.message);
    }
}

TEST(recovery_notice, a_new_file_with_a_recovery_file_tells_too) {
    trel_harness h;
    h.write_file("notes.txt.save", "saved\n");
    h.run({"notes.txt"});
    EXPECT_EQ(message_area(), "Recovery file: notes.txt.save");
    EXPECT_STREQ(status_line.current_file_name, "notes.txt");
}

TEST(recovery_notice, a_long_name_is_shortened_from_the_left) {
    trel_harness h;
    std::string name = "a-file-with-a-rather-long-name.txt";
    h.write_file(name, "one\n");
    h.write_file(name + ".save", "saved\n");
    h.run({name});
    std::string recovery = name + ".save";
    EXPECT_EQ(message_area(), "Recovery file: ..." + recovery.substr(recovery.size() - 22));
}

TEST(recovery_notice, opened_from_the_file_menu) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "two\n");
    h.write_file("b.txt.save", "saved\n");
    h.run({"a.txt"}, "<esc>eFb.txt<ret>");
    EXPECT_STREQ(status_line.current_file_name, "b.txt");
    EXPECT_EQ(message_area(), "Recovery file: b.txt.save");
}

}  // namespace
