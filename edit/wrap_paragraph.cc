// Refilling one paragraph: the search for it, the decision, the filling of
// its words into new lines (justified when Right Justify is on), and the
// exchange of the lines that changed, with the undo record that gives the
// old ones back.  Lines that come out as they were keep their records.
#include "edit/wrap_paragraph.h"

#include <algorithm>
#include <cstring>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "edit/buffers.h"
#include "edit/wrap_text.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "text/utf8_layout.h"
#include "text/view_columns.h"
#include "undo/undo.h"

bool paragraph_find(line_record* line, int32_t index, paragraph_span* span) {
    while (line->length == 0 && next_line(line) != nullptr) {
        line = next_line(line);
        ++index;
    }
    if (line->length == 0) return false;
    line_record* first = line;
    while (prev_line(first) != nullptr && prev_line(first)->length != 0) {
        first = prev_line(first);
        --index;
    }
    *span = {first, nullptr, index, 0};
    return true;
}

namespace {

// One old line as the wrap reads it: the cursor's line is read from a copy
// that holds the blank after its end, and its cursor column is kept.  The
// parts of a long line are read as the one line they are, joined without
// a blank.
struct source_line {
    const char* text;
    int32_t length;
    int32_t kept;       // the cursor's column, or -1
    int32_t kept_part;  // the record of the line that holds it, from the line's first
    char copy[line_buffer_size + 1];
    std::string joined;  // the parts of a long line
};

void read_source(const line_record* line, const wrap_cursor& cursor, source_line* s) {
    s->text = line->text;
    s->length = line->length;
    s->kept = -1;
    s->kept_part = 0;
    if (line != cursor.line) return;
    int32_t n = std::min<int32_t>(line->length, max_line_length);
    std::memcpy(s->copy, line->text, static_cast<size_t>(n));
    s->kept = std::clamp<int32_t>(cursor.column, 0, n);
    if (s->kept == n) s->copy[n++] = ' ';
    s->text = s->copy;
    s->length = n;
}

// Whether the paragraph goes on from line in a part of the same long line.
bool part_follows(const line_record* line) {
    return line_joins_next(line) && next_line(line)->length != 0;
}

// Reads *line and, while it continues into the next record of the
// paragraph, that one too: *line ends on the last record read, and each
// record read after the first is counted in *offset and watched.
template <typename watcher>
void read_line_parts(line_record** line, const wrap_cursor& cursor, source_line* s, int32_t* offset,
                     watcher&& watch_part) {
    read_source(*line, cursor, s);
    if (!part_follows(*line)) return;
    std::string& joined = s->joined;
    joined.assign(s->text, static_cast<size_t>(s->length));
    if (s->kept >= 0 && s->kept == (*line)->length) joined.pop_back();  // not the run's end
    int32_t kept = s->kept, kept_part = 0;
    for (int32_t part = 1; part_follows(*line); ++part) {
        *line = next_line(*line);
        ++*offset;
        watch_part(*line, *offset);
        if (*line == cursor.line) {
            kept = static_cast<int32_t>(joined.size()) +
                   std::clamp<int32_t>(cursor.column, 0, (*line)->length);
            kept_part = part;
        }
        joined.append((*line)->text, static_cast<size_t>((*line)->length));
    }
    if (kept >= static_cast<int32_t>(joined.size())) {
        kept = static_cast<int32_t>(joined.size());
        joined.push_back(' ');
    }
    s->text = joined.data();
    s->length = static_cast<int32_t>(joined.size());
    s->kept = kept;
    s->kept_part = kept_part;
}

// The blanks that start the new lines.
struct wrap_margins {
    int32_t first_indent;  // the first new line
    int32_t body_indent;   // the others
    bool operator==(const wrap_margins&) const = default;
};

// The margins for a first indent d and a body indent: a negative left
// margin keeps them, any other moves the smaller one onto it.
wrap_margins margins_for(int32_t d, int32_t body) {
    const int32_t left = options.left_margin;
    if (left < 0) return {d, body};
    if (body > d) return {left, left + (body - d)};
    return {left + (d - body), left};
}

// What the deciding steps find out about the old lines.
struct paragraph_tally {
    int32_t d;              // indent of the first line
    int32_t changes;        // indent changes from line to line
    int32_t previous;       // indent of the latest line read
    bool too_dense;         // a long line after the first starts with a word past the margin
    int32_t cursor_offset;  // the cursor's line, counted from the first, or -1
    bool parts;             // a record of it is a part of a long line
    int32_t body() const { return changes == 1 ? previous : d; }
};

void tally_first(paragraph_tally* t, const source_line& s) {
    t->d = t->previous = wrap_indent(s.text, s.length, s.kept);
    t->changes = 0;
    t->too_dense = false;
    t->cursor_offset = s.kept >= 0 ? s.kept_part : -1;
    t->parts = false;
}

// The display column of the first place before end where the text may be
// broken between two wide characters; end's column when there is none.
int32_t first_wide_break(const char* text, int32_t length, int32_t end) {
    bool wide_before = false;
    int32_t column = 0;
    for (int32_t p = 0; p < end; p = utf8_cluster_end(text, length, p)) {
        const int w = utf8_cluster_width(text, length, p);
        if (wide_before && w == 2) return column;
        wide_before = w == 2;
        column += w;
    }
    return column;
}

// The display columns of a line: narrow Latin letters of two bytes are
// counted on the way, any other character above ASCII through its layout.
int32_t line_width(text_view shown, const char* text, int32_t length) {
    if (shown != text_view_utf8) return length;
    int32_t continuations = 0;
    for (int32_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) continue;
        const bool narrow = c >= 0xC3 && c <= 0xCB && i + 1 < length &&
                            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!narrow) return view_width(shown, text, length);
        ++continuations;
        ++i;
    }
    return length - continuations;
}

