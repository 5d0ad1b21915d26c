// The safe write: a failing write, sync, close or rename leaves the target
// as it was and no temporary file behind; symbolic links are written
// through; permission bits are kept; the temporary name never takes over a
// file that is already there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "storage/storage_fixture.h"

namespace {

using names = std::vector<std::string>;

// How many calls of the hooked kind succeed before one fails with ENOSPC.
int calls_before_failure = 0;
// Lets calls_before_failure calls through and then fails: with 1, the first call passes and the
// second fails. The counter keeps falling below zero, so later calls fail too until a test sets it
// again. The count is shared by all the failing hooks.
bool should_fail() {
    if (calls_before_failure-- > 0) return false;
    errno = ENOSPC;
    return true;
}
// A failing call passes nothing on, so no byte of that block reaches the file.
ssize_t failing_write(int fd, const void* b, size_t n) {
    return should_fail() ? -1 : ::write(fd, b, n);
}
// A write that takes only part of what it is given each time.
ssize_t short_write(int fd, const void* b, size_t n) { return ::write(fd, b, n > 7 ? 7 : n); }
int failing_fsync(int fd) { return should_fail() ? -1 : ::fsync(fd); }
// Closes before it reports failure, so the simulated error does not leak a descriptor.
int failing_close(int fd) {
    int result = ::close(fd);  // the descriptor is gone either way
    return should_fail() ? -1 : result;
}
// A failing call leaves both names as they were, so removing the temporary file is up to the
// writer.
int failing_rename(const char* from, const char* to) {
    return should_fail() ? -1 : std::rename(from, to);
}

// The three results start at -1, so a test can tell whether a write stored anything in them.
struct safe_write_test : storage_test {
    int32_t characters = -1, line_count = -1, checksum = -1;

