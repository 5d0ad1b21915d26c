// A child process on a new pseudo-terminal for the terminal backend's
// tests: the child runs a body that talks back through a report pipe, and
// the parent reads the reports while it drains what the child writes to
// the terminal, so the child never blocks on its output.
#pragma once
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

namespace pty_child {

struct child {
    pid_t pid = -1;
    int master = -1;   // the terminal's other end; -1 once closed
    int reports = -1;  // what the child reports
};

// Starts body(report_fd) in a child on an 80 x 25 pseudo-terminal with TERM
// xterm; the child ends with status 0 should body return.
inline child start(void (*body)(int report_fd)) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return {};
    struct winsize ws {};
    ws.ws_col = 80;
    ws.ws_row = 25;
    child c;
    c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
    if (c.pid == 0) {
        close(pipe_fds[0]);
        setenv("TERM", "xterm", 1);
        body(pipe_fds[1]);
        _exit(0);
    }
    close(pipe_fds[1]);
    c.reports = pipe_fds[0];
    return c;
}

// In the child: writes text to the report pipe.
inline void report(int fd, const std::string& text) { (void)!write(fd, text.data(), text.size()); }

// Reads reports into seen until want is among them (or the time passes),
// draining the terminal's output meanwhile.
inline std::string wait_for(child& c, const std::string& want, std::string& seen,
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

// Waits up to 5 s for the child to end (then kills it) and closes both
// ends; the child's wait status.
inline int finish(child& c) {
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

}  // namespace pty_child
