// The terminal backend's lost-terminal hook, on a real pseudo-terminal: a
// child process starts the backend and waits for a key; SIGTERM, SIGHUP and
// the end of the terminal reach the hook from the key read, a signal that
// arrives while the hook runs does not cut it short, and without a hook the
// program ends by the signal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/terminal_backend.h"

namespace {

int report_fd = -1;      // the child's end of the report pipe
bool slow_hook = false;  // the hook takes its time, for a signal to arrive meanwhile

void report(const char* text) {
    (void)!write(report_fd, text, std::char_traits<char>::length(text));
}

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

struct child {
    pid_t pid = -1;
    int master = -1;
    int reports = -1;
};

// A child on a new pseudo-terminal that starts the backend, says "R;" and
// reads keys for ever.
child start_child(bool with_hook, bool slow) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return {};
    struct winsize ws {};
    ws.ws_col = 80;
    ws.ws_row = 25;
    child c;
    c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
    if (c.pid == 0) {
        close(pipe_fds[0]);
        report_fd = pipe_fds[1];
        slow_hook = slow;
        setenv("TERM", "xterm", 1);
        if (with_hook) platform_lost_terminal = hook;
        if (terminal_start() != video_fits) _exit(30);
        report("R;");
        for (;;) keyboard_read_byte();
    }
    close(pipe_fds[1]);
    c.reports = pipe_fds[0];
    return c;
}

// Reads reports until want is among them (or the time passes), draining
// the terminal's output meanwhile so the child never blocks on it.
std::string wait_for(child& c, const std::string& want, std::string& seen,
                     std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (seen.find(want) == std::string::npos && std::chrono::steady_clock::now() < until) {
        struct pollfd p[2] = {{c.reports, POLLIN, 0}, {c.master, POLLIN, 0}};
        if (poll(p, c.master >= 0 ? 2 : 1, 20) <= 0) continue;
        char buffer[4096];
        if (p[0].revents & POLLIN) {
            ssize_t n = read(c.reports, buffer, sizeof buffer);
            if (n > 0) seen.append(buffer, static_cast<size_t>(n));
        }
        if (c.master >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR)))
            (void)!read(c.master, buffer, sizeof buffer);
    }
    return seen;
}

int finish(child& c) {
    int status = 0;
    std::string ignored;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(c.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(c.pid, SIGKILL);
            waitpid(c.pid, &status, 0);
            break;
        }
        wait_for(c, "\x01", ignored, std::chrono::milliseconds(20));  // drains meanwhile
    }
    if (c.master >= 0) close(c.master);
    close(c.reports);
    return status;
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
