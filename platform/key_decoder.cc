// The key decoder's state machine: matches held bytes against the key table,
// swallows sequences it does not know, and turns UTF-8 into code page 437
// (or passes it on, from a UTF-8 terminal).
#include <utf8proc.h>

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/terminal_sequences.h"

namespace {

constexpr uint8_t escape = 27;

// The shape of an escape sequence that the table does not hold, so that an
// unknown key (a Ctrl-Shift-F5, say) is dropped whole instead of typing its
// tail.
enum sequence_form { not_a_sequence, sequence_going_on, whole_sequence };
sequence_form sequence_shape(const std::string& s, size_t start) {
    size_t n = s.size();
    if (n == start + 1) return sequence_going_on;
    uint8_t kind = s[start + 1];
    if (kind == escape) {  // ESC then a sequence: Alt with that key
        if (n == start + 2) return sequence_going_on;
        uint8_t next = s[start + 2];
        if (next != '[' && next != 'O') return not_a_sequence;
        return sequence_shape(s, start + 1);
    }
    if (kind != '[' && kind != 'O') return not_a_sequence;
    size_t i = start + 2;
    if (kind == '[' && i < n && s[i] == '[') {  // Linux console: ESC [ [ letter
        if (i + 1 == n) return sequence_going_on;
        uint8_t last = s[i + 1];
        return last >= 0x40 && last <= 0x7E && i + 2 == n ? whole_sequence : not_a_sequence;
    }
    while (i < n && s[i] >= 0x30 && s[i] <= 0x3F) ++i;  // parameters
    if (kind == '[')
        while (i < n && s[i] >= 0x20 && s[i] <= 0x2F) ++i;  // intermediates
    if (i == n) return sequence_going_on;
    uint8_t final = s[i];
    if (final < 0x40 || final > 0x7E) return not_a_sequence;
    return i + 1 == n ? whole_sequence : not_a_sequence;
}

// Length of the UTF-8 character a lead byte starts, or 0 for no lead byte.
int utf8_length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void deliver(key_decoder& d, uint8_t byte) {
    d.decoded.push_back(byte);
    if (byte == 0) d.decoded.push_back(3);  // Ctrl-@ is the extended key 0, 3
}

void deliver_all(key_decoder& d, const std::string& dos) {
    for (char c : dos) d.decoded.push_back(static_cast<uint8_t>(c));
}

// Gives the UTF-8 character in d.pending (complete and well formed) as its
// code page 437 byte, or nothing when the code page has no such glyph; for
// a UTF-8 terminal, a valid character as its bytes and any other bytes one
// by one, as they came.
void deliver_utf8(key_decoder& d, int length) {
    if (d.pass_utf8) {
        utf8proc_int32_t code_point;
        bool valid = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(d.pending.data()),
                                      length, &code_point) == length;
        for (int i = 0; i < (valid ? length : 1); ++i)
            d.decoded.push_back(static_cast<uint8_t>(d.pending[i]));
        d.pending.erase(0, valid ? length : 1);
        return;
    }
    uint32_t c = static_cast<uint8_t>(d.pending[0]) & (0x7F >> length);
    for (int i = 1; i < length; ++i) c = (c << 6) | (static_cast<uint8_t>(d.pending[i]) & 0x3F);
    static const uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c >= smallest[length]) {
        int b = cp437_from_code_point(c);
        if (b >= 0) d.decoded.push_back(static_cast<uint8_t>(b));
    }
    d.pending.erase(0, length);
}