// What a line's reading returns when it did not count the line's display
// columns on the way.
constexpr int32_t width_not_counted = -1;

// offset: the line's first record, counted from the paragraph's first;
// width: the line's display columns, or width_not_counted.
void tally_next(paragraph_tally* t, const source_line& s, int32_t offset, int32_t width) {
    if (s.kept >= 0) t->cursor_offset = offset + s.kept_part;
    int32_t indent = wrap_indent(s.text, s.length, s.kept);
    if (indent != t->previous) ++t->changes;
    t->previous = indent;
    const int32_t right = options.right_margin;
    if (s.length < right) return;
    const text_view shown = current_text_state.view;
    if (width == width_not_counted) width = line_width(shown, s.text, s.length);
    if (width < right) return;
    // Dense: no blank, or the first word ends past the margin, and, in the
    // UTF-8 view, it cannot be broken between two wide characters before it.
    int32_t blank = wrap_skip_word(s.text, 0, s.length, s.kept);
    if (blank < s.length && view_column_of(shown, s.text, s.length, blank) <= right) return;
    if (shown == text_view_utf8 && first_wide_break(s.text, s.length, blank) <= right) return;
    t->too_dense = true;
}

// The margins that the paragraph most likely needs, read from its first
// two lines: right unless its indent changes after the second line.
wrap_margins likely_margins(const paragraph_span& span, const wrap_cursor& cursor) {
    source_line s;
    read_source(span.first, cursor, &s);
    int32_t d = wrap_indent(s.text, s.length, s.kept);
    int32_t body = d;
    line_record* second = next_line(span.first);
    if (second != nullptr && second->length != 0) {
        read_source(second, cursor, &s);
        body = wrap_indent(s.text, s.length, s.kept);
    }
    return margins_for(d, body);
}

bool same_text(const line_record* line, const char* text, int32_t length) {
    return line->length == length &&
           std::memcmp(line->text, text, static_cast<size_t>(length)) == 0;
}

// Room past a line's end for the copies done sixteen bytes at a time.
constexpr int32_t copy_slack = 32;
constexpr char sixteen_blanks[] = "                ";

// Hides the step from the compiler: a loop of 16-byte copies
// would otherwise become a call of the library's memcpy, whose branches
// on the length cost more than the copies themselves.
void opaque_step(int32_t* c) { asm("" : "+r"(*c)); }

// Copies n bytes (n may be 0) sixteen at a time: both sides have
// copy_slack bytes of room past n.  The first sixteen go whatever n is,
// so that a word or a gap costs no branch.
void copy_in_steps(char* to, const char* from, int32_t n) {
    std::memcpy(to, from, 16);
    for (int32_t c = 16; c < n; c += 16, opaque_step(&c)) std::memcpy(to + c, from + c, 16);
}

