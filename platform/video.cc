// The cell grid shared by both backends.
#include <utf8proc.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

int video_fit_for(int columns, int rows) {
    // Tested first, so a display short in one direction and too large in the other counts as too
    // small.
    if (columns < video_min_columns || rows < video_min_rows) return video_too_small;
    if (columns > video_max_columns || rows > video_max_rows) return video_too_large;
    return video_fits;
}

void video_set_cursor(int column, int row) {
    video_cursor_column = column;
    video_cursor_row = row;
}

void video_resize(int columns, int rows) {
    // No cell is carried over from the old grid, so whoever resizes must draw everything again.
    video_release();
    video_grid = new video_cell[columns * rows];
    video_columns = columns;
    video_rows = rows;
    for (int i = 0; i < columns * rows; ++i) video_grid[i] = {' ', 7};
    video_cursor_column = 0;
    video_cursor_row = 0;
}

void video_allocate(int columns, int rows) {
    video_resize(columns, rows);
    video_border_colour = 0;
    video_bright_background = false;
}

void video_release() {
    // Deleting null does nothing, so a release without a grid, or a second one, is harmless.
    delete[] video_grid;
    video_grid = nullptr;
    video_columns = 0;
    video_rows = 0;
}

namespace {

// Text of more than 4 bytes, each kept once and found again by its bytes,
// so that a value always stands for the same text.  When the table is full
// a character is shown without its marks.  The table belongs to the process
// (a cell's value must keep its text), so no program run resets it.
constexpr uint32_t table_form = 0xFF;
constexpr size_t table_limit = 0xFFFE;
std::vector<std::string> long_texts;
std::unordered_map<std::string, uint32_t> long_text_index;

uint32_t packed_text(const char* text, int length) {
    uint32_t v = 0;
    for (int k = length - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(text[k]);
    return v;
}

}  // namespace

uint32_t video_utf8_character(const char* text, int length, video_form form) {
    int taken = 0, first = 0;
    while (taken < length) {
        utf8proc_int32_t code_point;
        utf8proc_ssize_t n = utf8proc_iterate(
            reinterpret_cast<const utf8proc_uint8_t*>(text + taken), length - taken, &code_point);
        if (n <= 0 || utf8proc_category(code_point) == UTF8PROC_CATEGORY_CC) return '?';
        if (taken + n > video_text_room) break;
        if (taken == 0) first = static_cast<int>(n);
        taken += static_cast<int>(n);
    }
    if (taken == 0) return '?';
    uint32_t wide = form == video_wide ? video_wide_bit : 0;
    if (taken == 1) return packed_text(text, 1);  // ASCII: the byte itself
    // Packed in place unless a fourth byte could set the wide bit.
    if (taken <= 3 || (taken == 4 && (static_cast<unsigned char>(text[3]) & 0xC0) == 0x80))
        return packed_text(text, taken) | wide;
    std::string key(text, static_cast<size_t>(taken));
    auto found = long_text_index.find(key);
    if (found == long_text_index.end()) {
        if (long_texts.size() >= table_limit) return packed_text(text, first) | wide;
        found = long_text_index.emplace(key, static_cast<uint32_t>(long_texts.size())).first;
        long_texts.push_back(key);
    }
    return table_form | (found->second + 1) << 8 | wide;
}

int video_character_text(uint32_t character, char* text) {
    video_form form = video_form_of(character);
    if (form == video_byte || form == video_continuation_form) return 0;
    uint32_t v = character & ~video_wide_bit;
    if ((v & 0xFF) == table_form) {
        const std::string& t = long_texts[((v >> 8) & 0xFFFF) - 1];
        std::memcpy(text, t.data(), t.size());
        return static_cast<int>(t.size());
    }
    int length = 0;
    for (; length < 4 && (v & 0xFF) != 0; ++length, v >>= 8) text[length] = static_cast<char>(v);
    return length;
}