// Resolves what is held as far as it can; leaves the start of an unfinished
// sequence or character in d.pending.
void resolve(key_decoder& d) {
    while (!d.pending.empty()) {
        uint8_t first = d.pending[0];
        if (d.pending == seq::paste_begin) {
            // Everything up to the end marker is text, whatever it holds.
            d.in_paste = true;
            d.paste.clear();
            d.pending.clear();
            return;
        }
        if (first == escape) {
            std::string dos;
            key_table_fit match = key_table_match(d.pending, &dos);
            if (match == whole_entry) {
                deliver_all(d, dos);
                d.pending.clear();
                return;
            }
            if (match != fits_nothing) return;  // wait for the rest
            sequence_form shape = sequence_shape(d.pending, 0);
            if (shape == sequence_going_on) return;
            if (shape == whole_sequence) {  // a key the table does not know: drop it
                d.pending.clear();
                return;
            }
            deliver(d, escape);  // ESC alone, then whatever followed
            d.pending.erase(0, 1);
            continue;
        }
        int length = utf8_length(first);
        if (length > 0) {
            int have = static_cast<int>(d.pending.size());
            int i = 1;
            while (i < have && i < length && (static_cast<uint8_t>(d.pending[i]) & 0xC0) == 0x80)
                ++i;
            if (i == length) {
                deliver_utf8(d, length);
                continue;
            }
            if (i == have) return;  // more continuation bytes to come
            // Broken UTF-8 (a Latin-1 terminal, say): the byte as it came.
        }
        deliver(d, first);
        d.pending.erase(0, 1);
    }
}

void hand_on_paste(key_decoder& d) {
    d.pastes.push_back(std::move(d.paste));
    d.paste.clear();
    d.decoded.push_back(key_decoded_paste);
    d.in_paste = false;
}

// A byte of a paste: kept, and the paste handed on at its end marker or
// when it has grown to its limit.
void take_paste_byte(key_decoder& d, uint8_t byte) {
    d.paste.push_back(static_cast<char>(byte));
    constexpr size_t end_length = sizeof seq::paste_end - 1;
    if (d.paste.size() >= end_length &&
        d.paste.compare(d.paste.size() - end_length, end_length, seq::paste_end) == 0) {
        d.paste.resize(d.paste.size() - end_length);
        hand_on_paste(d);
        return;
    }
    if (d.paste.size() >= d.paste_limit) hand_on_paste(d);
}

}  // namespace

void key_decoder_feed(key_decoder& decoder, uint8_t byte) {
    if (decoder.in_paste) {
        take_paste_byte(decoder, byte);
        return;
    }
    decoder.pending.push_back(static_cast<char>(byte));
    resolve(decoder);
}

void key_decoder_expire(key_decoder& decoder) {
    while (!decoder.pending.empty()) {
        std::string dos;
        if (decoder.pending[0] == escape &&
            key_table_match(decoder.pending, &dos) == entry_and_starts_longer) {
            deliver_all(decoder, dos);
            decoder.pending.clear();
            return;
        }
        std::string rest = decoder.pending.substr(1);
        deliver(decoder, static_cast<uint8_t>(decoder.pending[0]));
        decoder.pending.clear();
        for (char c : rest) {
            decoder.pending.push_back(c);
            resolve(decoder);
        }
    }
}

bool key_decoder_incomplete(const key_decoder& decoder) { return !decoder.pending.empty(); }

bool key_decoder_in_paste(const key_decoder& decoder) { return decoder.in_paste; }

void key_decoder_end_paste(key_decoder& decoder) {
    if (decoder.in_paste) hand_on_paste(decoder);
}

int key_decoder_take(key_decoder& decoder) {
    if (decoder.decoded.empty()) return -1;
    int byte = decoder.decoded.front();
    decoder.decoded.pop_front();
    return byte;
}

void key_decoder_take_paste(key_decoder& decoder, std::string* text) {
    text->clear();
    if (decoder.pastes.empty()) return;
    *text = std::move(decoder.pastes.front());
    decoder.pastes.pop_front();
}

void key_decoder_clear(key_decoder& decoder) {
    decoder.pending.clear();
    decoder.decoded.clear();
    decoder.in_paste = false;
    decoder.paste.clear();
    decoder.pastes.clear();
}

int key_escape_delay(const char* escdelay) {
    if (escdelay == nullptr || *escdelay == '\0') return key_default_escape_delay;
    char* end = nullptr;
    long ms = std::strtol(escdelay, &end, 10);
    if (*end != '\0' || ms < 0 || ms > 10000) return key_default_escape_delay;
    return static_cast<int>(ms);
}