// Copies n bytes to a place without room past them: sixteen at a time,
// the last sixteen ending at n.
void copy_exactly(char* to, const char* from, int32_t n) {
    if (n < 16) {
        std::memcpy(to, from, static_cast<size_t>(n));
        return;
    }
    for (int32_t c = 0; c + 16 < n; c += 16, opaque_step(&c)) std::memcpy(to + c, from + c, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
}

// Writes n blanks (n may be 0) sixteen at a time, with the same room.
void blanks_in_steps(char* to, int32_t n) {
    std::memcpy(to, sixteen_blanks, 16);
    for (int32_t c = 16; c < n; c += 16) std::memcpy(to + c, sixteen_blanks, 16);
}

// Bits of the blanks of a text, 64 to a word, with two words of room past
// the last so that 128 bits from any position can be read and written.
constexpr int32_t blank_words = (line_buffer_size + 63) / 64;
struct blank_bits {
    uint64_t w[blank_words + 2];
};

// Set bits of x, counted in place (the build targets no popcount
// instruction, and the library call costs more than this).
int32_t bits_set(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int32_t>((x * 0x0101010101010101ull) >> 56);
}

// The low n bits (n may be below 0 or above 64), without a branch.
uint64_t low_bits(int32_t n) { return n >= 64 ? ~uint64_t{0} : n > 0 ? (uint64_t{1} << n) - 1 : 0; }

// Sets in to the bits [from, from + n) of bits (n <= 64) at position at.
// Each shift is split in two where one would be by 64.
void copy_64_bits(blank_bits* to, int32_t at, const blank_bits& bits, int32_t from, int32_t n) {
    const int32_t k = from >> 6, r = from & 63;
    uint64_t x = ((bits.w[k] >> r) | ((bits.w[k + 1] << 1) << (63 - r))) & low_bits(n);
    const int32_t kt = at >> 6, rt = at & 63;
    to->w[kt] |= x << rt;
    to->w[kt + 1] |= (x >> 1) >> (63 - rt);
}

// Sets in to the bits [from, from + count) of bits at position at; the
// first 128 take no branch.  Inlined where runs of words are appended.
[[gnu::always_inline]] inline void copy_bits(blank_bits* to, int32_t at, const blank_bits& bits,
                                             int32_t from, int32_t count) {
    copy_64_bits(to, at, bits, from, count);
    copy_64_bits(to, at + 64, bits, from + 64, count - 64);
    for (int32_t c = 128; c < count; c += 64) copy_64_bits(to, at + c, bits, from + c, count - c);
}

// Fills words into new lines.  While every new line so far equals the old
// line at its place, no record is made for it; the others go to fresh.
struct filler {
    int32_t right;
    int32_t body_indent;
    bool justify;
    char text[line_buffer_size + copy_slack];  // the line being built
    // When justifying: the blanks of text laid between two words, so that
    // a finished line is justified without being read again.
    blank_bits gaps;
    int32_t length;
    int32_t extra;  // bytes of text that take no display column of their own
    bool has_word;
    bool utf8;                // the UTF-8 view: words are measured in display columns
    bool last_wide;           // the last word ends with a wide character
    int32_t kept;             // the cursor's character in text, or -1
    int32_t count;            // finished new lines
    line_record* old_next;    // the old line at index count while all so far are equal
    int32_t kept_front;       // leading new lines that are their old lines
    line_record* front_last;  // the last of those, or null
    line_list fresh;          // records of the new lines after those
    int32_t cursor_offset;
    int32_t cursor_column;
    line_record* cursor_line;  // the record of the cursor's new line
    bool too_long;             // a new line would pass max_line_length
};

// The display columns of the line being built.
int32_t width_of(const filler* f) { return f->length - f->extra; }

void start_line(filler* f, int32_t indent) {
    f->has_word = false;
    f->last_wide = false;
    f->extra = 0;
    f->kept = -1;
    if (indent > max_line_length) {
        f->too_long = true;
        return;
    }
    std::memset(f->text, ' ', static_cast<size_t>(indent));
    f->length = indent;
    if (f->justify) f->gaps = {};
}

// Justifies a finished line: what comes before its first word stays (the
// body indent; on the first line its indent or its hanging prefix), and
// its gaps are the bits of f->gaps below its length.  Each gap widens by
// the same amount, the leftmost ones by one blank more; when that amount
// is 0, the text after the last gap that widens moves as one block.  The
// result goes to out.
void justify_line(filler* f, char* out) {
    const int32_t length = f->length, kept = f->kept;
    const char* text = f->text;
    blank_bits& gap_bits = f->gaps;
    int32_t start = f->body_indent;
    if (f->count == 0) {
        start = wrap_hanging_prefix(text, length, f->body_indent, kept);
        if (start == 0) start = wrap_indent(text, length, kept);
        // A gap inside the hanging prefix stays as it is.
        for (int32_t k = 0; k < (start >> 6); ++k) gap_bits.w[k] = 0;
        gap_bits.w[start >> 6] &= ~low_bits(start & 63);
    }
    int32_t gaps = 0;
    for (int32_t k = 0; k <= (length >> 6); ++k) gaps += bits_set(gap_bits.w[k]);
    if (gaps <= 0) {
        std::memcpy(out, text, static_cast<size_t>(length));
        return;
    }
    const int32_t spare = f->right - (length - f->extra);
    // The room is mostly less than the gaps: one blank more for some.
    int32_t each = 1, wider = spare;
    if (spare >= gaps) {
        each = 1 + spare / gaps;
        wider = spare % gaps;
    }
    int32_t o = 0, from = 0, word_index = 0;
    uint64_t bits = gap_bits.w[0];
    auto next_gap = [&]() {
        while (bits == 0) bits = gap_bits.w[++word_index];
        int32_t at = word_index * 64 + __builtin_ctzll(bits);
        bits &= bits - 1;
        return at;
    };
    if (each == 1) {
        // Only the leftmost gaps widen, by one blank each: the text up to
        // such a gap goes in one step with it, then the blank more.
        for (int32_t k = 0; k < wider; ++k) {
            int32_t to = next_gap() + 1;
            copy_in_steps(out + o, text + from, to - from);
            o += to - from;
            out[o++] = ' ';
            from = to;
        }
    } else {
        copy_in_steps(out, text, start);  // the indent or the prefix
        o = from = start;
        for (int32_t k = 0; k < gaps; ++k) {
            int32_t to = next_gap();
            copy_in_steps(out + o, text + from, to - from);
            o += to - from;
            int32_t width = each + (k < wider ? 1 : 0);
            blanks_in_steps(out + o, width);
            o += width;
            from = to + 1;
        }
    }
    copy_in_steps(out + o, text + from, length - from);
    if (kept >= start) {
        // The kept character moves as far as the gaps before it widen.
        int32_t before = 0;
        for (int32_t k = 0; k <= (kept >> 6); ++k) {
            uint64_t w = gap_bits.w[k];
            if (k == (kept >> 6)) w &= (uint64_t{1} << (kept & 63)) - 1;
            before += bits_set(w);
        }
        f->kept = kept + before * (each - 1) + std::min(before, wider);
    }
    f->length = o + (length - from);
}

void finish_line(filler* f, bool last) {
    --f->length;  // the blank after the last word
    if (f->justify) f->gaps.w[f->length >> 6] &= ~(uint64_t{1} << (f->length & 63));
    const char* done = f->text;
    char justified[line_buffer_size + copy_slack];
    if (!last && f->justify && width_of(f) < f->right && f->length > 0) {
        justify_line(f, justified);
        done = justified;
    }
    line_record* line = f->old_next;
    if (line != nullptr && same_text(line, done, f->length)) {
        ++f->kept_front;
        f->front_last = line;
        // Past the paragraph comes an empty line or none: no new line equals it.
        f->old_next = next_line(line);
    } else {
        f->old_next = nullptr;
        line = line_record_new_exact(f->length);
        copy_exactly(line->text, done, f->length);
        list_append(&f->fresh, line);
    }
    if (f->kept >= 0) {
        f->cursor_offset = f->count;
        f->cursor_column = f->kept;
        f->cursor_line = line;
    }
    ++f->count;
}

// Makes room for a word of n bytes and width display columns: a new line
// when it does not fit after the last word.  False when the line would
// pass max_line_length.
bool room_for_word(filler* f, int32_t n, int32_t width) {
    if (f->has_word && width_of(f) + width >= f->right) {
        finish_line(f, false);
        start_line(f, f->body_indent);
        if (f->too_long) return false;
    }
    if (f->length + n > max_line_length) {
        f->too_long = true;
        return false;
    }
    return true;
}

// The word of n bytes and width columns just copied to the line's end is on it.
void end_word(filler* f, int32_t n, int32_t width) {
    f->length += n;
    f->extra += n - width;
    if (f->justify) f->gaps.w[f->length >> 6] |= uint64_t{1} << (f->length & 63);
    f->text[f->length++] = ' ';
    f->has_word = true;
}

// Appends a word (kept_at: the cursor's character in it, or -1).
void place_word(filler* f, const char* word, int32_t n, int32_t kept_at) {
    if (!room_for_word(f, n, n)) return;
    std::memcpy(f->text + f->length, word, static_cast<size_t>(n));
    if (kept_at >= 0) f->kept = f->length + kept_at;
    end_word(f, n, n);
}

// Appends the words text[from, from + n) of a line whose blanks and end are
// the bits ends; they are one blank apart.  text has copy_slack bytes of
// room past its end.  Inlined in each reading of lines, as the call would
// cost more than the copy.
[[gnu::always_inline]] inline void append_run(filler* f, const char* text, const blank_bits& ends,
                                              int32_t from, int32_t n, int32_t extra) {
    if (f->justify) copy_bits(&f->gaps, f->length, ends, from, n + 1);
    copy_in_steps(f->text + f->length, text + from, n);
    f->length += n;
    f->extra += extra;
    f->text[f->length++] = ' ';
}

// A line's text with room past its end for the copies done sixteen bytes
// at a time.
struct padded_line {
    char text[line_buffer_size + copy_slack];
};

uint32_t blanks_in_sixteen(const char* p) {
#ifdef __SSE2__
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
#else
    uint32_t m = 0;
    for (int k = 0; k < 16; ++k) m |= static_cast<uint32_t>(p[k] == ' ') << k;
    return m;
#endif
}

// The bits of a record's blanks and of its end (bit n), read without a
// byte past the end; the text goes to copy on the way, so that its words
// can be copied on sixteen bytes at a time.
void find_end_bits(const char* text, int32_t n, blank_bits* ends, padded_line* copy) {
    *ends = {};
    int32_t c = 0;
    for (; c + 16 <= n; c += 16) {
        std::memcpy(copy->text + c, text + c, 16);
        ends->w[c >> 6] |= static_cast<uint64_t>(blanks_in_sixteen(text + c)) << (c & 63);
    }
    if (c < n) {
        uint32_t m;
        if (n >= 16) {
            std::memcpy(copy->text + n - 16, text + n - 16, 16);
            m = blanks_in_sixteen(text + n - 16) >> (c + 16 - n);
        } else {
            char tail[16] = {};
            std::memcpy(tail, text, static_cast<size_t>(n));
            std::memcpy(copy->text, tail, 16);
            m = blanks_in_sixteen(tail);
        }
        ends->w[c >> 6] |= static_cast<uint64_t>(m) << (c & 63);
    }
    ends->w[n >> 6] |= uint64_t{1} << (n & 63);
}

// What the reading of a line in the UTF-8 view finds besides its blanks:
// whether it is narrow, every byte above ASCII part of a two-byte character
// from U+00C0 to U+02FF (Latin letters with accents, none of them wide or
// a mark), so that a character is a column; and the continuation bytes
// before each position, so that the columns of a range are its bytes less
// the difference of two of these counts.
struct narrow_line {
    uint8_t before[line_buffer_size + copy_slack];  // at most half of a line's bytes
    bool narrow;
};

// Sixteen bytes of a line in the UTF-8 view: the bits of its blanks, of
// its continuation bytes (0x80 to 0xBF), of its lead bytes 0xC3 to 0xCB and
// of its other bytes above ASCII.
struct sixteen_utf8 {
    uint32_t blanks, continuations, leads, others;
};

// The continuation bytes met so far, in each byte of a vector where there
// is one.
#ifdef __SSE2__
using running_count = __m128i;
running_count count_from(uint8_t n) { return _mm_set1_epi8(static_cast<char>(n)); }
uint8_t count_of(running_count c) { return static_cast<uint8_t>(_mm_cvtsi128_si32(c)); }

// Reads sixteen bytes at p, writes the continuation bytes before each of
// them (from *count on) to before, and adds theirs to *count.  Inlined:
// a call costs as much as the reading.
[[gnu::always_inline]] inline sixteen_utf8 read_sixteen_utf8(const char* p, running_count* count,
                                                             uint8_t* before) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // As signed bytes, 0x80..0xBF are -128..-65; less 0x43, 0xC3..0xCB are
    // -128..-120.
    const __m128i continuations = _mm_cmplt_epi8(v, _mm_set1_epi8(-64));
    const __m128i leads = _mm_cmplt_epi8(_mm_sub_epi8(v, _mm_set1_epi8(0x43)), _mm_set1_epi8(-119));
    sixteen_utf8 r;
    r.blanks = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
    r.continuations = static_cast<uint32_t>(_mm_movemask_epi8(continuations));
    r.leads = static_cast<uint32_t>(_mm_movemask_epi8(leads));
    r.others = static_cast<uint32_t>(_mm_movemask_epi8(v)) & ~r.continuations & ~r.leads;
    // The running sums of the continuation bytes, in four steps of shifts.
    __m128i x = _mm_and_si128(continuations, _mm_set1_epi8(1));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 1));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 2));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(before),
                     _mm_add_epi8(*count, _mm_slli_si128(x, 1)));
    // The last byte's sum in every byte.
    const __m128i all = _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_unpackhi_epi8(x, x), 0xFF), 0xFF);
    *count = _mm_add_epi8(*count, all);
    return r;
}
#else
using running_count = uint8_t;
running_count count_from(uint8_t n) { return n; }
uint8_t count_of(running_count c) { return c; }

