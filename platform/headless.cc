// Headless backend: an in-memory grid and a headless.queue of key bytes and events.
#include "platform/headless.h"

#include <deque>

#include "platform/headless_state.h"

namespace {

constexpr uint8_t event_mark[2] = {0, 0xFF};
constexpr char size_kind = 'S', paste_kind = 'P', idle_kind = 'I';

// While the size cannot be used, the next size event that fits is taken at
// once and the keys before it wait behind it (the sizes that did not fit in
// between are over).  False when none follows.
bool take_a_size_that_fits() {
    // Collects the entries passed over, idle events and pastes as well as keys. With a, a bad
    // size, b, a good size and c queued, the queue becomes the good size, a, b, c. When no size
    // fits, the queue is left as it was.
    std::deque<queued> held;
    for (size_t i = 0; i < headless.queue.size(); ++i) {
        const queued& q = headless.queue[i];
        if (q.kind != queued::size) {
            held.push_back(q);
            continue;
        }
        if (video_fit_for(q.columns, q.rows) != video_fits) continue;
        // q refers into headless.queue, so it is copied here, before the queue is replaced below.
        held.push_front(q);
        held.insert(held.end(), headless.queue.begin() + static_cast<long>(i) + 1,
                    headless.queue.end());
        headless.queue = std::move(held);
        return true;
    }
    return false;
}

int headless_read_byte() {
    // Only a key or a paste ends the loop by returning; idle and size events are acted on and the
    // next entry is read.
    for (;;) {
        // After a successful call the front entry is a size that fits, so this pass clears unfit.
        // On a throw the held entries stay queued and are still counted by headless_keys_left.
        if (headless.unfit && !take_a_size_that_fits()) throw headless_keys_exhausted{};
        if (headless.queue.empty()) throw headless_keys_exhausted{};
        queued entry = headless.queue.front();
        headless.queue.pop_front();
        switch (entry.kind) {
        case queued::key: return entry.byte;
        // The text is set aside before the code is returned, so that headless_take_paste can fetch
        // it afterwards.
        case queued::paste: headless.pastes_taken.push_back(entry.text); return keyboard_paste;
        case queued::idle:
            if (platform_idle != nullptr) platform_idle();
            continue;
        case queued::size:
            if (video_fit_for(entry.columns, entry.rows) != video_fits) {
                headless.unfit = true;
                continue;
            }
            headless.unfit = false;
            // A return to the size the grid already has, say 80x25 after an unusable size, does
            // not call the hook.
            if (platform_resized != nullptr &&
                (entry.columns != video_columns || entry.rows != video_rows))
                platform_resized(entry.columns, entry.rows);
            continue;
        }
    }
}

// An idle or size event counts too, so true does not promise that the next read returns a byte.
bool headless_key_waiting() { return !headless.queue.empty(); }
void headless_flush() {}
void headless_shutdown() { headless.shut_down = true; }

[[noreturn]] void headless_exit_with(int status) {
    // Recorded before the throw, so the test that catches headless_exit finds shut_down set.
    headless_shutdown();
    throw headless_exit{status};
}

// Gives the oldest paste not yet taken, or an empty text when there is none.
void headless_take_paste(std::string* text) {
    text->clear();
    if (headless.pastes_taken.empty()) return;
    *text = headless.pastes_taken.front();
    headless.pastes_taken.pop_front();
}

void headless_send_clipboard(const std::string& sequence) { headless.clipboard_output += sequence; }

// The order must match the members of platform_backend; flush and shutdown have the same
// signature, so swapping them would still compile.
const platform_backend headless_backend = {
    headless_read_byte, headless_key_waiting, headless_flush,          headless_shutdown,
    headless_exit_with, headless_take_paste,  headless_send_clipboard,
};

// Most significant byte first: 0x01, 0x2C gives 1 * 256 + 44 = 300. The caller checks that the
// bytes are there.
int number_at(const std::string& s, size_t at, int bytes) {
    int n = 0;
    for (int i = 0; i < bytes; ++i) n = n * 256 + static_cast<uint8_t>(s[at + i]);
    return n;
}

// The reverse of number_at, filled from the last byte back. What does not fit is dropped: 70000 in
// 2 bytes becomes 4464.
std::string number_bytes(int n, int bytes) {
    std::string s(static_cast<size_t>(bytes), '\0');
    for (int i = bytes - 1; i >= 0; --i, n /= 256)
        s[static_cast<size_t>(i)] = static_cast<char>(n % 256);
    return s;
}

}  // namespace

void headless_start(int columns, int rows) {
    video_allocate(columns, rows);
    headless.queue.clear();
    headless.pastes_taken.clear();
    headless.shut_down = false;
    headless.unfit = false;
    headless.clipboard_output.clear();
    platform = &headless_backend;
}

std::string headless_size_event(int columns, int rows) {
    // The length 2 is given because the mark begins with a NUL, which would end a C string. 80x25
    // becomes 0, 0xFF, 'S', 0, 80, 0, 25.
    return std::string(reinterpret_cast<const char*>(event_mark), 2) + size_kind +
           number_bytes(columns, 2) + number_bytes(rows, 2);
}

std::string headless_idle_event() {
    return std::string(reinterpret_cast<const char*>(event_mark), 2) + idle_kind;
}

std::string headless_paste_event(const std::string& text) {
    return std::string(reinterpret_cast<const char*>(event_mark), 2) + paste_kind +
           number_bytes(static_cast<int>(text.size()), 4) + text;
}

void headless_queue_keys(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        // An event has to arrive whole in one call: a mark or header cut off at the end of bytes
        // is queued as plain keys.
        bool event = i + 2 < bytes.size() && static_cast<uint8_t>(bytes[i]) == event_mark[0] &&
                     static_cast<uint8_t>(bytes[i + 1]) == event_mark[1];
        if (event && bytes[i + 2] == size_kind && i + 7 <= bytes.size()) {
            headless.queue.push_back(
                {queued::size, 0, number_at(bytes, i + 3, 2), number_at(bytes, i + 5, 2), {}});
            i += 7;
            continue;
        }
        if (event && bytes[i + 2] == idle_kind) {
            headless.queue.push_back({queued::idle, 0, 0, 0, {}});
            i += 3;
            continue;
        }
        if (event && bytes[i + 2] == paste_kind && i + 7 <= bytes.size()) {
            size_t length = static_cast<size_t>(number_at(bytes, i + 3, 4));
            // The stored length lets the text hold any bytes, even an event mark. If fewer bytes
            // follow than it says, substr takes what is there and the loop ends.
            headless.queue.push_back({queued::paste, 0, 0, 0, bytes.substr(i + 7, length)});
            i += 7 + length;
            continue;
        }
        headless.queue.push_back({queued::key, static_cast<uint8_t>(bytes[i]), 0, 0, {}});
        ++i;
    }
}

int headless_keys_left() { return static_cast<int>(headless.queue.size()); }

bool headless_unfit() { return headless.unfit; }

const std::string& headless_clipboard_output() { return headless.clipboard_output; }

// shut_down and clipboard_output are kept, so a test can still read the output until the next
// headless_start.
void headless_stop() {
    headless.queue.clear();
    headless.pastes_taken.clear();
    headless.unfit = false;
    video_release();
    platform = nullptr;
}
