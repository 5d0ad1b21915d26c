// The terminal backend on a real pseudo-terminal: a bracketed paste whose
// end marker never comes is ended once no byte has come for a while, handed
// on as the paste it is, and the keys after it are keys again (F12 too).
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/terminal_backend.h"
#include "pty_child.h"

namespace {

// Starts the backend, says "R;", then reports each key byte as "K<n>;"
// and each paste as "P<text>;".
void report_keys(int fd) {
    if (terminal_start() != video_fits) _exit(30);
    pty_child::report(fd, "R;");
    for (;;) {
        int k = keyboard_read_byte();
        if (k == keyboard_paste) {
            std::string text;
            keyboard_take_paste(&text);
            pty_child::report(fd, "P" + text + ";");
        } else {
            pty_child::report(fd, "K" + std::to_string(k) + ";");
        }
    }
}

TEST(unended_paste, a_pause_ends_it_and_the_keys_after_it_are_read) {
    pty_child::child c = pty_child::start(report_keys);
    ASSERT_GT(c.pid, 0);
    std::string seen;
    ASSERT_NE(pty_child::wait_for(c, "R;", seen).find("R;"), std::string::npos);
    const std::string paste = "\033[200~hello";
    ASSERT_EQ(write(c.master, paste.data(), paste.size()), static_cast<ssize_t>(paste.size()));
    pty_child::wait_for(c, "Phello;", seen);
    EXPECT_NE(seen.find("R;Phello;"), std::string::npos) << seen;
    const std::string keys = "\033[24~q";  // F12, then q
    ASSERT_EQ(write(c.master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    pty_child::wait_for(c, "K113;", seen);
    EXPECT_NE(seen.find("Phello;K0;K134;K113;"), std::string::npos) << seen;
    kill(c.pid, SIGKILL);
    pty_child::finish(c);
}

}  // namespace