sixteen_utf8 read_sixteen_utf8(const char* p, running_count* count, uint8_t* before) {
    sixteen_utf8 r{};
    for (int k = 0; k < 16; ++k) {
        const auto c = static_cast<unsigned char>(p[k]);
        const uint32_t bit = uint32_t{1} << k;
        before[k] = *count;
        if (c == ' ')
            r.blanks |= bit;
        else if (c >= 0x80 && c < 0xC0)
            r.continuations |= bit, ++*count;
        else if (c >= 0xC3 && c <= 0xCB)
            r.leads |= bit;
        else if (c >= 0x80)
            r.others |= bit;
    }
    return r;
}
#endif

// find_end_bits for a line in the UTF-8 view, with what narrow_line holds
// found on the same pass.  Narrow: each lead byte is followed by one
// continuation byte, and each continuation byte follows a lead byte.
void find_narrow_bits(const char* text, int32_t n, blank_bits* ends, padded_line* copy,
                      narrow_line* high) {
    *ends = {};
    running_count count = count_from(0);
    uint32_t carry = 0, bad = 0;  // carry: the last byte read is a lead byte
    int32_t c = 0;
    for (; c + 16 <= n; c += 16) {
        std::memcpy(copy->text + c, text + c, 16);
        const sixteen_utf8 r = read_sixteen_utf8(text + c, &count, high->before + c);
        ends->w[c >> 6] |= static_cast<uint64_t>(r.blanks) << (c & 63);
        bad |= (r.continuations ^ (((r.leads << 1) | carry) & 0xFFFF)) | r.others;
        carry = r.leads >> 15;
    }
    if (c < n) {
        sixteen_utf8 r;
        if (n >= 16) {
            // The last sixteen bytes again, from the count before them.
            std::memcpy(copy->text + n - 16, text + n - 16, 16);
            count = count_from(high->before[n - 16]);
            r = read_sixteen_utf8(text + n - 16, &count, high->before + n - 16);
            const int32_t seen = c + 16 - n;
            r.blanks >>= seen;
            r.continuations >>= seen;
            r.leads >>= seen;
            r.others >>= seen;
        } else {
            char tail[16] = {};
            std::memcpy(tail, text, static_cast<size_t>(n));
            std::memcpy(copy->text, tail, 16);
            r = read_sixteen_utf8(tail, &count, high->before);
        }
        ends->w[c >> 6] |= static_cast<uint64_t>(r.blanks) << (c & 63);
        // A lead byte at the end expects a continuation byte past it.
        bad |= (r.continuations ^ ((r.leads << 1) | carry)) | r.others;
    } else {
        bad |= carry;
    }
    high->before[n] = count_of(count);
    ends->w[n >> 6] |= uint64_t{1} << (n & 63);
    high->narrow = bad == 0;
}

