// Display columns of a line in either view.
#include "text/view_columns.h"

#include <algorithm>

#include "text/utf8_layout.h"

// Maps between byte offsets and display columns: a UTF-8 line goes to the cluster-aware layout
// functions, while in any other view offset and column are the same number, returned without
// clipping to length.
int32_t view_column_of(text_view view, const char* text, int32_t length, int32_t offset) {
    if (view != text_view_utf8) return offset;
    return utf8_column_of(text, length, offset);
}

int32_t view_offset_of_column(text_view view, const char* text, int32_t length, int32_t column) {
    if (view != text_view_utf8) return column;
    return utf8_offset_of_column(text, length, column);
}

int32_t view_width(text_view view, const char* text, int32_t length) {
    if (view != text_view_utf8) return length;
    return utf8_range_width(text, length, 0, length);
}

int32_t view_character_start(text_view view, const char* text, int32_t length, int32_t offset) {
    if (view != text_view_utf8) return offset;
    return utf8_cluster_start(text, length, offset);
}

byte_range view_columns_bytes(text_view view, const char* text, int32_t length, int32_t first,
                              int32_t last) {
    int32_t from = view_offset_of_column(view, text, length, first);
    // This is still the start of the last character; the next step moves it to an exclusive end.
    int32_t to = view_offset_of_column(view, text, length, last);
    // The character that covers the last column is taken whole.
    to = view == text_view_utf8 && to < length ? utf8_cluster_end(text, length, to) : to + 1;
    // Clipped before the clamp below, which needs its lower bound no higher than length. With one
    // byte per column, length 5 and columns 8 to 9, from becomes 5 and to drops from 10 to 5, an
    // empty range.
    from = std::min(from, length);
    return {from, std::clamp(to, from, length)};
}
