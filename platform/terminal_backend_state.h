// The terminal backend's state, one record (terminal_backend_globals.cc).
// The members that the signal handlers touch are volatile sig_atomic_t.
// terminal_start sets what a start needs; the record is never reset whole
// while a terminal is held.
#pragma once
#include <termios.h>

#include <csignal>
#include <cstddef>

#include "platform/key_decoder.h"
#include "platform/terminal_output.h"

struct terminal_backend_state {
    int start_result = -1;       // terminal_start's result once it has run
    struct termios saved_modes;  // the terminal's modes before the start
    struct termios raw_modes;
    bool have_modes = false;           // standard input is a terminal whose modes we changed
    volatile sig_atomic_t owning = 0;  // raw mode and the alternate screen are on
    volatile sig_atomic_t repaint_wanted = 0;  // draw every cell at the next flush
    volatile sig_atomic_t size_changed = 0;    // SIGWINCH came, or the terminal was taken back
    bool unfit_shown = false;  // the too-small (or too-large) line is on the terminal
    // SIGHUP or SIGTERM, noted by its handler for the read loop to act on; the
    // handler's byte on the wake pipe ends a poll that is waiting for keys.
    volatile sig_atomic_t end_signal = 0;
    int wake_pipe[2] = {-1, -1};
    bool lost_reported = false;  // the lost-terminal hook has been called
    bool ending_lost = false;    // the program ends for a lost terminal or an ending signal

    terminal_output output;
    key_decoder decoder;
    int escape_delay = key_default_escape_delay;

    // The start and end sequences, kept in plain buffers for the signal handlers.
    char enter_bytes[128];
    size_t enter_length = 0;
    char leave_bytes[128];
    size_t leave_length = 0;
};
extern terminal_backend_state backend;
