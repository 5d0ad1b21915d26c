// Reading the cell grid back in tests: rows as text, single cells, the
// hardware cursor.  Works on whatever grid the platform holds, with the
// damaged text rows painted first (as before the program reads a key).  A
// byte cell reads as its byte, a UTF-8 cell as its UTF-8 text, and the
// right half of a wide character as nothing.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/platform.h"

// What one cell reads as.
std::string cell_text(const video_cell& cell);

// The characters of a whole row, video_columns long.
std::string screen_row(int row);
// The row without its trailing blanks.
std::string screen_row_trimmed(int row);
// length characters of row from column (cut at the right edge).
std::string screen_text(int column, int row, int length);
char screen_char(int column, int row);
uint8_t screen_attribute(int column, int row);
// Whether every cell of row from column first to last (inclusive) has attribute.
bool screen_row_attribute_is(int row, int first, int last, uint8_t attribute);

struct screen_position {
    int column, row;
    bool operator==(const screen_position&) const = default;
};
inline void PrintTo(const screen_position& p, std::ostream* out) {
    *out << "(" << p.column << ", " << p.row << ")";
}
// The hardware cursor.
screen_position screen_cursor();
// Every row trimmed, one per line, for failure messages.
std::string screen_dump();
