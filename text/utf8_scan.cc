// The view scan, 64 bytes at a time: a window of ASCII is passed over at
// once, one of valid UTF-8 is checked and counted at once, and only a
// window holding an invalid byte is taken character by character.
#include "text/utf8_scan.h"

#include <cstring>

#include "text/utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr size_t window = 64;

// Whether the 64 bytes at p are all ASCII.
inline bool is_ascii_window(const unsigned char* p) {
#if defined(__SSE2__)
    auto load = [p](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + k); };
    __m128i any = _mm_or_si128(_mm_or_si128(load(0), load(1)), _mm_or_si128(load(2), load(3)));
    return _mm_movemask_epi8(any) == 0;
#else
    uint64_t any = 0, word;
    for (size_t k = 0; k < window; k += sizeof word) {
        std::memcpy(&word, p + k, sizeof word);
        any |= word;
    }
    return (any & 0x8080808080808080ull) == 0;
#endif
}

#if defined(__x86_64__)
// The check of a window uses AVX2's byte shuffles (x86-64 processors since
// 2013; without them each window goes character by character).  Each byte
// is looked up by the high and low half of the byte before it and the high
// half of its own: three tables whose bits, ANDed, flag every pair of bytes
// that no valid character has (a lead without its continuation bytes, one
// too many, an overlong form, a surrogate, a value above U+10FFFF); the
// third and fourth bytes of a character are told by the lead two or three
// bytes back.
constexpr uint8_t too_short = 1 << 0;       // a lead followed by ASCII or a lead
constexpr uint8_t too_long = 1 << 1;        // ASCII followed by a continuation byte
constexpr uint8_t overlong_3 = 1 << 2;      // E0 80..9F
constexpr uint8_t too_large = 1 << 3;       // F4 90..BF, F5..FF 90..BF
constexpr uint8_t surrogate = 1 << 4;       // ED A0..BF
constexpr uint8_t overlong_2 = 1 << 5;      // C0, C1
constexpr uint8_t too_large_1000 = 1 << 6;  // F5..FF 80..8F
constexpr uint8_t overlong_4 = 1 << 6;      // F0 80..8F
constexpr uint8_t two_continuations = 1 << 7;
constexpr uint8_t carry = too_short | too_long | two_continuations;
constexpr uint8_t high_f = too_short | too_large | too_large_1000 | overlong_4;
constexpr uint8_t large = carry | too_large | too_large_1000;
constexpr uint8_t second_8 =
    too_long | overlong_2 | two_continuations | overlong_3 | too_large_1000 | overlong_4;
constexpr uint8_t second_9 = too_long | overlong_2 | two_continuations | overlong_3 | too_large;
constexpr uint8_t second_ab = too_long | overlong_2 | two_continuations | surrogate | too_large;

