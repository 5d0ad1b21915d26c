// How a save puts the new text in place: by rename only when that loses
// nothing of the file (its extended attributes and ACLs, its inode for a
// caller that holds it open, its other names), otherwise in place from a
// synced safety copy; and what each failure or kill of the in-place path
// leaves on disk: the file as it was, or the whole new text in the copy.
// The ordinary-user cases (a read-only folder, another owner's file) run as
// nobody in tests/e2e/save_strategy_test.sh.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/quit.h"
#include "quit_fixture.h"
#include "storage/recovery_folder.h"
#include "text_file_fixture.h"

namespace {

using names = std::vector<std::string>;

// An access ACL that gives nobody (65534) read and write, as
// "setfacl -m u:nobody:rw" stores it.
std::string acl_for_nobody() {
    struct entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    const entry entries[] = {
        {0x01, 6, 0xFFFFFFFF}, {0x02, 6, 65534},      {0x04, 4, 0xFFFFFFFF},
        {0x10, 6, 0xFFFFFFFF}, {0x20, 4, 0xFFFFFFFF},
    };
    std::string blob(4, '\0');
    blob[0] = 2;  // version
    for (const entry& e : entries) blob.append(reinterpret_cast<const char*>(&e), sizeof e);
    return blob;
}

std::string attribute(const std::string& path, const char* name) {
    char value[256];
    ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "" : std::string(value, static_cast<size_t>(n));
}

ino_t inode_of(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct save_strategy : text_file_test {
    int32_t characters = -1, line_count = -1, checksum = -1;
    int write_lines(const std::string& name, const std::vector<std::string>& text) {
        owned_lines l(text);
        return write_text_file(path(name).c_str(), nullptr, 'u', l.first(), nullptr, &characters,
                               &line_count, &checksum, writing_tabs());
    }
    // A fresh directory holding a.txt ("old", mode 0640) and b.txt, its
    // second name: a file that is always written in place.
    void hard_linked_pair() {
        fs::remove_all(state);
        fs::remove_all(dir);
        fs::create_directories(dir);
        write("a.txt", "old\n");
        ::chmod(path("a.txt").c_str(), 0640);
        fs::create_hard_link(dir / "a.txt", dir / "b.txt");
    }
    // Every name in the recovery folder (none for the folder missing).
    names folder_entries() const {
        std::string folder = state + "/trel";
        if (!fs::exists(folder)) return {};
        names found;
        for (const auto& e : fs::directory_iterator(folder)) found.push_back(e.path().filename());
        return found;
    }
};

TEST_F(save_strategy, attributes_and_acls_are_kept) {
    write("y.txt", "old\n");
    std::string acl = acl_for_nobody();
    if (::setxattr(path("y.txt").c_str(), "user.test", "42", 2, 0) != 0 ||
        ::setxattr(path("y.txt").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) !=
            0)
        GTEST_SKIP() << "no extended attributes or ACLs here";
    ASSERT_EQ(write_lines("y.txt", {"new"}), 0);
    EXPECT_EQ(contents("y.txt"), "new\n");
    EXPECT_EQ(attribute(path("y.txt"), "user.test"), "42");
    EXPECT_EQ(attribute(path("y.txt"), "system.posix_acl_access"), acl);
    EXPECT_EQ(entries(), names{"y.txt"});
}

// A new file that the folder gives attributes of its own (a default ACL)
// does not pass them on to a file that had none.
TEST_F(save_strategy, attributes_the_folder_adds_are_not_given_to_the_file) {
    write("plain.txt", "old\n");
    std::string acl = acl_for_nobody();
    if (::setxattr(dir.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no default ACLs here";
    ASSERT_EQ(write_lines("plain.txt", {"new"}), 0);
    EXPECT_EQ(attribute(path("plain.txt"), "system.posix_acl_access"), "");
}

// A caller that handed the file over and holds it open (crontab -e) gets
// the new text in the same inode.
TEST_F(save_strategy, a_file_held_open_elsewhere_keeps_its_inode) {
    write("crontab", "old text that is longer\n");
    ino_t before = inode_of(path("crontab"));
    int held = ::open(path("crontab").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(write_lines("crontab", {"new"}), 0);
    ::close(held);
    EXPECT_EQ(inode_of(path("crontab")), before);
    EXPECT_EQ(contents("crontab"), "new\n");
    EXPECT_EQ(entries(), names{"crontab"});
    // Let go of, the next save replaces it as usual.
    ASSERT_EQ(write_lines("crontab", {"newer"}), 0);
    EXPECT_NE(inode_of(path("crontab")), before);
}

// A folder that takes no new file (here an immutable one, which stops root
// too): the file is written in place, its safety copy kept meanwhile in the
// recovery folder, readable by its owner alone, and removed afterwards.
// A folder made immutable (or, for an ordinary user, read-only) for the
// scope, given back however the test ends.
struct fixed_folder {
    std::string path;
    int fd;
    bool immutable = false;
    explicit fixed_folder(const std::string& p)
        : path(p), fd(::open(p.c_str(), O_RDONLY | O_DIRECTORY)) {
        int flags = FS_IMMUTABLE_FL;
        immutable = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (!immutable && ::geteuid() != 0) ::chmod(path.c_str(), 0555);
    }
    ~fixed_folder() {
        int flags = 0;
        if (immutable) ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        if (fd >= 0) ::close(fd);
        ::chmod(path.c_str(), 0755);
    }
    bool takes_no_file() const { return immutable || ::geteuid() != 0; }
};

TEST_F(save_strategy, a_folder_that_takes_no_new_file_gets_the_file_written_in_place) {
    fs::create_directories(dir / "fixed");
    write("fixed/f.txt", "old\n");
    ::chmod(path("fixed/f.txt").c_str(), 0666);
    ino_t before = inode_of(path("fixed/f.txt"));
    {
        fixed_folder fixed(path("fixed"));
        if (!fixed.takes_no_file()) GTEST_SKIP() << "no immutable folders here";
        ASSERT_LT(::creat(path("fixed/probe").c_str(), 0600), 0) << "the folder still takes files";
        ASSERT_EQ(write_lines("fixed/f.txt", {"new", "text"}), 0);
    }
    EXPECT_EQ(contents("fixed/f.txt"), "new\ntext\n");
    EXPECT_EQ(inode_of(path("fixed/f.txt")), before);
    EXPECT_EQ(folder_entries(), names{});
    struct stat st;
    ASSERT_EQ(::stat((state + "/trel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// ---- failures and kills on the in-place path ---------------------------------

// The calls of one kind fail with ENOSPC from the given one on.
int calls_left = 0;
bool kill_instead = false;  // the failing call kills the process instead
bool fail_now() {
    if (calls_left-- > 0) return false;
    if (kill_instead) ::raise(SIGKILL);
    errno = ENOSPC;
    return true;
}
ssize_t failing_write(int fd, const void* b, size_t n) {
    return fail_now() ? -1 : ::write(fd, b, n);
}
int failing_fsync(int fd) { return fail_now() ? -1 : ::fsync(fd); }
int failing_close(int fd) {
    int r = ::close(fd);
    return fail_now() ? -1 : r;
}
int failing_fallocate(int fd, int mode, off_t at, off_t n) {
    return fail_now() ? -1 : ::fallocate(fd, mode, at, n);
}
int failing_ftruncate(int fd, off_t n) { return fail_now() ? -1 : ::ftruncate(fd, n); }

struct injected {
    const char* call;
    file_io_calls calls;
    int most;  // calls of that kind in one save, at most
};
const injected every_step[] = {
    {"write", {failing_write, ::fsync, ::close, std::rename}, 8},
    {"fsync", {::write, failing_fsync, ::close, std::rename}, 4},
    {"close", {::write, ::fsync, failing_close, std::rename}, 4},
    {"fallocate", {::write, ::fsync, ::close, std::rename, failing_fallocate}, 1},
    {"ftruncate", {::write, ::fsync, ::close, std::rename, ::fallocate, failing_ftruncate}, 1},
};

// Big enough for several buffers of the stream and of the copy.
std::vector<std::string> long_text() {
    return std::vector<std::string>(12000, std::string(59, 'n'));
}
std::string bytes_of(const std::vector<std::string>& text) {
    std::string whole;
    for (const std::string& l : text) whole += l + "\n";
    return whole;
}

TEST_F(save_strategy, each_failure_in_place_leaves_the_file_or_the_whole_text) {
    std::vector<std::string> text = long_text();
    std::string whole = bytes_of(text);
    for (const injected& step : every_step) {
        for (int k = 0; k < step.most; ++k) {
            SCOPED_TRACE(std::string(step.call) + " number " + std::to_string(k + 1));
            hard_linked_pair();
            file_io = step.calls;
            calls_left = k;
            int result = write_lines("a.txt", text);
            file_io = system_file_io;
            if (result == 0) {
                EXPECT_EQ(contents("b.txt"), whole);
                EXPECT_EQ(entries(), (names{"a.txt", "b.txt"}));
                continue;
            }
            if (last_write_failure.kind == write_target_untouched) {
                EXPECT_EQ(contents("b.txt"), "old\n");
                EXPECT_EQ(entries(), (names{"a.txt", "b.txt"}));
                continue;
            }
            ASSERT_EQ(last_write_failure.kind, write_copy_kept);
            EXPECT_EQ(std::string(last_write_failure.copy), path("a.tx~"));
            EXPECT_EQ(contents("a.tx~"), whole);
            struct stat st;
            ASSERT_EQ(::stat(path("a.tx~").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0077 & ~0640, 0u) << "the copy is not more open than the file";
        }
    }
}

// SIGKILL at any call of the in-place path: afterwards the file is as it
// was, or the whole new text is in the copy beside it.
TEST_F(save_strategy, a_kill_in_place_leaves_the_file_or_the_whole_text) {
    std::vector<std::string> text = long_text();
    std::string whole = bytes_of(text);
    int cut_with_copy = 0;
    for (const injected& step : every_step) {
        for (int k = 0; k < step.most; ++k) {
            SCOPED_TRACE(std::string(step.call) + " number " + std::to_string(k + 1));
            hard_linked_pair();
            pid_t child = ::fork();
            if (child == 0) {
                file_io = step.calls;
                calls_left = k;
                kill_instead = true;
                write_lines("a.txt", text);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            std::string now = contents("b.txt");
            if (now == "old\n") continue;
            if (now != whole) {
                EXPECT_EQ(contents("a.tx~"), whole) << "a cut file without its whole copy";
                // The next open offers it as whole: the note says so.
                std::vector<recovery_found> notes = recovery_copies_of(path("a.txt"));
                ASSERT_EQ(notes.size(), 1u);
                EXPECT_EQ(notes[0].header.copy, path("a.tx~"));
                ++cut_with_copy;
            }
        }
    }
    EXPECT_GT(cut_with_copy, 0) << "no kill fell inside the copy over the file";
}

// A full file system: the room for the new text is asked for before a
// byte of the file is overwritten, so the file stays whole.
TEST_F(save_strategy, a_full_file_system_leaves_a_hard_linked_file_untouched) {
    fs::create_directories(dir / "small");
    std::string small = path("small");
    if (::geteuid() != 0 || ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    std::string old_text(400 * 1024, 'o');
    old_text += "\n";
    write("small/f.txt", old_text);
    fs::create_hard_link(dir / "small/f.txt", dir / "small/g.txt");
    std::vector<std::string> text(10000, std::string(59, 'p'));  // 600 KB
    int result = write_lines("small/f.txt", text);
    names left;
    for (const auto& e : fs::directory_iterator(small)) left.push_back(e.path().filename());
    std::string now = contents("small/g.txt");
    ::umount2(small.c_str(), MNT_DETACH);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(last_write_failure.kind, write_target_untouched);
    EXPECT_TRUE(now == old_text) << "the file was cut";
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (names{"f.txt", "g.txt"}));
}

// ---- through the commands ---------------------------------------------------

bool give_attributes(const std::string& file) {
    std::string acl = acl_for_nobody();
    return ::setxattr(file.c_str(), "user.test", "42", 2, 0) == 0 &&
           ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
}

// F11, the quit menu's Update and Save, and Write over another file all
// keep the attributes of the file they write.
TEST(save_through_commands, every_way_of_saving_keeps_attributes_and_acls) {
    struct way {
        const char* keys;
        const char* written;  // the file that gets the text
    };
    for (way w : {way{"<F11>", "y.txt"}, way{"<esc>qU", "y.txt"}, way{"<esc>qS", "y.txt"},
                  way{"<esc>qWother.txt<ret>y", "other.txt"}}) {
        SCOPED_TRACE(w.keys);
        trel_harness h;
        h.write_file("y.txt", "old\n");
        h.write_file("other.txt", "other\n");
        std::string target = h.work_dir() + "/" + w.written;
        if (!give_attributes(target)) GTEST_SKIP() << "no extended attributes or ACLs here";
        h.run({"y.txt"}, std::string("new ") + w.keys);
        EXPECT_EQ(h.read_file(w.written), "new old\n");
        EXPECT_EQ(attribute(target, "user.test"), "42");
        EXPECT_EQ(attribute(target, "system.posix_acl_access"), acl_for_nobody());
    }
}

// A hard-linked file on a full file system, grown by a paste: the message
// says the file is unchanged, and it is.
TEST(save_through_commands, a_full_file_system_says_the_file_is_unchanged) {
    trel_harness h;
    quit_fixture::fault_directory small(h, "small");
    if (::geteuid() != 0 || !small.mount_tmpfs("1m")) GTEST_SKIP() << "cannot mount a tmpfs here";
    std::string old_text;
    for (int i = 0; i < 6400; ++i) old_text += std::string(63, 'o') + "\n";  // 400 KB
    h.write_file("small/f.txt", old_text);
    ::link((small.path() + "/f.txt").c_str(), (small.path() + "/g.txt").c_str());
    std::string pasted;
    for (int i = 0; i < 3200; ++i) pasted += std::string(63, 'p') + "\r";  // 200 KB
    h.run({"small/f.txt"}, "<paste>" + pasted + "</paste><F11>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(quit_fixture::message_area(), write_failed_unchanged_message);
    EXPECT_TRUE(h.read_file("small/g.txt") == old_text);
    EXPECT_EQ(quit_fixture::entries(small.path()), (names{"f.txt", "g.txt"}));
}

}  // namespace
