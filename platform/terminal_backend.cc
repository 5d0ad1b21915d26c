// The terminal backend: start and end, raw mode, signals and the read loop.
// Output goes through terminal_output, keys through key_decoder.
#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/key_decoder.h"
#include "platform/locale.h"
#include "platform/terminal_backend_state.h"
#include "platform/terminal_detect.h"
#include "platform/terminal_output.h"
#include "platform/terminal_sequences.h"
#include "platform/terminfo.h"

namespace {

void keep_sequence(const std::string& s, char* buffer, size_t* length) {
    *length = std::min(s.size(), size_t{127});
    std::memcpy(buffer, s.data(), *length);
}

// Gives the terminal back from anywhere, a signal handler included
// (terminal_write_stdout only calls write()).
void release_terminal(bool cancel_first) {
    if (!backend.owning) return;
    backend.owning = 0;
    if (cancel_first) terminal_write_stdout(seq::cancel, 1);
    terminal_write_stdout(backend.leave_bytes, backend.leave_length);
    if (backend.have_modes) tcsetattr(STDIN_FILENO, TCSADRAIN, &backend.saved_modes);
}

// The size is read again too: it may have changed unseen while the
// terminal was given back (no SIGWINCH reaches a stopped job).
void take_terminal() {
    if (backend.have_modes) tcsetattr(STDIN_FILENO, TCSADRAIN, &backend.raw_modes);
    terminal_write_stdout(backend.enter_bytes, backend.enter_length);
    backend.owning = 1;
    backend.repaint_wanted = 1;
    backend.size_changed = 1;
}

void on_fatal_signal(int sig) {
    int saved_errno = errno;
    release_terminal(true);
    signal(sig, SIG_DFL);
    raise(sig);  // delivered with the default action once the handler returns
    errno = saved_errno;
}

void on_stop_signal(int sig) {
    int saved_errno = errno;
    bool was_owning = backend.owning;
    release_terminal(true);
    signal(sig, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(sig);  // stops here; SIGCONT goes on below
    struct sigaction again {};
    again.sa_handler = on_stop_signal;
    sigemptyset(&again.sa_mask);
    sigaction(sig, &again, nullptr);
    if (was_owning && !backend.owning) take_terminal();
    errno = saved_errno;
}

void on_continue_signal(int) {
    int saved_errno = errno;
    if (backend.owning) {  // continued after a stop we did not see (SIGSTOP): the shell may have
                           // reset the
                           // modes
        terminal_write_stdout(seq::cancel, 1);
        take_terminal();
    }
    errno = saved_errno;
}

// The new size is taken by the read loop; the byte on the wake pipe ends a
// poll that is waiting for keys.
void on_resize_signal(int) {
    int saved_errno = errno;
    backend.size_changed = 1;
    if (backend.wake_pipe[1] >= 0) {
        char byte = 0;
        (void)!write(backend.wake_pipe[1], &byte, 1);
    }
    errno = saved_errno;
}

// Ending is left to the read loop, so a save that is running goes on.
void on_end_signal(int sig) {
    int saved_errno = errno;
    if (backend.end_signal == 0) backend.end_signal = sig;
    if (backend.wake_pipe[1] >= 0) {
        char byte = 0;
        (void)!write(backend.wake_pipe[1], &byte, 1);
    }
    errno = saved_errno;
}

void install_handler(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

void install_signal_handlers() {
    const int fatal[] = {SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
    for (int sig : fatal) install_handler(sig, on_fatal_signal, SA_RESETHAND);
    if (backend.wake_pipe[0] < 0 && pipe2(backend.wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        backend.wake_pipe[0] = backend.wake_pipe[1] = -1;
    install_handler(SIGTERM, on_end_signal, SA_RESTART);
    install_handler(SIGHUP, on_end_signal, SA_RESTART);
    install_handler(SIGTSTP, on_stop_signal, 0);
    install_handler(SIGCONT, on_continue_signal, 0);
    install_handler(SIGWINCH, on_resize_signal, SA_RESTART);
    signal(SIGINT, SIG_IGN);  // Ctrl-C is the key 3, never a way out
}

// The terminal's own size, or false when it cannot be read.
bool current_terminal_size(int* columns, int* rows) {
    struct winsize ws {};
    if ((ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 || ioctl(STDIN_FILENO, TIOCGWINSZ, &ws) == 0) &&
        ws.ws_col > 0 && ws.ws_row > 0) {
        *columns = ws.ws_col;
        *rows = ws.ws_row;
        return true;
    }
    return false;
}

// The terminal's size at start: the tty's window size, else LINES and
// COLUMNS, else 80 x 25.
void terminal_size(int* columns, int* rows) {
    if (current_terminal_size(columns, rows)) return;
    auto from_env = [](const char* name, int fallback) {
        const char* v = std::getenv(name);
        if (!v || !*v) return fallback;
        char* end = nullptr;
        long n = std::strtol(v, &end, 10);
        return *end == '\0' && n > 0 && n < 100000 ? static_cast<int>(n) : fallback;
    };
    *columns = from_env("COLUMNS", 80);
    *rows = from_env("LINES", 25);
}

void make_raw(struct termios* t) {
    t->c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    t->c_oflag &= ~OPOST;
    t->c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t->c_cflag &= ~(CSIZE | PARENB);
    t->c_cflag |= CS8;
    t->c_cc[VMIN] = 1;
    t->c_cc[VTIME] = 0;
}

void add_terminfo_keys() {
    for (const std::string& name : key_terminfo_capabilities()) {
        const char* s = terminfo_string(name.c_str());
        if (s) key_table_add_capability(name, s);
    }
}

// Waits up to `ms` milliseconds (-1: for ever) for input; 1 ready, 0 timed
// out, -1 interrupted by a signal (an ending signal is then noted).
int wait_for_input(int ms) {
    struct pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {backend.wake_pipe[0], POLLIN, 0}};
    int r = poll(p, backend.wake_pipe[0] >= 0 ? 2 : 1, ms);
    if (r < 0) return -1;
    if (backend.wake_pipe[0] >= 0 && (p[1].revents & POLLIN)) {
        char drained[16];
        while (read(backend.wake_pipe[0], drained, sizeof drained) > 0) {}
    }
    if (backend.end_signal != 0) return -1;
    if (p[0].revents != 0) return 1;
    return r > 0 || backend.size_changed ? -1 : 0;
}

// The terminal is gone (signal 0) or the program was asked to end: the
// lost-terminal hook saves and ends the program; without one, or should it
// come back here, the program ends as by the signal (SIGHUP for a lost
// terminal).
[[noreturn]] void terminal_lost(int sig) {
    backend.ending_lost = true;
    signal(SIGPIPE, SIG_IGN);  // a write to a vanished reader must not cut the save short
    if (platform_lost_terminal != nullptr && !backend.lost_reported) {
        backend.lost_reported = true;
        platform_lost_terminal(sig);
    }
    terminal_shutdown();
    if (sig == 0) sig = SIGHUP;
    signal(sig, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(sig);
    _exit(128 + sig);
}

void read_available() {
    unsigned char buffer[256];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) terminal_lost(0);  // end of input: the terminal is gone
    if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) return;
        terminal_lost(0);
    }
    for (ssize_t i = 0; i < n; ++i) key_decoder_feed(backend.decoder, buffer[i]);
}

void terminal_flush() {
    if (!backend.owning || video_grid == nullptr) return;
    if (backend.output.columns != video_columns || backend.output.rows != video_rows)
        terminal_output_start(backend.output, backend.output.caps, video_columns, video_rows);
    if (backend.repaint_wanted) {
        backend.repaint_wanted = 0;
        terminal_output_forget(backend.output);
    }
    terminal_output_frame(backend.output, video_grid, video_cursor_column, video_cursor_row,
                          video_bright_background);
    if (!backend.output.bytes.empty())
        terminal_sink(backend.output.bytes.data(), backend.output.bytes.size());
}

// The one line shown instead of the screen while the size cannot be used.
void show_unfit(int fit, int columns, int rows) {
    std::string frame = seq::attributes_reset;
    frame += seq::clear_screen;
    frame += fit == video_too_small ? platform_too_small_text : platform_too_large_text;
    char now[48];
    std::snprintf(now, sizeof now, " (now %d x %d)", columns, rows);
    frame += now;
    terminal_sink(frame.data(), frame.size());
    terminal_output_forget(backend.output);
    backend.unfit_shown = true;
}

// Takes a changed size: a usable one goes to the editor, which makes the
// grid that size and draws it; otherwise the keys wait, held in the
// backend.decoder, until the size fits again.
void follow_terminal_size() {
    for (;;) {
        backend.size_changed = 0;
        int columns = 0, rows = 0;
        if (!current_terminal_size(&columns, &rows)) return;
        int fit = video_fit_for(columns, rows);
        if (fit == video_fits) {
            if (columns == video_columns && rows == video_rows && !backend.unfit_shown) return;
            backend.unfit_shown = false;
            if (platform_resized != nullptr) platform_resized(columns, rows);
            backend.repaint_wanted = 1;
            return;
        }
        if (!backend.owning) return;
        show_unfit(fit, columns, rows);
        // Held: read what comes, show nothing, until the next size change.
        while (!backend.size_changed) {
            if (backend.end_signal != 0) terminal_lost(backend.end_signal);
            if (wait_for_input(-1) == 1) read_available();
        }
    }
}

// Reads what comes within ms milliseconds; when nothing does, the backend.decoder
// is told the wait ran out.
void read_within(int ms, void (*ran_out)(key_decoder&)) {
    int r = wait_for_input(ms);
    if (r == 0)
        ran_out(backend.decoder);
    else if (r == 1)
        read_available();
}

bool terminal_key_waiting() {
    return !backend.decoder.decoded.empty() || key_decoder_incomplete(backend.decoder) ||
           wait_for_input(0) == 1;
}

int terminal_read_byte() {
    // The idle hook's first call comes after its wait without a key.
    int idle_wait = platform_idle != nullptr ? platform_idle_wait : -1;
    for (;;) {
        if (backend.end_signal != 0) terminal_lost(backend.end_signal);
        if (backend.size_changed) follow_terminal_size();
        int byte = key_decoder_take(backend.decoder);
        if (byte >= 0) return byte;
        if (key_decoder_incomplete(backend.decoder)) {
            read_within(backend.escape_delay, key_decoder_expire);
            continue;
        }
        if (key_decoder_in_paste(backend.decoder)) {
            // A paste whose end marker never comes would take every later
            // key: a pause ends it.
            read_within(key_paste_idle_limit, key_decoder_end_paste);
            continue;
        }
        if (wait_for_input(0) != 1) {
            // A size change that came meanwhile is taken before the screen
            // is shown.
            if (backend.size_changed) follow_terminal_size();
            terminal_flush();  // show the screen only when no key is waiting
        }
        int r = wait_for_input(idle_wait);
        if (r == 1)
            read_available();
        else if (r == 0 && platform_idle != nullptr)
            idle_wait = platform_idle();
    }
}

// After a lost terminal or an ending signal the recovery files are written
// and the process ends at once, without the work of exit: a leak checker run
// there stops the process's threads with SIGSTOP, and the SIGHUP and SIGCONT
// the kernel sends an orphaned process group (the shell around the program
// gone with its terminal) cancel that stop, which left it spinning for ever.
[[noreturn]] void terminal_exit(int status) {
    terminal_shutdown();
    if (backend.ending_lost) _exit(status);
    std::exit(status);
}

void terminal_take_paste(std::string* text) { key_decoder_take_paste(backend.decoder, text); }

// Between two frames, so it never splits one; an OSC string moves neither
// the cursor nor the colours that the backend.output's shadow knows.  A terminal
// given back (a stopped job) gets nothing.
void terminal_send_clipboard(const std::string& sequence) {
    if (backend.owning) terminal_sink(sequence.data(), sequence.size());
}

const platform_backend terminal_backend = {
    terminal_read_byte, terminal_key_waiting, terminal_flush,          terminal_shutdown,
    terminal_exit,      terminal_take_paste,  terminal_send_clipboard,
};

// For a terminal the grid does not fit: keys as plain bytes, nothing drawn,
// nothing to give back.  Lets the caller print its message and exit.
int plain_read_byte() {
    unsigned char byte = 0;
    for (;;) {
        ssize_t n = read(STDIN_FILENO, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        std::exit(1);
    }
}
bool plain_key_waiting() { return false; }
void plain_take_paste(std::string* text) { text->clear(); }
void plain_send_clipboard(const std::string&) {}
void plain_flush() {}
void plain_shutdown() {}
[[noreturn]] void plain_exit(int status) { std::exit(status); }

const platform_backend plain_backend = {
    plain_read_byte, plain_key_waiting, plain_flush,          plain_shutdown,
    plain_exit,      plain_take_paste,  plain_send_clipboard,
};

}  // namespace

void (*platform_lost_terminal)(int signal_number) = nullptr;

int terminal_start() {
    if (backend.start_result >= 0) return backend.start_result;
    int columns = 0, rows = 0;
    terminal_size(&columns, &rows);
    backend.start_result = video_fit_for(columns, rows);
    if (backend.start_result != video_fits) {
        // A grid of the terminal's size (bounded) so the size checks see it.
        video_allocate(std::min(columns, video_max_columns + 1),
                       std::min(rows, video_max_rows + 1));
        platform = &plain_backend;
        return backend.start_result;
    }

    terminfo_load();
    terminal_facts facts;
    facts.term = std::getenv("TERM");
    facts.colorterm = std::getenv("COLORTERM");
    facts.inside_tmux = std::getenv("TMUX") != nullptr;
    facts.terminfo_colours = terminfo_number("colors");
    facts.terminfo_bce = terminfo_flag("bce");
    terminal_profile profile = terminal_detect(facts);

    key_table_reset();
    add_terminfo_keys();
    key_decoder_clear(backend.decoder);
    backend.decoder.pass_utf8 = terminal_utf8;
    backend.escape_delay = key_escape_delay(std::getenv("ESCDELAY"));

    std::string enter = seq::alternate_screen_on;
    enter += seq::bracketed_paste_on;
    if (profile.keypad_application) enter += seq::keypad_application;
    enter += seq::autowrap_off;
    enter += seq::attributes_reset;
    enter += seq::clear_screen;
    keep_sequence(enter, backend.enter_bytes, &backend.enter_length);
    std::string leave;
    if (profile.caps.synchronized) leave += seq::sync_end;
    leave += seq::attributes_reset;
    leave += seq::clear_screen;
    leave += seq::cursor_show;
    leave += seq::autowrap_on;
    if (profile.keypad_application) leave += seq::keypad_numeric;
    leave += seq::bracketed_paste_off;
    leave += seq::alternate_screen_off;
    keep_sequence(leave, backend.leave_bytes, &backend.leave_length);

    backend.have_modes = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &backend.saved_modes) == 0;
    if (backend.have_modes) {
        backend.raw_modes = backend.saved_modes;
        make_raw(&backend.raw_modes);
    }
    install_signal_handlers();
    std::atexit(terminal_shutdown);
    take_terminal();

    video_allocate(columns, rows);
    terminal_output_start(backend.output, profile.caps, columns, rows);
    platform = &terminal_backend;
    return backend.start_result;
}

void terminal_shutdown() { release_terminal(false); }