    // Writes the strings as lines in the scratch directory and returns the status, 0 for success
    // and 3 for failure in these tests. Format 'u' ends each line in a single LF. The line list
    // lives only for the call.
    int write_lines(const std::string& name, const std::vector<std::string>& text) {
        owned_lines l(text);
        return write_text_file(path(name).c_str(), nullptr, 'u', l.first(), nullptr, &characters,
                               &line_count, &checksum, blanks_kept_on_write);
    }
    mode_t mode_of(const std::string& name) const {
        struct stat st;
        EXPECT_EQ(::stat(path(name).c_str(), &st), 0);
        // Drops the file type bits and keeps the permission, set-id and sticky bits.
        return st.st_mode & 07777;
    }
};

// A table of file calls with one of them replaced by a failing hook, and how many calls that hook
// lets pass first.
struct failure_case {
    const char* name;
    file_io_calls calls;
    int succeed_first;
};

TEST_F(safe_write_test, any_failure_keeps_the_target_and_removes_the_temporary) {
    // The text below comes to 20000 lines of 61 bytes, 1,220,000 in all. Counts of 0, 1 and 3 make
    // the first, second and fourth write fail.
    const std::vector<failure_case> cases = {
        {"first_write", {failing_write, ::fsync, ::close, std::rename}, 0},
        {"later_write", {failing_write, ::fsync, ::close, std::rename}, 1},
        {"write_while_the_next_buffer_fills", {failing_write, ::fsync, ::close, std::rename}, 3},
        {"fsync", {::write, failing_fsync, ::close, std::rename}, 0},
        {"close", {::write, ::fsync, failing_close, std::rename}, 0},
        {"rename", {::write, ::fsync, ::close, failing_rename}, 0},
    };
    // Large enough for several writes of the stream's buffer.
    std::vector<std::string> text(20000, std::string(60, 'n'));
    for (const failure_case& c : cases) {
        write("t.txt", "old text\n");
        file_io = c.calls;
        calls_before_failure = c.succeed_first;
        EXPECT_EQ(write_lines("t.txt", text), 3) << c.name;
        // The system's calls go back in before the checks, so the failing hook serves the one save
        // only.
        file_io = system_file_io;
        EXPECT_EQ(contents("t.txt"), "old text\n") << c.name;
        EXPECT_EQ(entries(), names{"t.txt"}) << c.name;
        // The field is never reset between the cases, so it stays -1 only if no case stored a
        // count.
        EXPECT_EQ(characters, -1) << c.name << ": a failed write sets no baseline";
    }
}

TEST_F(safe_write_test, short_writes_are_completed) {
    // At most 7 bytes go out per call, so the 35 bytes of this text need at least five calls; a
    // writer that ignored the returned count would lose the rest.
    file_io.write = short_write;
    ASSERT_EQ(write_lines("t.txt", {"a somewhat longer line", "and another"}), 0);
    EXPECT_EQ(contents("t.txt"), "a somewhat longer line\nand another\n");
}

TEST_F(safe_write_test, failing_stream_write_reports_3_from_then_on) {
    int status = -1;
    write_stream* s = open_for_write(path("m.bin").c_str(), nullptr, &status);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(status, 0);
    // The hook goes in after the open, so the stream starts out healthy and fails later.
    file_io.write = failing_write;
    calls_before_failure = 0;
    // More than the stream buffers, so stream_write has to reach the failing call itself.
    std::string big(300 * 1024, 'm');
    EXPECT_EQ(stream_write(s, big.data(), big.size()), 3);
    // One byte could simply be buffered; the 3 shows that the stream remembers its failure.
    EXPECT_EQ(stream_write(s, "x", 1), 3);
    // Committing a failed stream also cleans up: the directory is empty without a call of
    // abandon_write.
    EXPECT_EQ(commit_write(s, path("m.bin").c_str()), 3);
    EXPECT_EQ(entries(), names{});
}

TEST_F(safe_write_test, abandoned_stream_leaves_nothing) {
    write("t.txt", "old\n");
    int status = -1;
    write_stream* s = open_for_write(path("t.txt").c_str(), nullptr, &status);
    ASSERT_NE(s, nullptr);
    // The new text goes to the temporary file only, so the target keeps its old text until a
    // commit.
    stream_write(s, "new\n", 4);
    abandon_write(s);
    EXPECT_EQ(contents("t.txt"), "old\n");
    EXPECT_EQ(entries(), names{"t.txt"});
}

TEST_F(safe_write_test, symbolic_link_is_written_through) {
    fs::create_directories(dir / "real");
    write("real/file.txt", "old\n");
    // The link's target is relative to the link's own directory, not to the working directory, and
    // must be resolved that way.
    fs::create_symlink("real/file.txt", dir / "link.txt");
    fs::create_symlink("link.txt", dir / "link2.txt");
    ASSERT_EQ(write_lines("link2.txt", {"new"}), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.txt"));
    EXPECT_EQ(contents("real/file.txt"), "new\n");
    EXPECT_EQ(entries(), (names{"link.txt", "link2.txt", "real"}));
    // entries() does not look into subdirectories, so the directory of the real file is looked at
    // separately.
    EXPECT_EQ(fs::directory_iterator(dir / "real")->path().filename(), "file.txt");
}

// The target does not exist yet: the save must create made.txt and keep the link, not put a plain
// file in its place.
TEST_F(safe_write_test, dangling_link_creates_the_file_it_names) {
    fs::create_symlink("made.txt", dir / "link.txt");
    ASSERT_EQ(write_lines("link.txt", {"made"}), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(contents("made.txt"), "made\n");
}

TEST_F(safe_write_test, link_loop_gives_3) {
    // Each link names the other, so following them never reaches a file and the writer has to give
    // up.
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    EXPECT_EQ(write_lines("a", {"x"}), 3);
    EXPECT_EQ(entries(), (names{"a", "b"}));
}

TEST_F(safe_write_test, permission_bits_are_kept) {
    for (mode_t mode : {0600, 0640, 0755, 0604}) {
        write("p.sh", "#!/bin/sh\n");
        ::chmod(path("p.sh").c_str(), mode);
        // The save replaces the file by a new one, so the bits survive only if they are carried
        // over.
        ASSERT_EQ(write_lines("p.sh", {"#!/bin/sh", "true"}), 0);
        EXPECT_EQ(mode_of("p.sh"), mode);
    }
}

TEST_F(safe_write_test, new_file_gets_0666_less_the_umask) {
    // 0666 without the bits of 027 leaves 0640. The umask belongs to the whole process, so it is
    // put back before the assertion, which could leave the test early.
    mode_t old = ::umask(027);
    int result = write_lines("n.txt", {"x"});
    ::umask(old);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(mode_of("n.txt"), 0640u);
}

TEST_F(safe_write_test, taken_temporary_name_is_left_alone) {
    write("notes.txt", "old\n");
    // The first choice of temporary name puts a tilde in place of the last character, which is
    // this file's name, so the writer must pick another.
    write("notes.tx~", "someone's backup\n");
    ASSERT_EQ(write_lines("notes.txt", {"new"}), 0);
    EXPECT_EQ(contents("notes.txt"), "new\n");
    EXPECT_EQ(contents("notes.tx~"), "someone's backup\n");
    EXPECT_EQ(entries(), (names{"notes.txt", "notes.tx~"}));
}

// Replacing the last character by a tilde gives the target's own name here, so the temporary file
// needs a different one. The name "~" is the shortest such case.
TEST_F(safe_write_test, name_ending_in_tilde_is_written) {
    write("draft~", "old\n");
    ASSERT_EQ(write_lines("draft~", {"new"}), 0);
    EXPECT_EQ(contents("draft~"), "new\n");
    EXPECT_EQ(entries(), names{"draft~"});
    ASSERT_EQ(write_lines("~", {"tilde"}), 0);
    EXPECT_EQ(contents("~"), "tilde\n");
    EXPECT_EQ(entries(), (names{"draft~", "~"}));
}

TEST_F(safe_write_test, longest_name_still_finds_a_temporary) {
    // 255 bytes is the usual limit of a file name on Linux, so the temporary name cannot be made
    // by adding characters, and the tilde form is taken by the next file.
    std::string name(255, 'a');
    write(name, "old\n");
    write(std::string(254, 'a') + "~", "taken\n");
    ASSERT_EQ(write_lines(name, {"new"}), 0);
    EXPECT_EQ(contents(name), "new\n");
    EXPECT_EQ(entries().size(), 2u);
}

TEST_F(safe_write_test, directory_or_missing_directory_gives_3) {
    fs::create_directories(dir / "sub");
    EXPECT_EQ(write_lines("sub", {"x"}), 3);
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_EQ(write_lines("nowhere/x.txt", {"x"}), 3);
    // path("") still names the scratch directory; the open below is the one that gets a truly
    // empty name.
    EXPECT_EQ(write_lines("", {"x"}), 3);
    int status = -1;
    EXPECT_EQ(open_for_write("", nullptr, &status), nullptr);
    EXPECT_EQ(status, 3);
}

// Tells a file rewritten in place, whose inode stays, from one replaced by a rename, whose inode
// changes.
ino_t inode_of(const fs::path& p) {
    struct stat st;
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_ino;
}

TEST_F(safe_write_test, every_name_of_a_hard_linked_file_sees_the_new_text) {
    // A rename would give a.txt a new file and leave b.txt with the old text, so this save writes
    // in place. The old text is longer, so the file must be cut to the new length as well.
    write("a.txt", "old text that is longer\n");
    fs::create_hard_link(dir / "a.txt", dir / "b.txt");
    ino_t inode = inode_of(dir / "a.txt");
    ASSERT_EQ(write_lines("a.txt", {"new"}), 0);
    EXPECT_EQ(contents("a.txt"), "new\n");
    EXPECT_EQ(contents("b.txt"), "new\n");
    EXPECT_EQ(inode_of(dir / "a.txt"), inode);
    EXPECT_EQ(fs::hard_link_count(dir / "a.txt"), 2u);
    EXPECT_EQ(entries(), (names{"a.txt", "b.txt"}));
    // A file with one name is replaced as before.
    write("c.txt", "old\n");
    ino_t single = inode_of(dir / "c.txt");
    ASSERT_EQ(write_lines("c.txt", {"new"}), 0);
    // The new file is written while the old one still exists, so the two inodes must differ.
    EXPECT_NE(inode_of(dir / "c.txt"), single);
}

// Listing the directory opens a descriptor that is counted too; it is in both counts, so comparing
// them still works.
int open_descriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// A big file that a save replaces is let go of behind the save: the new
// text is in place at once, and no descriptor of the old file stays open.
TEST_F(safe_write_test, a_big_replaced_file_is_let_go_of) {
    // 80000 lines of 64 bytes make 5,120,000 bytes, above the 4 MiB checked below.
    std::vector<std::string> old_text(80000, std::string(63, 'o'));
    ASSERT_EQ(write_lines("big.txt", old_text), 0);
    ASSERT_GE(fs::file_size(dir / "big.txt"), 4u * 1024 * 1024);
    int descriptors = open_descriptors();
    ino_t before = inode_of(dir / "big.txt");
    ASSERT_EQ(write_lines("big.txt", {"new"}), 0);
    EXPECT_EQ(contents("big.txt"), "new\n");
    EXPECT_NE(inode_of(dir / "big.txt"), before);
    EXPECT_EQ(entries(), names{"big.txt"});
    // The old file may be released a little after the save returns, so this waits up to 200 times
    // 5 ms, one second, and stops as soon as the count is back.
    for (int tries = 0; tries < 200 && open_descriptors() > descriptors; ++tries) ::usleep(5000);
    EXPECT_EQ(open_descriptors(), descriptors);
}

TEST_F(safe_write_test, a_failed_copy_over_a_hard_link_leaves_the_whole_text_beside_it) {
    // The temporary file takes three writes of its buffer, the note that it
    // is whole one, the copy three blocks: the copy fails at its first
    // write, or after one block.
    std::vector<std::string> text(10000, std::string(59, 'n'));
    std::string whole;
    for (const std::string& l : text) whole += l + "\n";
    struct failure {
        int writes_before;
        bool target_touched;
    };
    // Three writes for the temporary file and one for the note make 4, so the fifth write, the
    // first of the copy, fails. With 5, one block has already gone over the old text.
    for (failure f : {failure{4, false}, failure{5, true}}) {
        write("a.txt", "old\n");
        // The link is made anew in each round, and creating it fails if the name exists.
        fs::remove(dir / "b.txt");
        fs::create_hard_link(dir / "a.txt", dir / "b.txt");
        file_io.write = failing_write;
        calls_before_failure = f.writes_before;
        EXPECT_EQ(write_lines("a.txt", text), 3);
        file_io = system_file_io;
        if (!f.target_touched) {
            EXPECT_EQ(contents("b.txt"), "old\n");
            EXPECT_EQ(entries(), (names{"a.txt", "b.txt"}));
        } else {
            // The target is partly overwritten by now, so the temporary file holds the only whole
            // text and must be kept.
            EXPECT_EQ(entries(), (names{"a.txt", "a.tx~", "b.txt"}));
            EXPECT_EQ(contents("a.tx~"), whole);
            fs::remove(dir / "a.tx~");
        }
    }
}

// Without the root's override, a read-only directory or a read-only
// target cannot be written, and the target stays.
TEST_F(safe_write_test, read_only_directory_or_target_gives_3) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    write("ro.txt", "old\n");
    ::chmod(path("ro.txt").c_str(), 0444);
    // The directory is still writable, so a rename over the read-only file would succeed; the
    // refusal has to come from the writer itself.
    EXPECT_EQ(write_lines("ro.txt", {"new"}), 3);
    EXPECT_EQ(contents("ro.txt"), "old\n");
    EXPECT_EQ(entries(), names{"ro.txt"});
    ::chmod(dir.c_str(), 0555);
    // Now no temporary file can be created in the directory.
    EXPECT_EQ(write_lines("other.txt", {"new"}), 3);
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(entries(), names{"ro.txt"});
}

}  // namespace