// The first set bit at or after i in words up to last, or -1.
int32_t next_set(const blank_bits& b, int32_t i, int32_t last) {
    int32_t k = i >> 6;
    if (k > last) return -1;
    uint64_t x = b.w[k] & (~uint64_t{0} << (i & 63));
    while (x == 0) {
        if (++k > last) return -1;
        x = b.w[k];
    }
    return k * 64 + __builtin_ctzll(x);
}

// The first position at or after i that is neither a blank nor past the
// end, or n.
int32_t next_word(const blank_bits& ends, int32_t i, int32_t n) {
    const int32_t last = n >> 6;
    int32_t k = i >> 6;
    uint64_t x = ~ends.w[k] & (~uint64_t{0} << (i & 63));
    while (x == 0) {
        if (++k > last) return n;
        x = ~ends.w[k];
    }
    return std::min(n, k * 64 + __builtin_ctzll(x));
}

// The last set bit in [from, to], or -1.
int32_t last_set_in(const blank_bits& b, int32_t from, int32_t to) {
    if (from > to) return -1;
    int32_t k = to >> 6;
    const int32_t low = from >> 6;
    uint64_t x = b.w[k] & (~uint64_t{0} >> (63 - (to & 63)));
    for (;;) {
        if (k == low) x &= ~uint64_t{0} << (from & 63);
        if (x != 0) return k * 64 + 63 - __builtin_clzll(x);
        if (k == low) return -1;
        x = b.w[--k];
    }
}

