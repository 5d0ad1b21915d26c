// Matching in one line.  A search over a whole file calls this once a line,
// so the unanchored case is the hot path: sixteen starting columns at a time
// are tested for the pattern's first and last byte (SSE2), and only the
// columns where both agree are compared in full.
#include "search/match.h"

#include <cstring>

#include "screen/options_record.h"
#include "text/lines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool same_bytes(const char* a, const char* b, int32_t n) {
    return std::memcmp(a, b, static_cast<size_t>(n)) == 0;
}

// The first column c, from <= c <= last, where the n pattern bytes start.
bool find_scalar(const char* pattern, int32_t n, const char* line, int32_t from, int32_t last,
                 int32_t* position) {
    const char first = pattern[0];
    for (int32_t c = from; c <= last; ++c) {
        if (line[c] == first && same_bytes(line + c, pattern, n)) {
            *position = c;
            return true;
        }
    }
    return false;
}

#if defined(__SSE2__)
constexpr int32_t block = 16;

// Columns of the 16 starting at c whose first and last pattern bytes agree.
unsigned candidates(const char* line, int32_t c, int32_t n, __m128i first, __m128i last) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + c));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + c + n - 1));
    __m128i both = _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last));
    return static_cast<unsigned>(_mm_movemask_epi8(both));
}

// Verifies the candidate columns of one block in order.
bool first_verified(const char* pattern, int32_t n, const char* line, int32_t c, unsigned mask,
                    int32_t* position) {
    while (mask != 0) {
        int32_t at = c + __builtin_ctz(mask);
        if (same_bytes(line + at + 1, pattern + 1, n - 2 > 0 ? n - 2 : 0)) {
            *position = at;
            return true;
        }
        mask &= mask - 1;
    }
    return false;
}
#endif

// The pattern's first and last byte, sixteen times each.
struct literal_probe {
#if defined(__SSE2__)
    __m128i first, last;
#endif
};

literal_probe probe_of(const char* pattern, int32_t n) {
    literal_probe probe{};
#if defined(__SSE2__)
    probe.first = _mm_set1_epi8(pattern[0]);
    probe.last = _mm_set1_epi8(pattern[n - 1]);
#else
    (void)pattern;
    (void)n;
#endif
    return probe;
}

// The first column c, from <= c <= last (last = length - n), of the pattern.
inline bool find_literal(const char* pattern, int32_t n, const literal_probe& probe,
                         const char* line, int32_t from, int32_t last, int32_t* position) {
    if (from > last) return false;
    if (n == 1) {
        const void* hit =
            std::memchr(line + from, pattern[0], static_cast<size_t>(last - from + 1));
        if (hit == nullptr) return false;
        *position = static_cast<int32_t>(static_cast<const char*>(hit) - line);
        return true;
    }
#if defined(__SSE2__)
    // Blocks read columns c .. c + 15 + n - 1, so each stays inside the line.
    if (last - from + 1 >= block) {
        const __m128i first = probe.first, final = probe.last;
        int32_t c = from;
        for (; c + block - 1 <= last; c += block) {
            unsigned mask = candidates(line, c, n, first, final);
            if (mask != 0 && first_verified(pattern, n, line, c, mask, position)) return true;
        }
        if (c > last) return false;
        // The columns left over: one more block ending at the last column
        // (it overlaps columns already tested, which found nothing).
        int32_t tail = last - block + 1;
        unsigned mask = candidates(line, tail, n, first, final) >> (c - tail);
        return mask != 0 && first_verified(pattern, n, line, c, mask, position);
    }
#endif
    return find_scalar(pattern, n, line, from, last, position);
}

}  // namespace

match_plan match_plan_make(const char* pattern, int32_t n) {
    if (n >= 1 && pattern[0] == options.start_of_line_match)
        return {pattern + 1, n - 1, anchor_start};
    if (n >= 1 && pattern[n - 1] == options.end_of_line_match) return {pattern, n - 1, anchor_end};
    return {pattern, n, anchor_none};
}

bool match_plan_find(const match_plan& plan, const char* line, int32_t length, int32_t* position) {
    const int32_t s = *position < 0 ? 0 : *position;
    const int32_t n = plan.length;
    switch (plan.anchor) {
    case anchor_start:
        // Only at column 0, and only when the search starts there.
        if (s != 0 || length < n || !same_bytes(line, plan.text, n)) return false;
        *position = 0;
        return true;
    case anchor_end: {
        // Only at the end, and never before the start of the search.
        int32_t at = length - n;
        if (at < 0 || at < s || !same_bytes(line + at, plan.text, n)) return false;
        *position = at;
        return true;
    }
    case anchor_none: break;
    }
    if (n == 0) return false;
    return find_literal(plan.text, n, probe_of(plan.text, n), line, s, length - n, position);
}

int32_t match_plan_scan(const match_plan& plan, line_record** line, int32_t from, int32_t limit,
                        int32_t* column) {
    line_record* r = *line;
    int32_t passed = 0;
    if (plan.anchor == anchor_none && plan.length > 0) {
        // The hot loop: no call and no set-up per line.
        const int32_t n = plan.length;
        const literal_probe probe = probe_of(plan.text, n);
        for (; passed < limit && r != nullptr; ++passed, r = next_line(r), from = 0) {
            if (find_literal(plan.text, n, probe, r->text, from < 0 ? 0 : from, r->length - n,
                             column)) {
                *line = r;
                return passed;
            }
        }
    } else {
        for (; passed < limit && r != nullptr; ++passed, r = next_line(r), from = 0) {
            *column = from;
            if (match_plan_find(plan, r->text, r->length, column)) {
                *line = r;
                return passed;
            }
        }
    }
    *line = r;
    return passed;
}
