// Matching in one line.  A search over a whole file calls this once a line,
// so the unanchored case is the hot path: sixteen starting columns at a time
// are tested for the pattern's first and last byte (SSE2; with Match case
// off, either case of each), and only the columns where both agree are
// compared in full.  A pattern with characters above ASCII that fold is
// matched character by character from each place its first character
// could start.
#include "search/match.h"

#include <cstring>

#include "screen/options_record.h"
#include "text/lines.h"
#include "text/utf8.h"
#include "text/utf8_layout.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool same_bytes(const char* a, const char* b, int32_t n) {
    return std::memcmp(a, b, static_cast<size_t>(n)) == 0;
}

inline bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// An ASCII letter in lower case; every other byte as it is.
inline char ascii_lower(char c) {
    auto b = static_cast<unsigned>(static_cast<unsigned char>(c));
    return b - 'A' < 26u ? static_cast<char>(b | 0x20) : c;
}
inline char ascii_upper(char c) {
    auto b = static_cast<unsigned>(static_cast<unsigned char>(c));
    return b - 'a' < 26u ? static_cast<char>(b & ~0x20u) : c;
}

// Whether the n bytes agree, ASCII letters in either case.
bool same_folded(const char* a, const char* b, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (a[i] != b[i] && ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

// How the bytes of a candidate column are compared with the pattern.
enum class comparing { exact, ascii_folded };

template <comparing how>
inline bool same(const char* a, const char* b, int32_t n) {
    if constexpr (how == comparing::exact)
        return same_bytes(a, b, n);
    else
        return same_folded(a, b, n);
}

// The pattern's first and last byte, sixteen times each, in both cases.
struct literal_probe {
    char first, first_other, last, last_other;
#if defined(__SSE2__)
    __m128i first16, first_other16, last16, last_other16;
#endif
};

literal_probe probe_of(const char* pattern, int32_t n, comparing how) {
    literal_probe probe{};
    probe.first = pattern[0];
    probe.last = pattern[n - 1];
    probe.first_other = how == comparing::exact ? probe.first : ascii_upper(probe.first);
    probe.last_other = how == comparing::exact ? probe.last : ascii_upper(probe.last);
    if (how != comparing::exact) {
        probe.first = ascii_lower(probe.first);
        probe.last = ascii_lower(probe.last);
    }
#if defined(__SSE2__)
    probe.first16 = _mm_set1_epi8(probe.first);
    probe.last16 = _mm_set1_epi8(probe.last);
    probe.first_other16 = _mm_set1_epi8(probe.first_other);
    probe.last_other16 = _mm_set1_epi8(probe.last_other);
#endif
    return probe;
}

// Whether byte c is one the probe's first byte stands for.
template <comparing how>
inline bool starts_like(char c, const literal_probe& probe) {
    if constexpr (how == comparing::exact)
        return c == probe.first;
    else
        return c == probe.first || c == probe.first_other;
}

// The first column c, from <= c <= last, where the n pattern bytes start.
template <comparing how>
bool find_scalar(const char* pattern, int32_t n, const literal_probe& probe, const char* line,
                 int32_t from, int32_t last, int32_t* position) {
    for (int32_t c = from; c <= last; ++c) {
        if (starts_like<how>(line[c], probe) && same<how>(line + c, pattern, n)) {
            *position = c;
            return true;
        }
    }
    return false;
}

#if defined(__SSE2__)
constexpr int32_t block = 16;

// The probe's bytes as the blocks compare them, kept in registers.
struct block_probe {
    __m128i first, last, first_other, last_other;
};

// Columns of the 16 starting at c whose first and last pattern bytes agree.
template <comparing how>
inline unsigned candidates(const char* line, int32_t c, int32_t n, const block_probe& probe) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + c));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + c + n - 1));
    __m128i first = _mm_cmpeq_epi8(a, probe.first);
    __m128i last = _mm_cmpeq_epi8(b, probe.last);
    if constexpr (how != comparing::exact) {
        first = _mm_or_si128(first, _mm_cmpeq_epi8(a, probe.first_other));
        last = _mm_or_si128(last, _mm_cmpeq_epi8(b, probe.last_other));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(first, last)));
}

// Verifies the candidate columns of one block in order.
template <comparing how>
bool first_verified(const char* pattern, int32_t n, const char* line, int32_t c, unsigned mask,
                    int32_t* position) {
    while (mask != 0) {
        int32_t at = c + __builtin_ctz(mask);
        if (same<how>(line + at + 1, pattern + 1, n - 2 > 0 ? n - 2 : 0)) {
            *position = at;
            return true;
        }
        mask &= mask - 1;
    }
    return false;
}
#endif