// The words of a line, its blanks and end the bits ends, from column start
// on.  When the line already holds a word, the longest run of words one
// blank apart that fits on it is appended whole: each of them would be
// appended in turn.  counting: the line is narrow UTF-8 text, whose
// columns are its bytes less the continuation bytes.
template <bool counting>
void fill_words(filler* f, const char* text, int32_t n, int32_t start, const blank_bits& ends,
                const narrow_line* high) {
    blank_bits doubles;
    const int32_t last = n >> 6;
    // A bit for each blank followed by a blank or by the end.
    for (int32_t k = 0; k <= last; ++k) {
        uint64_t following = k + 1 < blank_words ? ends.w[k + 1] << 63 : 0;
        doubles.w[k] = ends.w[k] & ((ends.w[k] >> 1) | following);
    }
    // The continuation bytes before a position, counted from the line's start.
    auto extra_before = [&](int32_t p) {
        if constexpr (counting)
            return static_cast<int32_t>(high->before[p]);
        else
            return 0;
    };
    for (int32_t i = start;;) {
        i = next_word(ends, i, n);
        if (i >= n) return;
        const int32_t extra_at_i = extra_before(i);
        auto extra_in = [&](int32_t to) { return extra_before(to) - extra_at_i; };
        if (f->has_word) {
            const int32_t room = f->right - 1 - width_of(f);
            int32_t limit = i + room;
            if constexpr (counting) {
                // The bytes that show room columns from i: the first two
                // steps go without a branch, as most lines need no more.
                if (limit > i) {
                    auto step = [&](int32_t at) { return i + room + extra_in(std::min(n, at)); };
                    limit = step(limit);
                    for (int32_t more = step(limit); more != limit; more = step(limit))
                        limit = more;
                }
            }
            limit = std::min(n, limit);
            if (limit > i) {
                int32_t d = next_set(doubles, i, last);
                if (d >= 0) limit = std::min(limit, d);
                int32_t end = last_set_in(ends, i + 1, limit);
                if (end > i) {
                    append_run(f, text, ends, i, end - i, extra_in(end));
                    i = end;
                    continue;
                }
            }
        }
        int32_t j = next_set(ends, i + 1, last);
        const int32_t width = j - i - extra_in(j);
        if (!room_for_word(f, j - i, width)) return;
        copy_in_steps(f->text + f->length, text + i, j - i);
        end_word(f, j - i, width);
        i = j;
    }
}

void fill_from_utf8(filler* f, const source_line& s, int32_t start);

// Reads the words of a line without the cursor's character from column
// start on, through the bits of its blanks; in the UTF-8 view a line with
// characters other than narrow ones is read character by character.
// Returns the display columns of the whole line, or width_not_counted.
int32_t fill_from_bits(filler* f, const source_line& s, int32_t start) {
    const int32_t n = s.length;
    blank_bits ends;
    padded_line line;
    if (!f->utf8) {
        f->last_wide = false;
        find_end_bits(s.text, n, &ends, &line);
        fill_words<false>(f, line.text, n, start, ends, nullptr);
        return n;
    }
    narrow_line high;
    find_narrow_bits(s.text, n, &ends, &line, &high);
    if (!high.narrow) {
        fill_from_utf8(f, s, start);
        return width_not_counted;
    }
    f->last_wide = false;
    fill_words<true>(f, line.text, n, start, ends, &high);
    return n - high.before[n];
}

