// A line's bytes laid out into the cells of its text row, from the view's
// first column: one byte a cell in the code page 437 view, one cluster a
// cell or two in the UTF-8 view; the characters that have no glyph of their
// own are shown as a stand-in.
#include "screen/line_layout.h"

#include <algorithm>

#include "screen/line_columns.h"
#include "screen/terminal.h"
#include "text/utf8_layout.h"

namespace {

// The character a byte of the text shows as (written without branches, so
// that a row is laid out many cells at a time).
inline uint8_t shown_byte(uint8_t b) {
    b = b == '\t' ? static_cast<uint8_t>(tab_display_character) : b;
    return b <= 1 ? static_cast<uint8_t>(' ') : b;
}

// One cell: the byte's character and the attribute.
inline void put_cell(video_cell* cell, uint8_t character, uint8_t attribute) {
    cell->character = character;
    cell->attribute = attribute;
}

// One cell of a UTF-8 character: its text as the grid keeps it.
inline void put_text(video_cell* cell, const char* text, int32_t length, video_form form,
                     uint8_t attribute) {
    cell->character = video_utf8_character(text, length, form);
    cell->attribute = attribute;
}

// The UTF-8 view's layout of text into cells[0..count), display columns
// first on (the cells already blank).
void lay_out_utf8(const char* text, int32_t length, bool continues, int32_t first,
                  video_cell* cells, int count, uint8_t attribute) {
    if (text == nullptr) return;
    const int32_t stop = std::min<int64_t>(int64_t{first} + count, line_space_width);
    const uint8_t stand_in = stray_byte_attribute(attribute);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    int32_t column = 0, p = 0;
    while (p < length && column < stop) {
        // An ASCII character that no mark follows is a cluster of one.
        if (bytes[p] < 0x80 && (p + 1 == length || bytes[p + 1] < 0x80)) {
            if (column >= first)
                put_cell(cells + (column - first), shown_byte(bytes[p]), attribute);
            ++column;
            ++p;
            continue;
        }
        utf8_cluster c = utf8_cluster_at(text, length, p);
        const int32_t end = column + c.width;
        if (end > first) {
            video_cell* cell = cells + std::max(column - first, 0);
            if (column < first || end > stop) {
                // Cut by an edge of the window or of the line space.
                for (int32_t k = std::max(column, first); k < std::min(end, stop); ++k)
                    put_cell(cells + (k - first), ' ', stand_in);
            } else if (c.kind == utf8_cluster_glyph && c.width == 2) {
                put_text(cell, text + p, c.end - p, video_wide, attribute);
                cell[1] = {video_continuation, attribute};
            } else if (c.kind == utf8_cluster_glyph) {
                put_text(cell, text + p, c.end - p, video_narrow, attribute);
            } else if (c.kind == utf8_cluster_invalid) {
                put_cell(cell, bytes[p], stand_in);
            } else if (c.kind == utf8_cluster_control && bytes[p] < 0x80) {
                put_cell(cell, shown_byte(bytes[p]), attribute);
            } else {
                put_cell(cell, ' ', stand_in);  // a C1 control, or nothing to see
            }
        }
        column = end;
        p = c.end;
    }
    // A line that goes on in the next record shows the mark after its text.
    if (p >= length && continues && column >= first && column < stop)
        put_cell(cells + (column - first), static_cast<uint8_t>(continuation_mark), attribute);
}

}  // namespace

void lay_out_utf8_text(const char* text, int32_t length, video_cell* cells, int count,
                       uint8_t attribute) {
    for (int i = 0; i < count; ++i) put_cell(cells + i, ' ', attribute);
    lay_out_utf8(text, length, false, 0, cells, count, attribute);
}

uint8_t stray_byte_attribute(uint8_t attribute) {
    return static_cast<uint8_t>(attribute << 4 | attribute >> 4);
}

void lay_out_line(const line_record* line, int32_t first, video_cell* cells, int count,
                  uint8_t attribute) {
    int32_t length = 0;
    const char* text = line != nullptr ? shown_line_text(line, &length) : nullptr;
    if (utf8_view_shown()) {
        for (int i = 0; i < count; ++i) put_cell(cells + i, ' ', attribute);
        if (line != nullptr)
            lay_out_utf8(text, length, shown_line_continues(line), first, cells, count, attribute);
        return;
    }
    const int32_t end = std::min<int32_t>(length, line_space_width);  // columns the text shows
    // Cells before column 0, cells of the text, and blanks after them.
    const int lead = std::clamp<int32_t>(-first, 0, count);
    const int filled = std::clamp<int32_t>(end - first, lead, count);
    for (int i = 0; i < lead; ++i) put_cell(cells + i, ' ', attribute);
    if (filled > lead) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text) + first;
        for (int i = lead; i < filled; ++i) put_cell(cells + i, shown_byte(bytes[i]), attribute);
    }
    for (int i = filled; i < count; ++i) put_cell(cells + i, ' ', attribute);
    // A line that goes on in the next record shows the mark in the cell
    // after its text.
    const int32_t mark = length - first;
    if (length < line_space_width && mark >= 0 && mark < count && line != nullptr &&
        shown_line_continues(line))
        put_cell(cells + mark, static_cast<uint8_t>(continuation_mark), attribute);
}