// Two blocks of 32 bytes; each table is given for both halves of a
// register, where the shuffles look up.
#define C(x) static_cast<char>(x)
#define BOTH_LANES(...) _mm256_setr_epi8(__VA_ARGS__, __VA_ARGS__)
__attribute__((target("avx2"))) size_t take_valid_window(utf8_tally* t, const unsigned char* p) {
    const __m256i first_high =
        BOTH_LANES(C(too_long), C(too_long), C(too_long), C(too_long), C(too_long), C(too_long),
                   C(too_long), C(too_long), C(two_continuations), C(two_continuations),
                   C(two_continuations), C(two_continuations), C(too_short | overlong_2),
                   C(too_short), C(too_short | overlong_3 | surrogate), C(high_f));
    const __m256i first_low =
        BOTH_LANES(C(carry | overlong_3 | overlong_2 | overlong_4), C(carry | overlong_2), C(carry),
                   C(carry), C(carry | too_large), C(large), C(large), C(large), C(large), C(large),
                   C(large), C(large), C(large), C(large | surrogate), C(large), C(large));
    const __m256i second_high =
        BOTH_LANES(C(too_short), C(too_short), C(too_short), C(too_short), C(too_short),
                   C(too_short), C(too_short), C(too_short), C(second_8), C(second_9), C(second_ab),
                   C(second_ab), C(too_short), C(too_short), C(too_short), C(too_short));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    __m256i before = _mm256_setzero_si256();  // the window starts a character: ASCII before it
    __m256i error = _mm256_setzero_si256();
    uint64_t leads = 0;
    for (int k = 0; k < 2; ++k) {
        __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p) + k);
        __m256i carried = _mm256_permute2x128_si256(before, in, 0x21);
        __m256i prev1 = _mm256_alignr_epi8(in, carried, 15);
        __m256i prev2 = _mm256_alignr_epi8(in, carried, 14);
        __m256i prev3 = _mm256_alignr_epi8(in, carried, 13);
        __m256i flags = _mm256_and_si256(
            _mm256_and_si256(_mm256_shuffle_epi8(
                                 first_high, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble)),
                             _mm256_shuffle_epi8(first_low, _mm256_and_si256(prev1, nibble))),
            _mm256_shuffle_epi8(second_high, _mm256_and_si256(_mm256_srli_epi16(in, 4), nibble)));
        // A third or fourth byte: its lead is two or three bytes back.
        __m256i later = _mm256_or_si256(_mm256_subs_epu8(prev2, _mm256_set1_epi8(C(0xE0 - 0x80))),
                                        _mm256_subs_epu8(prev3, _mm256_set1_epi8(C(0xF0 - 0x80))));
        error = _mm256_or_si256(
            error, _mm256_xor_si256(_mm256_and_si256(later, _mm256_set1_epi8(C(0x80))), flags));
        __m256i lead = _mm256_cmpeq_epi8(_mm256_max_epu8(in, _mm256_set1_epi8(C(0xC0))), in);
        leads |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(lead)))
                 << (32 * k);
        before = in;
    }
    if (!_mm256_testz_si256(error, error)) return 0;
    // A character the window's end cuts off is checked whole in the next one.
    size_t taken = p[61] >= 0xF0 ? 61 : p[62] >= 0xE0 ? 62 : p[63] >= 0xC0 ? 63 : window;
    uint64_t inside = taken == window ? ~0ull : (1ull << taken) - 1;
    t->sequences += static_cast<uint64_t>(__builtin_popcountll(leads & inside));
    return taken;
}
#undef BOTH_LANES
#undef C

// The check of a window this processor can run, or null.
using window_check = size_t (*)(utf8_tally* t, const unsigned char* p);
window_check window_check_here() {
    static const window_check check = __builtin_cpu_supports("avx2") ? take_valid_window : nullptr;
    return check;
}
#else
using window_check = size_t (*)(utf8_tally* t, const unsigned char* p);
window_check window_check_here() { return nullptr; }
#endif

// Tallies the characters at p (a character boundary) up to at least `until`
// one by one; returns where it stopped, or end.  A character cut off by end
// is held.
const unsigned char* take_characters(utf8_tally* t, const unsigned char* p,
                                     const unsigned char* until, const unsigned char* end) {
    while (p < until) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int32_t length = utf8_sequence_length(p, static_cast<int32_t>(end - p < 4 ? end - p : 4));
        if (length > 0) {
            t->sequences += length > 1;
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
    // Windows of 64 bytes; one with a character that is not valid, and the
    // last bytes, character by character.
    window_check check = window_check_here();
    while (check != nullptr && static_cast<size_t>(end - p) >= window) {
        if (is_ascii_window(p)) {
            p += window;
            continue;
        }
        size_t taken = check(t, p);
        p = taken > 0 ? p + taken : take_characters(t, p, p + window, end);
    }
    take_characters(t, p, end, end);
}

void utf8_tally_finish(utf8_tally* t) {
    t->invalid_bytes += static_cast<uint64_t>(t->held_length);
    t->held_length = 0;
}