// The first column c, from <= c <= last (last = length - n), of the pattern.
template <comparing how>
inline bool find_literal(const char* pattern, int32_t n, const literal_probe& probe,
                         const char* line, int32_t from, int32_t last, int32_t* position) {
    if (from > last) return false;
    if (how == comparing::exact && n == 1) {
        const void* hit =
            std::memchr(line + from, pattern[0], static_cast<size_t>(last - from + 1));
        if (hit == nullptr) return false;
        *position = static_cast<int32_t>(static_cast<const char*>(hit) - line);
        return true;
    }
#if defined(__SSE2__)
    // Blocks read columns c .. c + 15 + n - 1, so each stays inside the line.
    if (last - from + 1 >= block) {
        block_probe p;
        p.first = probe.first16;
        p.last = probe.last16;
        if constexpr (how != comparing::exact) {
            p.first_other = probe.first_other16;
            p.last_other = probe.last_other16;
        }
        int32_t c = from;
        for (; c + block - 1 <= last; c += block) {
            unsigned mask = candidates<how>(line, c, n, p);
            if (mask != 0 && first_verified<how>(pattern, n, line, c, mask, position)) return true;
        }
        if (c > last) return false;
        // The columns left over: one more block ending at the last column
        // (it overlaps columns already tested, which found nothing).
        int32_t tail = last - block + 1;
        unsigned mask = candidates<how>(line, tail, n, p) >> (c - tail);
        return mask != 0 && first_verified<how>(pattern, n, line, c, mask, position);
    }
#endif
    return find_scalar<how>(pattern, n, probe, line, from, last, position);
}

// Whether a character starts at offset p of the line (its start and its end
// are such places): no mark of the character before goes on there.
inline bool character_edge(const char* line, int32_t length, int32_t p) {
    if (p <= 0 || p >= length) return true;
    if (is_ascii(line[p]) && is_ascii(line[p - 1])) return true;
    return utf8_cluster_start(line, length, p) == p;
}

inline bool whole_at(const char* line, int32_t length, int32_t from, int32_t to) {
    return character_edge(line, length, from) && character_edge(line, length, to);
}

// The bytes of the line from column c that match the whole pattern,
// character by character (ASCII letters and cased characters above ASCII
// in either case, other bytes exactly); -1 when they do not.
int32_t folded_match_at(const char* pattern, int32_t n, const char* line, int32_t length,
                        int32_t c) {
    int32_t i = 0, j = c;
    while (i < n) {
        if (j >= length) return -1;
        if (is_ascii(pattern[i]) || is_ascii(line[j])) {
            if (ascii_lower(pattern[i]) != ascii_lower(line[j])) return -1;
            ++i;
            ++j;
            continue;
        }
        utf8_char p = utf8_char_at(pattern, n, i);
        utf8_char l = utf8_char_at(line, length, j);
        if (!p.valid || !l.valid) {
            if (pattern[i] != line[j]) return -1;
            ++i;
            ++j;
            continue;
        }
        if (p.code_point != l.code_point &&
            utf8_case_folded(p.code_point) != utf8_case_folded(l.code_point))
            return -1;
        i += p.length;
        j += l.length;
    }
    return j - c;
}

// The first column c from from on where the folded pattern matches (its end
// at the line's end when asked), with the bytes matched.
bool find_folded(const match_plan& plan, const char* line, int32_t length, int32_t from,
                 bool at_end, int32_t* position, int32_t* matched) {
    const char first = plan.text[0];
    const bool first_ascii = is_ascii(first);
    for (int32_t c = from; c < length; ++c) {
        if (first_ascii ? ascii_lower(line[c]) != ascii_lower(first) : is_ascii(line[c])) continue;
        int32_t m = folded_match_at(plan.text, plan.length, line, length, c);
        if (m < 0 || (at_end && c + m != length)) continue;
        if (plan.whole_characters && !whole_at(line, length, c, c + m)) continue;
        *position = c;
        *matched = m;
        return true;
    }
    return false;
}

// The unanchored search of one line, by how it compares: the first whole
// match at or after from.
template <comparing how>
inline bool find_in_line(const char* text, int32_t n, bool whole, const literal_probe& probe,
                         const char* line, int32_t length, int32_t from, int32_t* position) {
    int32_t at = 0;
    while (find_literal<how>(text, n, probe, line, from, length - n, &at)) {
        if (!whole || whole_at(line, length, at, at + n)) {
            *position = at;
            return true;
        }
        from = at + 1;
    }
    return false;
}

