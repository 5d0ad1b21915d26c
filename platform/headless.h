// Headless backend for tests: the grid lives in memory at a size the test
// chooses, keys come from a queue, and the end of the keys or of the program
// returns control to the test by throwing one of the two records below.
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
// Adds raw key bytes to the end of the queue.
void headless_queue_keys(const std::string& bytes);
// Bytes still queued.
int headless_keys_left();
// Frees the grid and the queue; the platform pointer becomes null.
void headless_stop();
