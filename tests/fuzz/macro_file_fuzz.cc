// Arbitrary bytes as a macro file.  Checks: a refused file leaves a zero
// record; an accepted one has a key count within its slots and a name that
// ends inside its 20 bytes, writes back to bytes that read the same, and
// plays (with repeats) exactly its own keys, inside its slots, before the
// keyboard is read again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/composition.h"
#include "input/keyboard.h"
#include "macros/macro.h"
#include "platform/headless.h"
#include "screen/terminal.h"
#include "undo/undo.h"

namespace {

constexpr int32_t passes = 3;
constexpr char keyboard_byte = 'K';

bool same_macro(const macro_record& a, const macro_record& b) {
    return a.key_count == b.key_count && std::memcmp(a.name, b.name, sizeof a.name) == 0 &&
           std::memcmp(a.keys, b.keys, sizeof a.keys) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("HOME", "/nonexistent-trel-fuzz-home", 1);
    headless_start(80, 25);
    open_screen();
    init_globals();  // the status geometry and the prompt stack too
    init_undo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static macro_record m;
    int status = macro_file_decode(data, size, &m);
    if (status != macro_file_ok) {
        if (status != macro_file_invalid) std::abort();
        static const macro_record zero = {};
        if (std::memcmp(&m, &zero, sizeof m) != 0) std::abort();
        return 0;
    }
    if (m.key_count < 0 || m.key_count > macro_key_slots) std::abort();
    if (strnlen(m.name, macro_name_size) >= size_t{macro_name_size}) std::abort();
    if (m.next != nullptr || m.prev != nullptr) std::abort();

    unsigned char again[macro_file_size];
    macro_file_encode(&m, again);
    static macro_record back;
    if (macro_file_decode(again, sizeof again, &back) != macro_file_ok) std::abort();
    if (!same_macro(m, back)) std::abort();

    // Playback: every key it gives is the macro's, in order, pass after
    // pass (negative values are skipped, a recorded paste from its begin
    // mark to its end mark or the macro's end is pasted, not given); then
    // the keyboard.
    headless_queue_keys(std::string(1, keyboard_byte));
    std::memcpy(static_cast<void*>(&macro_keys.playing_macro), &m, sizeof m);
    macro_keys.current_macro = &macro_keys.playing_macro;
    macro_keys.play_index = 0;
    macro_keys.macro_repeats_left = passes - 1;
    macro_keys.read_state = read_playing;
    push_undo_macro(0, 0);
    for (int32_t pass = 0; pass < passes && m.key_count > 0; ++pass)
        for (int32_t i = 0; i < m.key_count; ++i) {
            if (m.keys[i] < 0 || m.keys[i] == macro_paste_end) continue;
            if (m.keys[i] == macro_paste_begin) {
                while (i + 1 < m.key_count && m.keys[i + 1] != macro_paste_end) ++i;
                ++i;
                continue;
            }
            if (read_raw_key() != m.keys[i]) std::abort();
        }
    if (read_raw_key() != keyboard_byte) std::abort();
    if (macro_keys.read_state != read_keyboard || macro_keys.current_macro != nullptr) std::abort();
    if (current_undo_queue != &main_undo_queue) std::abort();
    return 0;
}
