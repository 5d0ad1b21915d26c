// The line checksum of the text figures: a text's little-endian 32-bit
// words, then each remaining byte as a signed value.
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/bytes.h"

namespace {

// The sum of the 1 to 3 bytes (sign extended) before end, as many as
// count says (0 to 3), without a branch on count: the lines of a text have
// lengths of every remainder, and a mispredicted branch costs more than
// the sum.  At least four bytes lie before end.
uint32_t tail_bytes_sum(const char* end, int32_t count) {
    uint32_t word;
    std::memcpy(&word, end - 4, sizeof word);
    auto byte = [word](int k) {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(word >> (8 * k))));
    };
    return (count >= 1 ? byte(3) : 0) + (count >= 2 ? byte(2) : 0) + (count >= 3 ? byte(1) : 0);
}

}  // namespace

int32_t line_checksum(const char* text, int32_t length) {
    if (length <= 0) return 0;
    int32_t words = length / 4;
    uint32_t sum = 0;
#if defined(__SSE2__)
    if (words >= 4) {
        // Four words at a time; the sum wraps the same in any order.  The
        // last 1 to 3 words come from the 16 bytes that end with them, the
        // words already counted masked off.
        int32_t wide = words / 4 * 4;
        __m128i lanes = _mm_setzero_si128();
        for (int32_t i = 0; i < wide; i += 4)
            lanes = _mm_add_epi32(lanes,
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 4 * i)));
        alignas(16) static const uint32_t keep_last[4][4] = {
            {0, 0, 0, 0}, {0, 0, 0, ~0u}, {0, 0, ~0u, ~0u}, {0, ~0u, ~0u, ~0u}};
        __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 4 * words - 16));
        lanes = _mm_add_epi32(
            lanes,
            _mm_and_si128(
                last, _mm_load_si128(reinterpret_cast<const __m128i*>(keep_last[words - wide]))));
        alignas(16) uint32_t lane[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lane), lanes);
        sum = lane[0] + lane[1] + lane[2] + lane[3];
    } else {
        sum = static_cast<uint32_t>(sum_words(text, words));
    }
#else
    sum = static_cast<uint32_t>(sum_words(text, words));
#endif
    int32_t rest = length - words * 4;
    if (length >= 4) {
        sum += tail_bytes_sum(text + length, rest);
    } else {
        for (int32_t i = words * 4; i < length; ++i)
            sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    }
    return static_cast<int32_t>(sum);
}
