// Headless backend: an in-memory grid and a queue of key bytes.
#include "platform/headless.h"

#include <deque>

namespace {

std::deque<uint8_t> queued_keys;
bool shut_down = false;

int headless_read_byte() {
    if (queued_keys.empty()) throw headless_keys_exhausted{};
    uint8_t byte = queued_keys.front();
    queued_keys.pop_front();
    return byte;
}

bool headless_key_waiting() { return !queued_keys.empty(); }
void headless_flush() {}
void headless_shutdown() { shut_down = true; }

[[noreturn]] void headless_exit_with(int status) {
    headless_shutdown();
    throw headless_exit{status};
}

const platform_backend headless_backend = {
    headless_read_byte, headless_key_waiting, headless_flush, headless_shutdown, headless_exit_with,
};

}  // namespace

void headless_start(int columns, int rows) {
    video_allocate(columns, rows);
    queued_keys.clear();
    shut_down = false;
    platform = &headless_backend;
}

void headless_queue_keys(const std::string& bytes) {
    for (unsigned char c : bytes) queued_keys.push_back(c);
}

int headless_keys_left() { return static_cast<int>(queued_keys.size()); }

void headless_stop() {
    queued_keys.clear();
    video_release();
    platform = nullptr;
}