// Whether the n bytes are all ASCII.
bool all_ascii(const char* text, int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

// In the UTF-8 view, a blank parts words unless it is the cursor's
// character or a combining mark goes on it.
bool parts_words(const source_line& s, int32_t i) {
    if (s.text[i] != ' ' || i == s.kept) return false;
    return i + 1 >= s.length || static_cast<unsigned char>(s.text[i + 1]) < 0x80 ||
           utf8_cluster_end(s.text, s.length, i) == i + 1;
}

// Takes the blank after the last word away, so that the next piece of a
// word goes on right after it.
void glue_to_last_word(filler* f) {
    --f->length;
    if (f->justify) f->gaps.w[f->length >> 6] &= ~(uint64_t{1} << (f->length & 63));
}

// Appends the word s.text[i, j) in the UTF-8 view, in display columns.  A
// word may be broken between two wide characters (CJK text has no blanks
// between its words): as much of it as fits goes on the line, the rest on
// the next.  glue: the word goes on right after the last one, without a
// blank (an old line's end between two wide characters).
void place_utf8_word(filler* f, const source_line& s, int32_t i, int32_t j, bool glue) {
    const char* text = s.text;
    const int32_t n = s.length;
    for (int32_t p = i; p < j && !f->too_long;) {
        const bool glued = glue && f->has_word;
        const int32_t room = f->right - 1 - width_of(f) + (glued ? 1 : 0);
        // The whole rest, the longest head that fits, and the first piece.
        int32_t width = 0, fit = -1, fit_width = 0, first = -1, first_width = 0;
        bool wide_before = false;
        for (int32_t q = p; q < j;) {
            const int w = utf8_cluster_width(text, n, q);
            if (q > p && wide_before && w == 2) {
                if (width <= room) {
                    fit = q;
                    fit_width = width;
                }
                if (first < 0) {
                    first = q;
                    first_width = width;
                }
            }
            wide_before = w == 2;
            width += w;
            q = utf8_cluster_end(text, n, q);
        }
        int32_t end = j;
        if (width > room && fit > p) {
            end = fit;
            width = fit_width;
        } else if (width > room && f->has_word) {
            finish_line(f, false);
            start_line(f, f->body_indent);
            continue;
        } else if (width > room && first > p) {
            end = first;
            width = first_width;
        }
        const int32_t bytes = end - p;
        if (f->length - (glued ? 1 : 0) + bytes > max_line_length) {
            f->too_long = true;
            return;
        }
        if (glued) glue_to_last_word(f);
        std::memcpy(f->text + f->length, text + p, static_cast<size_t>(bytes));
        if (s.kept >= p && s.kept < end) f->kept = f->length + (s.kept - p);
        end_word(f, bytes, width);
        f->last_wide = utf8_cluster_width(text, n, utf8_previous_boundary(text, n, end)) == 2;
        p = end;
        glue = true;
    }
}

// Reads the words of one old line with characters above ASCII from column
// start on, in the UTF-8 view.
void fill_from_utf8(filler* f, const source_line& s, int32_t start) {
    const int32_t n = s.length;
    bool first_word = true;
    for (int32_t i = start; i < n && !f->too_long;) {
        const int32_t blanks = i;
        while (i < n && parts_words(s, i)) ++i;
        if (i >= n) {
            if (i > blanks) f->last_wide = false;  // blanks end the line
            return;
        }
        int32_t j = i;
        while (j < n && !parts_words(s, j)) j = utf8_cluster_end(s.text, n, j);
        // Wide characters on both sides of a line's end join again.
        bool glue = first_word && f->last_wide && utf8_cluster_width(s.text, n, i) == 2;
        place_utf8_word(f, s, i, j, glue);
        first_word = false;
        i = j;
    }
}

// Reads the words of one old line from column start on.  Returns the
// display columns of the whole line, or width_not_counted.
int32_t fill_from(filler* f, const source_line& s, int32_t start) {
    const int32_t n = s.length;
    if (s.kept < 0 && n <= max_line_length) return fill_from_bits(f, s, start);
    if (f->utf8 && !all_ascii(s.text, n)) {
        fill_from_utf8(f, s, start);
        return width_not_counted;
    }
    f->last_wide = false;
    for (int32_t i = start;;) {
        i = wrap_skip_blanks(s.text, i, n, s.kept);
        if (i >= n) break;
        int32_t j = wrap_skip_word(s.text, i + 1, n, s.kept);
        place_word(f, s.text + i, j - i, s.kept >= i && s.kept < j ? s.kept - i : -1);
        if (f->too_long) break;
        i = j;
    }
    return n;
}

// The ends of the block that the line-block command keeps for Again, and
// where they stand in the paragraph (-1: not in it).
struct again_marks {
    const line_record* first;
    const line_record* last;
    int32_t first_at, last_at;
};

again_marks marks_to_watch() {
    if (saved_block.state != saved_block_state::in_file) return {nullptr, nullptr, -1, -1};
    return {saved_block.block.first_line, saved_block.block.last_line, -1, -1};
}

void watch(again_marks* marks, const line_record* line, int32_t offset) {
    if (line == marks->first) marks->first_at = offset;
    if (line == marks->last) marks->last_at = offset;
}

// Lines ahead of the one being filled whose records are fetched.
constexpr int32_t fetch_ahead = 8;

// Asks for the cache lines that a record of a line of text mostly spans.
void fetch_record(const line_record* record) {
    const char* at = reinterpret_cast<const char*>(record);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 128);
}

// Fills the paragraph's words with the given margins and tallies what the
// deciding steps need on the same pass; finds the paragraph's last line.
void fill(filler* f, paragraph_span* span, const wrap_cursor& cursor, const wrap_margins& margins,
          paragraph_tally* tally, again_marks* marks) {
    source_line s;
    line_record* line = span->first;
    int32_t offset = 0;
    watch(marks, line, 0);
    bool parts = (line->flags & line_continuation) != 0;
    auto watch_part = [marks, &parts](const line_record* part, int32_t at) {
        watch(marks, part, at);
        parts = true;
    };
    read_line_parts(&line, cursor, &s, &offset, watch_part);
    tally_first(tally, s);
    int32_t prefix = wrap_hanging_prefix(s.text, s.length, margins.body_indent, s.kept);
    if (prefix > 0) {
        // The list mark and its blanks stay as they were.
        start_line(f, 0);
        std::memcpy(f->text, s.text, static_cast<size_t>(prefix));
        f->length = prefix;
        f->extra = prefix - margins.body_indent;
        if (s.kept >= 0 && s.kept < prefix) f->kept = s.kept;
    } else {
        start_line(f, margins.first_indent);
    }
    bool first_line = true;
    // The records some lines below the one being filled are fetched ahead,
    // so that the walk down the list does not wait for memory at each line.
    const line_record* ahead = line;
    for (int32_t k = 0; k < fetch_ahead && next_line(ahead) != nullptr; ++k) {
        ahead = next_line(ahead);
        fetch_record(ahead);
    }
    // Each line after the first is tallied once it is filled, with the
    // display columns its filling counted.
    int32_t line_offset = 0;
    for (;;) {
        if (next_line(ahead) != nullptr) {
            ahead = next_line(ahead);
            fetch_record(ahead);
        }
        int32_t width = width_not_counted;
        if (!f->too_long) width = fill_from(f, s, first_line ? prefix : 0);
        if (!first_line) tally_next(tally, s, line_offset, width);
        first_line = false;
        if (next_line(line) == nullptr || next_line(line)->length == 0) break;
        line = next_line(line);
        line_offset = ++offset;
        watch(marks, line, offset);
        if ((line->flags & line_continuation) != 0) parts = true;
        read_line_parts(&line, cursor, &s, &offset, watch_part);
    }
    tally->parts = parts;
    span->last = line;
    span->count = offset + 1;
    if (!f->too_long && f->has_word) finish_line(f, true);
}

void filler_start(filler* f, const paragraph_span& span, const wrap_cursor& cursor,
                  const wrap_margins& margins) {
    line_list_free(&f->fresh);
    *f = {};
    f->right = options.right_margin;
    f->body_indent = margins.body_indent;
    f->justify = options.right_justify != 0;
    f->utf8 = current_text_state.view == text_view_utf8;
    f->old_next = span.first;
    f->cursor_offset = -1;
    f->cursor_column = cursor.column;
    f->cursor_line = cursor.line;
    list_clear(&f->fresh);
}

