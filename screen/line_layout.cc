// A line's bytes laid out into the cells of its text row: one byte a cell,
// from the view's first column, with the characters that have no glyph of
// their own shown as a stand-in.
#include "screen/line_layout.h"

#include "screen/terminal.h"

namespace {

// The character a byte of the text shows as.
uint8_t shown_byte(char c) {
    if (c == '\t') return static_cast<uint8_t>(tab_display_character);
    if (c == 0 || c == 1) return ' ';
    return static_cast<uint8_t>(c);
}

}  // namespace

void lay_out_line(const line_record* line, int32_t first, video_cell* cells, int count,
                  uint8_t attribute) {
    int32_t length = 0;
    const char* text = line != nullptr ? shown_line_text(line, &length) : nullptr;
    for (int i = 0; i < count; ++i) {
        int32_t column = first + i;
        bool shown = column >= 0 && column < length && column < line_space_width;
        cells[i] = {shown ? shown_byte(text[column]) : static_cast<uint8_t>(' '), attribute};
    }
}
