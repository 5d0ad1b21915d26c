// Reading the cell grid back in tests.  What is read is the screen as the
// user sees it once the program waits for a key: the damaged text rows are
// painted first.
#include "support/screen_text.h"

#include <ostream>

#include "platform/platform.h"
#include "screen/painter.h"

std::string cell_text(const video_cell& cell) {
    if (cell.character <= 0xFF) return std::string(1, static_cast<char>(cell.character));
    char text[video_text_room];
    return std::string(text, static_cast<size_t>(video_character_text(cell.character, text)));
}

std::string screen_row(int row) { return screen_text(0, row, video_columns); }

std::string screen_row_trimmed(int row) {
    std::string text = screen_row(row);
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased. A row "ab  " gives 1 + 1 = 2 and keeps "ab".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string screen_text(int column, int row, int length) {
    paint_text_rows();
    std::string text;
    if (row < 0 || row >= video_rows) return text;
    for (int c = column; c < column + length && c < video_columns; ++c)
        if (c >= 0) text += cell_text(video_at(c, row));
    return text;
}

char screen_char(int column, int row) {
    paint_text_rows();
    return static_cast<char>(video_at(column, row).character);
}

uint8_t screen_attribute(int column, int row) {
    paint_text_rows();
    return video_at(column, row).attribute;
}

bool screen_row_attribute_is(int row, int first, int last, uint8_t attribute) {
    paint_text_rows();
    for (int c = first; c <= last; ++c)
        if (video_at(c, row).attribute != attribute) return false;
    return true;
}

screen_position screen_cursor() { return {video_cursor_column, video_cursor_row}; }

std::string screen_dump() {
    std::string text;
    for (int row = 0; row < video_rows; ++row) text += screen_row_trimmed(row) + "\n";
    return text;
}