// The paragraph stays as it is: its undo record holds copies of its lines.
void leave_unchanged(const paragraph_span& span, const wrap_cursor& cursor, int32_t offset,
                     int32_t column, paragraph_result* result) {
    push_undo_wrap_para(span.first, span.last, 0, span.first_index, column);
    update_undo_wrap_para(span.count);
    *result = {false, cursor.line, offset, cursor.column};
}

}  // namespace

void paragraph_wrap(paragraph_span* span, const wrap_cursor& cursor, int32_t column,
                    paragraph_result* result) {
    // One pass fills with the margins the first two lines suggest and
    // tallies the paragraph; a second one is needed only when its indent
    // changes further down.
    filler f;
    list_clear(&f.fresh);
    paragraph_tally tally{};
    wrap_margins margins = likely_margins(*span, cursor);
    again_marks marks = marks_to_watch();
    filler_start(&f, *span, cursor, margins);
    fill(&f, span, cursor, margins, &tally, &marks);
    const int32_t offset = tally.cursor_offset;
    // The blank after the cursor's line end counts as part of the line.
    bool blank_after = span->first == cursor.line && cursor.column >= cursor.line->length;
    bool single_short = span->count == 1 && view_width(current_text_state.view, span->first->text,
                                                       span->first->length) +
                                                    (blank_after ? 1 : 0) <=
                                                options.right_margin;
    const wrap_margins needed = margins_for(tally.d, tally.body());
    if (!single_short && !tally.too_dense && !(needed == margins)) {
        filler_start(&f, *span, cursor, needed);
        fill(&f, span, cursor, needed, &tally, &marks);
    }
    if (single_short || tally.too_dense || f.too_long) {
        line_list_free(&f.fresh);
        if (!single_short) show_message("Paragraph too dense to wrap");
        return leave_unchanged(*span, cursor, offset, column, result);
    }
    if (f.cursor_offset < 0) {
        f.cursor_offset = offset;
        f.cursor_line = cursor.line;
    }

    // The new lines at the end that equal the old ones keep the old records.
    const int32_t old_count = span->count, new_count = f.count, front = f.kept_front;
    int32_t back = 0;
    line_record* old_back = span->last;  // ends on the last old line that goes
    while (back < new_count - front && back < old_count - front) {
        line_record* line = f.fresh.last;
        if (!same_text(line, old_back->text, old_back->length)) break;
        if (f.cursor_line == line) f.cursor_line = old_back;
        line_record_free(list_unlink(&f.fresh, line, &list_status));
        old_back = prev_line(old_back);
        ++back;
    }
    const int32_t going = old_count - front - back;
    // A paragraph of blanks only gives no line at all: it stays.
    if (new_count == 0 || (f.fresh.count == 0 && going == 0)) {
        line_list_free(&f.fresh);
        return leave_unchanged(*span, cursor, offset, column, result);
    }

    // Everything is allocated before the file changes: the copies of the
    // lines kept, then the undo record.
    line_list front_copies{}, back_copies{};
    for (line_record* line = span->first; front > 0; line = next_line(line)) {
        list_append(&front_copies, line_record_copy(line));
        if (line == f.front_last) break;
    }
    for (line_record* line = line_after(&current_text_state.lines, old_back); back > 0;
         line = next_line(line)) {
        list_append(&back_copies, line_record_copy(line));
        if (line == span->last) break;
    }
    line_list* saved = push_undo_wrap_lines(span->first_index, column);

    // The old lines that go and the new ones change places whole.
    line_list* lines = &current_text_state.lines;
    line_record* before = prev_line(span->first);
    line_record* after = next_line(span->last);
    const uint8_t above = span->first->flags & line_continued;
    const uint8_t below = span->last->flags & line_continues;
    line_record* at = f.front_last != nullptr ? f.front_last : before;
    line_list going_lines{};
    if (going > 0) list_move_run(lines, line_after(lines, at), old_back, going, &going_lines);
    list_insert_list_after(lines, at, &f.fresh);
    if (tally.parts) {
        // The new lines are lines of their own; the paragraph's ends keep
        // what stood above and below them.
        line_record* first_new = line_after(lines, before);
        line_record* last_new = after != nullptr ? prev_line(after) : lines->last;
        for (line_record* l = first_new;; l = next_line(l)) {
            l->flags &= static_cast<uint8_t>(~line_continuation);
            if (l == last_new) break;
        }
        first_new->flags |= above;
        last_new->flags |= below;
    }
    if (saved != nullptr) {
        list_insert_list_after(saved, nullptr, &front_copies);
        list_insert_list_after(saved, saved->last, &going_lines);
        list_insert_list_after(saved, saved->last, &back_copies);
    } else {
        line_list_free(&front_copies);
        line_list_free(&going_lines);
        line_list_free(&back_copies);
    }
    update_undo_wrap_para(new_count);
    // A block kept for Again whose end lines were replaced is gone.
    auto replaced = [&](int32_t index) { return index >= front && index < front + going; };
    if (replaced(marks.first_at) || replaced(marks.last_at))
        saved_block.state = saved_block_state::consumed;

    span->first = line_after(lines, before);
    span->last = after != nullptr ? prev_line(after) : lines->last;
    span->count = new_count;
    *result = {true, f.cursor_offset >= 0 ? f.cursor_line : nullptr, f.cursor_offset,
               f.cursor_column};
}
