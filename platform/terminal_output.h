// Terminal output: brings what the terminal shows up to the cell grid with
// few bytes.  It keeps a shadow of the terminal's cells, cursor and colours,
// sends only the cells that differ, picks the shortest cursor move, changes
// colours only where they change, erases blank row ends and screen ends in
// one sequence where the terminal fills them with the current background,
// moves a band of rows that scrolled with delete and insert line, and
// writes each character byte as its code page 437 glyph in UTF-8 and each
// UTF-8 cell as its text.  Half of a wide character is never sent (a wide
// character without its continuation, or a continuation without its wide
// character, is drawn as a blank), and after a character whose width
// terminals may not agree on the cursor is moved absolutely.
// Pure: it builds the bytes; the backend hands them to the sink.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

struct terminal_caps {
    bool sixteen_colours = true;   // SGR 90-97 / 100-107; else bold for bright foregrounds
    bool erase_background = true;  // EL / ED fill with the current background (terminfo bce)
    bool synchronized = true;      // large frames bracketed in DECSET 2026
};

// The SGR state: what the next written character looks like.
struct terminal_pen {
    uint8_t foreground;  // SGR 30-37 or 90-97
    uint8_t background;  // SGR 40-47 or 100-107
    bool bold;
    bool blink;
    bool operator==(const terminal_pen&) const = default;
};

struct terminal_output {
    terminal_caps caps;
    int columns = 0;
    int rows = 0;
    std::vector<video_cell> shown;  // the cell the terminal shows, or one marked unknown
    std::vector<video_cell> drawn;  // the grid with each wide character cut in two made blank
    int cursor_column = 0;
    int cursor_row = 0;
    bool cursor_known = false;      // position known exactly
    bool cursor_row_known = false;  // row known, column unsure (after the last column)
    terminal_pen pen{};
    bool pen_known = false;
    std::string bytes;  // the last frame built
};

// A frame longer than this is bracketed in synchronized output (or, without
// it, drawn with the cursor hidden); shorter ones reach the terminal in one
// read and cannot tear.
constexpr size_t terminal_large_frame = 512;

// Sets up the shadow for a terminal of columns x rows whose contents,
// cursor and colours are unknown: the first frame draws every cell.
void terminal_output_start(terminal_output& out, const terminal_caps& caps, int columns, int rows);
// Forgets what the terminal shows (after a stop, a resize, an outside
// write): the next frame draws every cell.
void terminal_output_forget(terminal_output& out);
// Builds in out.bytes what brings the terminal to the grid (columns x rows
// cells, row by row) with the cursor at (cursor_column, cursor_row), clamped
// to the screen; updates the shadow.  Empty when nothing changed.
// bright_background: attribute bit 7 is a bright background, else blink.
void terminal_output_frame(terminal_output& out, const video_cell* grid, int cursor_column,
                           int cursor_row, bool bright_background);

// The SGR state for an attribute.
terminal_pen terminal_pen_for(const terminal_caps& caps, uint8_t attribute, bool bright_background);

// Where frames go: by default a full write() to standard output.  Tests and
// benchmarks put their own sink here.
using terminal_sink_function = void (*)(const char* data, size_t length);
extern terminal_sink_function terminal_sink;
void terminal_write_stdout(const char* data, size_t length);
