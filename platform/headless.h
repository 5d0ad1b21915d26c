// Headless backend for tests: the grid lives in memory at a size the test
// chooses, keys come from a queue, and the end of the keys or of the program
// returns control to the test by throwing one of the two records below.
// The queue also carries size changes and pastes, in the order of the keys.
#pragma once
#include <cstdint>
#include <string>

#include "platform/platform.h"

struct headless_exit {
    int status;  // the status the program ended with
};
struct headless_keys_exhausted {};

// Starts (or restarts) the backend with a blank grid and an empty queue.
void headless_start(int columns = 80, int rows = 25);
// Adds raw key bytes to the end of the queue.  The pair 0, 0xFF starts an
// event made by one of the two routines below; no keyboard sends it (0
// then scan code 255).
void headless_queue_keys(const std::string& bytes);
// The bytes that stand for the display taking the size columns x rows: a
// size the grid can have goes to platform_resized when the program reads
// its way to it; while the size cannot be used the keys after it are held
// until a later size event that fits.
std::string headless_size_event(int columns, int rows);
// The bytes that stand for a paste of text (any bytes).
std::string headless_paste_event(const std::string& text);
// The bytes that stand for the keyboard being idle long enough for the
// idle hook: it runs when the program reads its way to them.
std::string headless_idle_event();
// Bytes still queued (an event counts as one).
int headless_keys_left();
// Whether the display is at a size the grid cannot have, keys held.
bool headless_unfit();
// Every clipboard sequence sent since the start, in order, as the terminal
// would have received them.
const std::string& headless_clipboard_output();
// Frees the grid and the queue; the platform pointer becomes null.
void headless_stop();
