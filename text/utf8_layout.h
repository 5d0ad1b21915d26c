// The layout of a line in the UTF-8 view: clusters and display columns.
// Pure functions over a byte range text[0, length); no state is kept.
//
// A cluster is what the cursor steps over and a cell shows: a character
// with the combining marks and joiners that go with it, by utf8proc's
// grapheme break rules, except that a control character and an invalid
// byte always stand alone (so CR LF inside a line are two clusters).  A
// cluster's width is the sum of its characters' widths (utf8.h) held to 1
// or 2: a cluster of marks alone, or of a zero-width character, takes one
// cell so that it can be seen and reached; one that holds U+FE0F (emoji
// presentation) takes 2; one wider than 2 (an emoji sequence) takes 2.
//
// Boundaries are byte offsets 0..length where a cluster starts or the range
// ends; an offset inside a multi-byte character is never one.  Columns past
// the end of the range count one per byte, as blanks would, so that offsets
// and columns beyond the end still map onto each other one to one.
#pragma once
#include <cstdint>

// A cluster as a cell shows it: its end, its width (1 or 2) and what it
// holds.  A cluster whose characters all take no cell of their own (marks
// alone, zero-width characters) is blank: it has no glyph to show.
enum utf8_cluster_kind : uint8_t {
    utf8_cluster_glyph,    // characters with a glyph
    utf8_cluster_blank,    // characters of no width: nothing to show
    utf8_cluster_control,  // one control character (C0, DEL or C1)
    utf8_cluster_invalid,  // one byte that is part of no valid character
};
struct utf8_cluster {
    int32_t end;
    int width;
    utf8_cluster_kind kind;
};
// The cluster that starts at the boundary at (< length).
utf8_cluster utf8_cluster_at(const char* text, int32_t length, int32_t at);

// The end of the cluster that starts at the boundary at (length when at is
// length).
int32_t utf8_cluster_end(const char* text, int32_t length, int32_t at);
// The start of the cluster holding the byte at offset at: at itself when it
// is a boundary (length and beyond stay as they are).
int32_t utf8_cluster_start(const char* text, int32_t length, int32_t at);
// The first boundary after at (at + 1 past the end).
int32_t utf8_next_boundary(const char* text, int32_t length, int32_t at);
// The last boundary before at (0 at 0; at - 1 past the end + 1).
int32_t utf8_previous_boundary(const char* text, int32_t length, int32_t at);

// Cells the cluster starting at the boundary at takes: 1 or 2 (1 past the end).
int utf8_cluster_width(const char* text, int32_t length, int32_t at);
// Cells of the clusters from the boundary from up to the boundary to.
int32_t utf8_range_width(const char* text, int32_t length, int32_t from, int32_t to);
// The display column at which the cluster holding offset starts.
int32_t utf8_column_of(const char* text, int32_t length, int32_t offset);
// The start of the cluster that covers the display column (for a column on
// the right half of a wide cluster, that cluster's start).
int32_t utf8_offset_of_column(const char* text, int32_t length, int32_t column);

// The length of the longest start of the range, in whole clusters, that
// takes at most width cells.
int32_t utf8_head_within(const char* text, int32_t length, int32_t width);
// The start of the longest end of the range, in whole clusters, that takes
// at most width cells.
int32_t utf8_tail_within(const char* text, int32_t length, int32_t width);
