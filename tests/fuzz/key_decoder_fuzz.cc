// Fuzz target for the key decoder: any bytes from a terminal, with the
// escape wait running out at points the input chooses, as from a terminal in
// the C locale or a UTF-8 one (the input chooses too).  The decoder must not
// crash, must end with nothing held, and its output must be well formed:
// every 0 is followed by a scan code, input without ESC, NUL or bytes above
// 127 passes through unchanged, and for a UTF-8 terminal input without ESC
// or NUL passes through unchanged whatever its bytes above 127.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool table_ready = [] {
        key_table_reset();
        key_table_add_capability("kf1", "\033[[Q");  // as a terminfo entry might add one
        return true;
    }();
    (void)table_ready;
    if (size == 0) return 0;
    // The first byte says how often the wait runs out (never, or every n
    // bytes) and whether the terminal is UTF-8.
    int every = data[0] & 0x0F;
    key_decoder d;
    d.pass_utf8 = (data[0] & 0x10) != 0;
    std::string in;
    for (size_t i = 1; i < size; ++i) {
        key_decoder_feed(d, data[i]);
        in += static_cast<char>(data[i]);
        if (every && i % every == 0) key_decoder_expire(d);
    }
    key_decoder_expire(d);
    if (key_decoder_incomplete(d)) std::abort();

    std::string out;
    size_t pasted = 0;
    for (int b = key_decoder_take(d); b >= 0; b = key_decoder_take(d)) {
        if (b == key_decoded_paste) {
            std::string text;
            key_decoder_take_paste(d, &text);
            pasted += text.size();
            continue;
        }
        if (b > 255) std::abort();
        out += static_cast<char>(b);
    }
    if (pasted > in.size()) std::abort();
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\0') continue;
        if (i + 1 == out.size() || out[i + 1] == '\0') std::abort();  // 0 without its scan code
        ++i;
    }
    if (out.size() > 2 * in.size()) std::abort();
    bool plain = true;
    for (unsigned char c : in) plain = plain && c != 27 && c != 0 && (c < 128 || d.pass_utf8);
    if (plain && out != in) std::abort();
    return 0;
}
