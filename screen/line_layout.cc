// A line's bytes laid out into the cells of its text row: one byte a cell,
// from the view's first column, with the characters that have no glyph of
// their own shown as a stand-in.
#include "screen/line_layout.h"

#include <algorithm>

#include "screen/terminal.h"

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

}  // namespace

void lay_out_line(const line_record* line, int32_t first, video_cell* cells, int count,
                  uint8_t attribute) {
    int32_t length = 0;
    const char* text = line != nullptr ? shown_line_text(line, &length) : nullptr;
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
