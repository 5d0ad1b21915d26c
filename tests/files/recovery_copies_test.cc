// Recovery copies while editing: an idle keyboard (or 30 seconds of typing)
// has the text a save would write copied to the recovery folder, nothing is
// written while nothing changed, a save or a discard removes the copy, and
// the next open of the file offers the copy of a Trel that ended (or the
// whole text of a save that did not finish) and only points out the copy of
// a Trel that still runs.  Crashes of the real binary are in
// tests/e2e/recovery_test.sh.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "files/open_files.h"
#include "files/recovery_copies.h"
#include "files/recovery_offer.h"
#include "quit_fixture.h"
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "text/file_list.h"

namespace {

using namespace quit_fixture;

std::string folder_of(const trel_harness& h) { return h.home_dir() + "/.local/state/trel"; }

// The text of a copy after its header; "" when it cannot be read.
std::string copy_text(const std::string& path, recovery_header* header = nullptr) {
    recovery_header h;
    off_t body = 0;
    if (!recovery_header_read(path, &h, &body)) return "";
    if (header != nullptr) *header = h;
    return contents(path).substr(static_cast<size_t>(body));
}

// Row 0 as the screen shows it now, trailing blanks cut.
std::string top_row() {
    std::string s = screen_text(0, 0, video_columns);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Runs the program in stages: the keys of each stage, then its check (with
// the program waiting for a key, inside the run's directories).
struct stage {
    std::string keys;
    std::function<void()> check;
};
void run_stages(trel_harness& h, const std::vector<std::string>& args,
                const std::vector<stage>& stages) {
    size_t next = 0;
    h.set_key_hook([&]() -> bool {
        if (next > 0 && stages[next - 1].check) stages[next - 1].check();
        if (next == stages.size()) return false;
        headless_queue_keys(key_script(stages[next++].keys));
        return true;
    });
    h.run(args);
    h.set_key_hook({});
    if (h.exited() && next > 0 && stages[next - 1].check) stages[next - 1].check();
}

std::vector<std::string> folder_names(const trel_harness& h) {
    if (!fs::exists(folder_of(h))) return {};
    return entries(folder_of(h));
}

TEST(recovery_copies, an_idle_keyboard_copies_what_a_save_would_write) {
    trel_harness h;
    h.write_file("a.txt", "alpha\r\nbeta\r\n");
    h.run({"a.txt"}, "X<down><home>Y<idle>");
    recovery_copies_wait();
    std::string copy = recovery_copy_path(current_file_record);
    recovery_header header;
    EXPECT_EQ(copy_text(copy, &header), "Xalpha\r\nYbeta\r\n");
    EXPECT_EQ(header.kind, recovery_copy);
    EXPECT_EQ(header.path, h.work_dir() + "/a.txt");
    EXPECT_EQ(header.pid, static_cast<long>(::getpid()));
    EXPECT_EQ(header.read_size, 13);
    EXPECT_TRUE(recovery_writer_running(header));
    struct stat st;
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder_of(h).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(h.read_file("a.txt"), "alpha\r\nbeta\r\n") << "the file itself is not touched";
}

TEST(recovery_copies, nothing_is_written_while_nothing_changed) {
    trel_harness h;
    h.write_file("a.txt", "alpha\n");
    h.run({"a.txt"}, "<down><idle>");
    recovery_copies_wait();
    EXPECT_EQ(folder_names(h), std::vector<std::string>{}) << "an unchanged file has no copy";
    resume("X<idle>");
    recovery_copies_wait();
    std::string copy = recovery_copy_path(current_file_record);
    ASSERT_TRUE(fs::exists(copy));
    ::unlink(copy.c_str());
    resume("<idle>");
    recovery_copies_wait();
    EXPECT_FALSE(fs::exists(copy)) << "written again with no change";
    // Typed back as it was: the copy goes.
    resume("Z<idle>");
    recovery_copies_wait();
    ASSERT_TRUE(fs::exists(copy));
    resume("<bs><bs><idle>");
    recovery_copies_wait();
    EXPECT_FALSE(fs::exists(copy));
}

int64_t fake_ms = 0;
int64_t fake_clock() { return fake_ms; }

TEST(recovery_copies, thirty_seconds_of_typing_write_a_copy_without_a_pause) {
    trel_harness h;
    h.write_file("a.txt", "alpha\n");
    int typed = 0;
    h.set_key_hook([&]() -> bool {
        if (typed == 0) recovery_clock_ms = fake_clock;
        if (typed++ == 8) return false;
        fake_ms += recovery_typing_ms / 6;
        headless_queue_keys("x");
        return true;
    });
    h.run({"a.txt"});
    h.set_key_hook({});
    recovery_copies_wait();
    EXPECT_EQ(copy_text(recovery_copy_path(current_file_record)).substr(0, 5), "xxxxx");
}

TEST(recovery_copies, a_save_or_a_discard_removes_the_copy) {
    struct way {
        const char* keys;
        bool exits;
    };
    for (way w : {way{"<F11>", false}, way{"<esc>qDy", true}, way{"<esc>qAy", true},
                  way{"<esc>qS", true}}) {
        SCOPED_TRACE(w.keys);
        trel_harness h;
        h.write_file("a.txt", "alpha\n");
        run_stages(h, {"a.txt"},
                   {{"X<idle>",
                     [&] {
                         recovery_copies_wait();
                         EXPECT_EQ(folder_names(h).size(), 1u);
                     }},
                    {w.keys, [&] { EXPECT_EQ(folder_names(h), std::vector<std::string>{}); }}});
        EXPECT_EQ(h.exited(), w.exits);
    }
}

// ---- the question at the next open ---------------------------------------------

// A process id that no process has any more.
long ended_pid() {
    pid_t child = ::fork();
    if (child == 0) _exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Puts a copy of the file written by process pid into the recovery folder,
// its time seconds_after the file's.
std::string place_copy(const trel_harness& h, const std::string& name, const std::string& text,
                       long pid, int seconds_after, recovery_kind kind = recovery_copy,
                       const std::string& copy_beside = "") {
    // The folder in the harness's HOME, where its runs look.
    std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::setenv("HOME", h.home_dir().c_str(), 1);
    recovery_folder_start();
    ::setenv("HOME", home.c_str(), 1);
    std::string folder;
    EXPECT_TRUE(recovery_folder(&folder));
    std::string full = h.work_dir() + "/" + name;
    std::string own = recovery_name(folder, full, kind);
    std::string tail = "." + std::to_string(::getpid()) + (kind == safety_copy ? ".save" : ".trel");
    std::string copy = own.substr(0, own.size() - tail.size()) + "." + std::to_string(pid) +
                       (kind == safety_copy ? ".save" : ".trel");
    recovery_header header = recovery_header_now(kind, full);
    header.pid = pid;
    header.started = 0;
    header.copy = copy_beside;
    std::FILE* f = std::fopen(copy.c_str(), "wb");
    std::string bytes = recovery_header_text(header) + text;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    struct stat st;
    ::stat(full.c_str(), &st);
    struct timespec times[2] = {{st.st_mtim.tv_sec + seconds_after, 0},
                                {st.st_mtim.tv_sec + seconds_after, 0}};
    ::utimensat(AT_FDCWD, copy.c_str(), times, 0);
    return copy;
}

std::string question_for(const std::string& lead, const std::string& copy, int columns = 80) {
    int room =
        columns - 1 - static_cast<int>(lead.size()) - static_cast<int>(sizeof recovery_choices - 1);
    char shown[512];
    shorten_left(copy.c_str(), shown, room);
    std::string question = lead + shown + recovery_choices;
    question.erase(question.find_last_not_of(' ') + 1);  // as top_row shows it
    return question;
}

TEST(recovery_offer, the_copy_of_a_trel_that_ended_is_offered) {
    struct answer {
        const char* key;
        const char* text;  // the current line afterwards
        bool modified, copy_stays;
        std::string message;
    };
    for (const answer& a : {answer{"O", "typed before the crash", true, true, recovered_message},
                            answer{"k", "alpha", false, true, copy_kept_message},
                            answer{"D", "alpha", false, false, copy_discarded_message}}) {
        SCOPED_TRACE(a.key);
        trel_harness h;
        h.write_file("a.txt", "alpha\n");
        std::string copy = place_copy(h, "a.txt", "typed before the crash\n", ended_pid(), 5);
        auto answered = [&] {
            EXPECT_EQ(current_line_text(), a.text);
            EXPECT_EQ(current_file_modified(), a.modified ? 1 : 0);
            EXPECT_EQ(fs::exists(copy), a.copy_stays);
            EXPECT_EQ(message_area().substr(0, a.message.size()), a.message);
            EXPECT_EQ(h.read_file("a.txt"), "alpha\n");
        };
        auto saved = [&] {
            // The recovered text is saved as the file's; the copy it came from goes.
            EXPECT_EQ(h.read_file("a.txt"), std::string(a.text) + "\n");
            EXPECT_FALSE(fs::exists(copy));
        };
        run_stages(h, {"a.txt"},
                   {{"", [&] { EXPECT_EQ(top_row(), question_for(recovery_copy_lead, copy)); }},
                    {a.key, answered},
                    {a.key[0] == 'O' ? "<F11>" : "",
                     a.key[0] == 'O' ? std::function<void()>(saved) : nullptr}});
    }
}

TEST(recovery_offer, copies_not_offered) {
    trel_harness h;
    h.write_file("a.txt", "alpha\n");
    // Older than the file: the file was saved after it.
    std::string old_copy = place_copy(h, "a.txt", "older\n", ended_pid(), -60);
    h.run({"a.txt"});
    EXPECT_EQ(h.row_text(0).find(recovery_choices), std::string::npos);
    EXPECT_TRUE(fs::exists(old_copy));
    ::unlink(old_copy.c_str());
    // Written by a Trel that still runs: pointed out only.
    pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        _exit(0);
    }
    place_copy(h, "a.txt", "elsewhere\n", running, 5);
    h.run({"a.txt"});
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    EXPECT_EQ(current_line_text(), "alpha");
    EXPECT_EQ(message_area(), open_elsewhere_message + std::to_string(running));
}

// A save in place that was killed part-way left the whole new text beside
// the file, and a note in the recovery folder that it is whole: it is
// offered whatever its time, and goes with the note once saved.  Without
// the note it is a temporary file that may be cut short, and says so.
TEST(recovery_offer, an_unfinished_save_beside_the_file_is_offered) {
    for (bool noted : {true, false}) {
        SCOPED_TRACE(noted ? "noted as whole" : "no note");
        trel_harness h;
        h.write_file("a.txt", "new texld\n");  // cut: part new, part old
        h.write_file("a.tx~", "new text\n");
        std::string beside = h.work_dir() + "/a.tx~";
        std::string note =
            noted ? place_copy(h, "a.txt", "", ended_pid(), 0, safety_copy, beside) : "";
        run_stages(h, {"a.txt"},
                   {{"",
                     [&] {
                         EXPECT_EQ(
                             top_row(),
                             question_for(noted ? unfinished_save_lead : leftover_lead, beside));
                     }},
                    {"o", [&] { EXPECT_EQ(current_line_text(), "new text"); }},
                    {"<F11>", [&] {
                         EXPECT_EQ(h.read_file("a.txt"), "new text\n");
                         EXPECT_FALSE(h.file_exists("a.tx~"));
                         EXPECT_TRUE(note.empty() || !fs::exists(note));
                     }}});
    }
}

TEST(recovery_offer, the_folder_drops_copies_older_than_thirty_days_at_start) {
    trel_harness h;
    h.write_file("a.txt", "alpha\n");
    std::string stale = place_copy(h, "a.txt", "old\n", ended_pid(), 0);
    std::string fresh = place_copy(h, "b.txt", "new\n", ended_pid(), 0);
    struct timespec long_ago[2] = {{std::time(nullptr) - recovery_keep_seconds - 60, 0},
                                   {std::time(nullptr) - recovery_keep_seconds - 60, 0}};
    ::utimensat(AT_FDCWD, stale.c_str(), long_ago, 0);
    struct timespec now[2] = {{std::time(nullptr), 0}, {std::time(nullptr), 0}};
    ::utimensat(AT_FDCWD, fresh.c_str(), now, 0);
    h.run({});
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
}

}  // namespace
