// The terminal backend's lost-terminal hook, on a real pseudo-terminal: a
// child process starts the backend and waits for a key; SIGTERM, SIGHUP and
// the end of the terminal reach the hook from the key read, a signal that
// arrives while the hook runs does not cut it short, and without a hook the
// program ends by the signal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "platform/platform.h"
#include "platform/terminal_backend.h"
#include "pty_child.h"

namespace {

using pty_child::child;
using pty_child::finish;
using pty_child::wait_for;

int report_fd = -1;      // the child's end of the report pipe
bool slow_hook = false;  // the hook takes its time, for a signal to arrive meanwhile

void report(const char* text) { pty_child::report(report_fd, text); }

void hook(int signal_number) {
    std::string s = "H" + std::to_string(signal_number) + ";";
    report(s.c_str());
    if (slow_hook) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < until) {}
    }
    report("D;");
    _exit(40);
}

bool with_hook = false;

// Starts the backend, says "R;" and reads keys for ever.
void read_keys_for_ever(int fd) {
    report_fd = fd;
    if (with_hook) platform_lost_terminal = hook;
    if (terminal_start() != video_fits) _exit(30);
    report("R;");
    for (;;) keyboard_read_byte();
}

// A child on a new pseudo-terminal that starts the backend, says "R;" and
// reads keys for ever.
child start_child(bool hooked, bool slow) {
    with_hook = hooked;
    slow_hook = slow;
    return pty_child::start(read_keys_for_ever);
}

TEST(lost_terminal, sigterm_and_sighup_reach_the_hook_from_the_key_read) {
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        child c = start_child(true, false);
        ASSERT_GT(c.pid, 0);
        std::string seen;
        ASSERT_NE(wait_for(c, "R;", seen).find("R;"), std::string::npos);
        kill(c.pid, sig);
        wait_for(c, "D;", seen);
        EXPECT_NE(seen.find("H" + std::to_string(sig) + ";D;"), std::string::npos) << seen;
        int status = finish(c);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 40) << status;
    }
}

TEST(lost_terminal, a_signal_during_the_hook_is_only_noted) {
    child c = start_child(true, true);
    ASSERT_GT(c.pid, 0);
    std::string seen;
    ASSERT_NE(wait_for(c, "R;", seen).find("R;"), std::string::npos);
    kill(c.pid, SIGTERM);
    wait_for(c, "H15;", seen);
    kill(c.pid, SIGHUP);
    kill(c.pid, SIGTERM);
    wait_for(c, "D;", seen);
    EXPECT_NE(seen.find("H15;D;"), std::string::npos) << seen;
    int status = finish(c);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 40) << status;
}

TEST(lost_terminal, the_end_of_the_terminal_reaches_the_hook) {
    child c = start_child(true, false);
    ASSERT_GT(c.pid, 0);
    std::string seen;
    ASSERT_NE(wait_for(c, "R;", seen).find("R;"), std::string::npos);
    close(c.master);  // the terminal goes away: end of input, and a hang-up
    c.master = -1;
    wait_for(c, "D;", seen);
    EXPECT_TRUE(seen.find("H0;D;") != std::string::npos || seen.find("H1;D;") != std::string::npos)
        << seen;
    int status = finish(c);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 40) << status;
}

TEST(lost_terminal, without_a_hook_the_program_ends_by_the_signal) {
    child c = start_child(false, false);
    ASSERT_GT(c.pid, 0);
    std::string seen;
    ASSERT_NE(wait_for(c, "R;", seen).find("R;"), std::string::npos);
    kill(c.pid, SIGTERM);
    int status = finish(c);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

}  // namespace