template <comparing how>
int32_t scan_lines(const match_plan& plan, line_record** line, int32_t from, int32_t limit,
                   int32_t* column) {
    // The hot loop: no call and no set-up per line.
    const char* const text = plan.text;
    const int32_t n = plan.length;
    const bool whole = plan.whole_characters;
    const literal_probe probe = probe_of(text, n, how);
    line_record* r = *line;
    int32_t passed = 0;
    for (; passed < limit && r != nullptr; ++passed, r = next_line(r), from = 0) {
        int32_t start = from < 0 ? 0 : from;
        while (find_literal<how>(text, n, probe, r->text, start, r->length - n, column)) {
            if (!whole || whole_at(r->text, r->length, *column, *column + n)) {
                *line = r;
                return passed;
            }
            start = *column + 1;
        }
    }
    *line = r;
    return passed;
}

}  // namespace

match_plan match_plan_make(const char* pattern, int32_t n) {
    match_plan plan{pattern, n, anchor_none, false, false, false};
    if (n >= 1 && pattern[0] == options.start_of_line_match)
        plan = {pattern + 1, n - 1, anchor_start, false, false, false};
    else if (n >= 1 && pattern[n - 1] == options.end_of_line_match)
        plan = {pattern, n - 1, anchor_end, false, false, false};
    const bool utf8 = current_text_state.view == text_view_utf8;
    plan.whole_characters = utf8;
    plan.ignore_case = !run_settings.match_case;
    if (plan.ignore_case && utf8)
        for (int32_t i = 0; i < plan.length && !plan.folds_utf8; ++i)
            plan.folds_utf8 = !is_ascii(plan.text[i]);
    return plan;
}

bool match_plan_find(const match_plan& plan, const char* line, int32_t length, int32_t* position,
                     int32_t* matched) {
    const int32_t s = *position < 0 ? 0 : *position;
    const int32_t n = plan.length;
    int32_t m = n;
    const comparing how = plan.ignore_case ? comparing::ascii_folded : comparing::exact;
    auto agrees = [&](int32_t at) {
        if (plan.folds_utf8) {
            m = folded_match_at(plan.text, n, line, length, at);
            return m >= 0;
        }
        if (at < 0 || at + n > length) return false;
        return how == comparing::exact ? same_bytes(line + at, plan.text, n)
                                       : same_folded(line + at, plan.text, n);
    };
    bool found = false;
    switch (plan.anchor) {
    case anchor_start:
        // Only at column 0, and only when the search starts there.
        if (s != 0 || !agrees(0)) return false;
        *position = 0;
        found = !plan.whole_characters || whole_at(line, length, 0, m);
        break;
    case anchor_end: {
        // Only at the end, and never before the start of the search.
        if (plan.folds_utf8) {
            found = find_folded(plan, line, length, s, true, position, &m);
            break;
        }
        int32_t at = length - n;
        if (at < s || !agrees(at)) return false;
        *position = at;
        found = !plan.whole_characters || whole_at(line, length, at, length);
        break;
    }
    case anchor_none:
        if (n == 0) return false;
        if (plan.folds_utf8) {
            found = find_folded(plan, line, length, s, false, position, &m);
        } else if (how == comparing::exact) {
            found = find_in_line<comparing::exact>(plan.text, n, plan.whole_characters,
                                                   probe_of(plan.text, n, how), line, length, s,
                                                   position);
        } else {
            found = find_in_line<comparing::ascii_folded>(plan.text, n, plan.whole_characters,
                                                          probe_of(plan.text, n, how), line, length,
                                                          s, position);
        }
        break;
    }
    if (found && matched != nullptr) *matched = m;
    return found;
}

int32_t match_plan_scan(const match_plan& plan, line_record** line, int32_t from, int32_t limit,
                        int32_t* column) {
    if (plan.anchor == anchor_none && plan.length > 0 && !plan.folds_utf8) {
        if (plan.ignore_case)
            return scan_lines<comparing::ascii_folded>(plan, line, from, limit, column);
        return scan_lines<comparing::exact>(plan, line, from, limit, column);
    }
    line_record* r = *line;
    int32_t passed = 0;
    for (; passed < limit && r != nullptr; ++passed, r = next_line(r), from = 0) {
        *column = from;
        if (match_plan_find(plan, r->text, r->length, column)) {
            *line = r;
            return passed;
        }
    }
    *line = r;
    return passed;
}
