// Clusters and display columns of a UTF-8 line.  Runs of ASCII are taken
// eight bytes at a time; only the bytes around a character above ASCII go
// through utf8proc.
#include "text/utf8_layout.h"

#include <utf8proc.h>

#include <cstring>

#include "text/utf8.h"

namespace {

constexpr int32_t emoji_presentation_selector = 0xFE0F;

inline bool is_ascii(const char* text, int32_t at) {
    return static_cast<unsigned char>(text[at]) < 0x80;
}

// The offset of the first byte above ASCII in [from, to), or to.
int32_t first_high_byte(const char* text, int32_t from, int32_t to) {
    int32_t i = from;
    for (; i + 8 <= to; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < to && is_ascii(text, i)) ++i;
    return i;
}

using cluster = utf8_cluster;

// An ASCII character: a control one or one with a glyph.
inline utf8_cluster_kind ascii_kind(char c) {
    return utf8_is_control(static_cast<unsigned char>(c)) ? utf8_cluster_control
                                                          : utf8_cluster_glyph;
}

// The cluster that starts at the boundary at (< length).
cluster cluster_at(const char* text, int32_t length, int32_t at) {
    if (is_ascii(text, at) && (at + 1 == length || is_ascii(text, at + 1)))
        return {at + 1, 1, ascii_kind(text[at])};
    utf8_char c = utf8_char_at(text, length, at);
    int32_t end = at + c.length;
    if (!c.valid) return {end, 1, utf8_cluster_invalid};
    if (utf8_is_control(c.code_point)) return {end, 1, utf8_cluster_control};
    int width = utf8_char_width(c);
    bool emoji = c.code_point == emoji_presentation_selector;
    utf8proc_int32_t state = 0;
    int32_t previous = c.code_point;
    while (end < length) {
        utf8_char next = utf8_char_at(text, length, end);
        if (!next.valid || utf8_is_control(next.code_point)) break;
        if (utf8proc_grapheme_break_stateful(previous, next.code_point, &state)) break;
        width += utf8_char_width(next);
        emoji = emoji || next.code_point == emoji_presentation_selector;
        previous = next.code_point;
        end += next.length;
    }
    if (emoji || width > 2) width = 2;
    if (width < 1) return {end, 1, utf8_cluster_blank};
    return {end, width, utf8_cluster_glyph};
}

// A boundary at or before at (< length) from which clusters can be walked:
// the start of the range, or an offset between two ASCII bytes (no rule
// joins two ASCII characters).
int32_t walk_start_before(const char* text, int32_t at) {
    int32_t p = at;
    while (p > 0 && !(is_ascii(text, p - 1) && is_ascii(text, p))) --p;
    return p;
}

// The ASCII characters from the boundary p on that are clusters of their
// own: up to the first byte above ASCII, less the ASCII byte before it,
// which a combining mark may join.
int32_t ascii_run(const char* text, int32_t length, int32_t p) {
    int32_t high = first_high_byte(text, p, length);
    if (high == length) return length - p;
    return high - 1 > p ? high - 1 - p : 0;
}

}  // namespace

utf8_cluster utf8_cluster_at(const char* text, int32_t length, int32_t at) {
    return cluster_at(text, length, at);
}

int32_t utf8_cluster_end(const char* text, int32_t length, int32_t at) {
    if (at >= length) return length;
    return cluster_at(text, length, at).end;
}

int32_t utf8_cluster_start(const char* text, int32_t length, int32_t at) {
    if (at <= 0 || at >= length) return at < 0 ? 0 : at;
    if (is_ascii(text, at - 1) && is_ascii(text, at)) return at;
    int32_t p = walk_start_before(text, at);
    for (;;) {
        int32_t end = cluster_at(text, length, p).end;
        if (end > at) return p;
        p = end;
    }
}

int32_t utf8_next_boundary(const char* text, int32_t length, int32_t at) {
    if (at >= length) return at + 1;
    return cluster_at(text, length, utf8_cluster_start(text, length, at)).end;
}

int32_t utf8_previous_boundary(const char* text, int32_t length, int32_t at) {
    if (at <= 0) return 0;
    if (at > length) return at - 1;
    return utf8_cluster_start(text, length, at - 1);
}

int utf8_cluster_width(const char* text, int32_t length, int32_t at) {
    if (at >= length) return 1;
    return cluster_at(text, length, at).width;
}

int32_t utf8_range_width(const char* text, int32_t length, int32_t from, int32_t to) {
    int32_t width = 0;
    int32_t p = from;
    int32_t stop = to < length ? to : length;
    while (p < stop) {
        int32_t run = ascii_run(text, stop, p);
        if (run > 0) {
            width += run;
            p += run;
            continue;
        }
        cluster c = cluster_at(text, length, p);
        width += c.width;
        p = c.end;
    }
    if (to > length) width += to - (p > length ? p : length);
    return width;
}

int32_t utf8_column_of(const char* text, int32_t length, int32_t offset) {
    if (offset <= 0) return 0;
    int32_t scanned = offset < length ? offset + 1 : length;
    if (first_high_byte(text, 0, scanned) == scanned) return offset;
    if (offset >= length) return utf8_range_width(text, length, 0, length) + (offset - length);
    return utf8_range_width(text, length, 0, utf8_cluster_start(text, length, offset));
}

int32_t utf8_offset_of_column(const char* text, int32_t length, int32_t column) {
    if (column <= 0) return 0;
    int32_t p = 0, at = 0;  // a boundary and its column
    while (p < length) {
        int32_t run = ascii_run(text, length, p);
        if (run > 0) {
            if (column < at + run) return p + (column - at);
            at += run;
            p += run;
            continue;
        }
        cluster c = cluster_at(text, length, p);
        if (column < at + c.width) return p;
        at += c.width;
        p = c.end;
    }
    return column > at ? length + (column - at) : length;
}

int32_t utf8_head_within(const char* text, int32_t length, int32_t width) {
    if (width <= 0) return 0;
    int32_t at = utf8_offset_of_column(text, length, width);
    return at < length ? at : length;
}

int32_t utf8_tail_within(const char* text, int32_t length, int32_t width) {
    int32_t p = length, used = 0;
    while (p > 0) {
        int32_t start = utf8_previous_boundary(text, length, p);
        used += utf8_cluster_width(text, length, start);
        if (used > width) break;
        p = start;
    }
    return p;
}
