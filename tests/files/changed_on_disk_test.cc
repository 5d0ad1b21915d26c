// An Update of a file that another program changed since Trel read or
// wrote it asks first; a file that is unchanged or gone is written at once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "files/open_files.h"
#include "files/quit.h"
#include "quit_fixture.h"
#include "storage/text_file.h"
#include "text/file_list.h"

namespace {

using namespace quit_fixture;

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// One step of a run: something done while the program waits for a key
// (another program at work, or a look at the screen), then more keys.
struct step {
    std::function<void()> action;
    std::string keys;
};

// Runs Trel on the arguments, taking the steps one by one whenever the
// program waits for a key with none queued, in the run's own directory.
void run_steps(trel_harness& h, const std::vector<std::string>& args,
               const std::vector<step>& steps) {
    size_t next = 0;
    h.set_key_hook([&]() -> bool {
        if (next >= steps.size()) return false;
        const step& s = steps[next++];
        if (s.action) s.action();
        headless_queue_keys(key_script(s.keys));
        return true;
    });
    h.run(args);
    h.set_key_hook({});
}

struct answer_case {
    const char* keys;  // after F11
    const char* on_disk;
    const char* message;
};

TEST(changed_on_disk, update_asks_and_writes_only_after_y) {
    const answer_case cases[] = {
        {"y", "new one\n", file_written_message},   {"Y", "new one\n", file_written_message},
        {"n", "theirs\n", not_written_message},     {"x", "theirs\n", not_written_message},
        {"<ret>", "theirs\n", not_written_message},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.keys);
        trel_harness h;
        h.write_file("a.txt", "one\n");
        std::string asked;
        run_steps(h, {"a.txt"},
                  {{nullptr, "new "},
                   {[&] { h.write_file("a.txt", "theirs\n"); }, "<F11>"},
                   {[&] { asked = screen_text(0, 0, 34); }, c.keys}});
        EXPECT_EQ(asked, changed_on_disk_question);
        EXPECT_EQ(h.read_file("a.txt"), c.on_disk);
        EXPECT_TRUE(starts_with(message_area(), c.message)) << message_area();
        const int column = status_line.message_column;
        EXPECT_EQ(screen_text(0, 0, column), "a.txt" + std::string(column - 5, ' '))
            << "the answered question is gone";
        EXPECT_EQ(current_file_modified(), std::string(c.on_disk) == "theirs\n" ? 1 : 0);
    }
}

TEST(changed_on_disk, a_new_time_alone_or_a_new_inode_is_a_change) {
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "touched");
        trel_harness h;
        h.write_file("a.txt", "one\n");
        std::string name = h.work_dir() + "/a.txt", other = h.work_dir() + "/b.txt";
        auto change = [&] {
            struct stat st;
            ASSERT_EQ(::stat(name.c_str(), &st), 0);
            struct timespec times[2] = {st.st_atim, st.st_mtim};
            if (replaced) {
                // The same text, size and time under a fresh inode.
                h.write_file("b.txt", "one\n");
                ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
                ASSERT_EQ(std::rename(other.c_str(), name.c_str()), 0);
            } else {
                times[1].tv_sec -= 3600;
                ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
            }
        };
        run_steps(h, {"a.txt"}, {{nullptr, "new "}, {change, "<F11>n"}});
        EXPECT_EQ(h.read_file("a.txt"), "one\n");
        EXPECT_TRUE(starts_with(message_area(), not_written_message)) << message_area();
    }
}

TEST(changed_on_disk, a_file_deleted_meanwhile_is_written_without_a_question) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    run_steps(
        h, {"a.txt"},
        {{nullptr, "new "}, {[&] { std::remove((h.work_dir() + "/a.txt").c_str()); }, "<F11>x"}});
    EXPECT_EQ(h.read_file("a.txt"), "new one\n");
    EXPECT_EQ(std::string(line_buffer.text, 9), "new xone ") << "x was typed";
}

TEST(changed_on_disk, trels_own_writes_ask_nothing) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.run({"a.txt"}, "a<F11>b<F11>c<esc>qU");
    EXPECT_EQ(h.read_file("a.txt"), "abcone\n");
    EXPECT_TRUE(starts_with(message_area(), file_written_message)) << message_area();
    // A copy written under another name leaves the file's own state alone.
    h.run({"a.txt"}, "<esc>qWcopy.txt<ret>d<F11>");
    EXPECT_EQ(h.read_file("copy.txt"), "abcone\n");
    EXPECT_EQ(h.read_file("a.txt"), "dabcone\n");
}

TEST(changed_on_disk, quit_save_declined_keeps_the_file_open) {
    trel_harness h;
    h.write_file("a.txt", "one\n");
    h.write_file("b.txt", "bee\n");
    run_steps(h, {"a.txt", "b.txt"},
              {{nullptr, "new "}, {[&] { h.write_file("a.txt", "theirs\n"); }, "<esc>qSn"}});
    EXPECT_EQ(h.read_file("a.txt"), "theirs\n");
    EXPECT_EQ(h.read_file("b.txt"), "bee\n");
    EXPECT_EQ(open_file_count, 2);
    EXPECT_STREQ(status_line.current_file_name, "a.txt");
    EXPECT_TRUE(starts_with(message_area(), not_written_message)) << message_area();
}

}  // namespace
