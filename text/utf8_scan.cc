// The view scan: ASCII is passed over 64 bytes at a time (16 without SSE2);
// each run of bytes above ASCII is taken character by character.
#include "text/utf8_scan.h"

#include <cstring>

#include "text/utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The first byte above ASCII at or after p, or end.
const unsigned char* skip_ascii(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    while (end - p >= 64) {
        auto load = [p](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + i); };
        __m128i any = _mm_or_si128(_mm_or_si128(load(0), load(1)), _mm_or_si128(load(2), load(3)));
        if (_mm_movemask_epi8(any) != 0) break;
        p += 64;
    }
    while (end - p >= 16) {
        int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p < 0x80) ++p;
    return p;
}

// Tallies the run of characters above ASCII at p; returns where ASCII
// starts again, or end.  A character cut off by end is held.
const unsigned char* take_high_run(utf8_tally* t, const unsigned char* p,
                                   const unsigned char* end) {
    while (p < end && *p >= 0x80) {
        int32_t length = utf8_sequence_length(p, static_cast<int32_t>(end - p < 4 ? end - p : 4));
        if (length > 0) {
            ++t->sequences;
            p += length;
        } else if (length < 0) {
            t->held_length = static_cast<int32_t>(end - p);
            std::memcpy(t->held, p, static_cast<size_t>(t->held_length));
            return end;
        } else {
            ++t->invalid_bytes;
            ++p;
        }
    }
    return p;
}

}  // namespace

void utf8_tally_feed(utf8_tally* t, const char* bytes, size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + n;
    if (t->held_length > 0 && n > 0) {
        // The held start with what this piece adds to it.
        unsigned char joined[4];
        int32_t held = t->held_length;
        std::memcpy(joined, t->held, static_cast<size_t>(held));
        int32_t added = 4 - held < static_cast<int32_t>(n) ? 4 - held : static_cast<int32_t>(n);
        std::memcpy(joined + held, p, static_cast<size_t>(added));
        int32_t length = utf8_sequence_length(joined, held + added);
        t->held_length = 0;
        if (length > 0) {
            ++t->sequences;
            p += length - held;
        } else if (length < 0) {
            std::memcpy(t->held, joined, static_cast<size_t>(held + added));
            t->held_length = held + added;
            return;
        } else {
            // The lead and the continuation bytes held after it start nothing.
            t->invalid_bytes += static_cast<uint64_t>(held);
        }
    }
    while (p < end) {
        p = skip_ascii(p, end);
        p = take_high_run(t, p, end);
    }
}

void utf8_tally_finish(utf8_tally* t) {
    t->invalid_bytes += static_cast<uint64_t>(t->held_length);
    t->held_length = 0;
}
