// Terminal backend: presents the cell grid, the key bytes and the process
// exit on a Linux terminal (xterm and its kin, tmux, screen, rxvt, the Linux
// console).  Raw mode, the alternate screen, the signals that must give the
// terminal back, and the read loop live here; the output diff lives in
// terminal_output, the key sequences in key_decoder.
#pragma once

#include "platform/platform.h"

// Reads the terminal's size (TIOCGWINSZ, else LINES/COLUMNS, else 80 x 25)
// and returns whether the grid fits (video_fits, video_too_small,
// video_too_large).  In every case a grid of that size is allocated and
// `platform` is set, so the caller can show its message and leave through
// process_exit.  Only when the size fits does it touch the terminal: raw mode,
// the alternate screen, the signal handlers.  A second call returns the first
// result.
int terminal_start();

// Gives the terminal back (idempotent): leaves the alternate screen and
// restores the saved terminal modes.  process_exit and exit() call it.
void terminal_shutdown();
