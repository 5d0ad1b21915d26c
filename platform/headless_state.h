// The headless backend's state, one record (headless_globals.cc).
#pragma once
#include <deque>
#include <string>

// One queue entry: a key byte, or an event.
struct queued {
    enum kind_t { key, size, paste, idle } kind;
    int byte;  // key
    int columns, rows;
    std::string text;  // paste
};

struct headless_state {
    std::deque<queued> queue;
    std::deque<std::string> pastes_taken;  // announced by read_byte, not yet taken
    bool shut_down = false;
    bool unfit = false;
    std::string clipboard_output;  // every clipboard sequence sent since the start
};
extern headless_state headless;
