// Bytes the terminal backend writes to show one changed cell, one changed
// row, the text scrolled by a line and a full screen, on 16-colour and
// 8-colour terminals, and for each key of typing at a line's end: ASCII,
// é, α (whose width terminals may not agree on), 日 and an emoji.  The counter
// "bytes" is what one frame sends; the timing is the cost of building it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal_output.h"

namespace {

constexpr int columns = 80;
constexpr int rows = 25;

// An editor-like screen: status line, rule line, text rows of white on blue
// with highlighted words, nothing blank.
std::vector<video_cell> editor_screen() {
    std::vector<video_cell> grid(columns * rows);
    const std::string words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            video_cell& c = grid[row * columns + column];
            if (row == 0) {
                c = {static_cast<uint8_t>("DOS Trel-386 v3.5g  ESC-h for Help   "[column % 37]),
                     0x1E};
            } else if (row == 1) {
                c = {'-', 0x17};
            } else {
                char ch = words[(row * 7 + column) % words.size()];
                uint8_t attribute = (column / 8 + row) % 5 == 0 ? 0x4E : 0x17;
                c = {static_cast<uint8_t>(ch == ' ' ? '.' : ch), attribute};
            }
        }
    }
    return grid;
}

terminal_caps caps_for(bool sixteen) {
    terminal_caps caps;
    caps.sixteen_colours = sixteen;
    caps.erase_background = true;
    caps.synchronized = sixteen;  // the 8-colour case stands for the Linux console
    return caps;
}

// A shadow of an unknown terminal with the run's colours (argument 16 or 8).
terminal_output started_output(const benchmark::State& state) {
    terminal_output out;
    terminal_output_start(out, caps_for(state.range(0) == 16), columns, rows);
    return out;
}

// Builds one frame with the cursor at (column, row); returns what it sends.
size_t frame_bytes(terminal_output& out, const std::vector<video_cell>& grid, int column, int row) {
    terminal_output_frame(out, grid.data(), column, row, true);
    benchmark::DoNotOptimize(out.bytes.data());
    return out.bytes.size();
}

void report_bytes(benchmark::State& state, size_t bytes) {
    state.counters["bytes"] = static_cast<double>(bytes);
}

void one_cell(benchmark::State& state) {
    std::vector<video_cell> grid = editor_screen();
    terminal_output out = started_output(state);
    terminal_output_frame(out, grid.data(), 0, 10, true);
    size_t bytes = 0;
    int n = 0;
    for (auto _ : state) {
        // A character typed at column 40 of row 10, the cursor after it.
        grid[10 * columns + 40].character = (n++ & 1) ? 'x' : 'y';
        bytes = frame_bytes(out, grid, 41, 10);
        // Back to the cursor's start for the next round without counting it.
        terminal_output_frame(out, grid.data(), 0, 10, true);
    }
    report_bytes(state, bytes);
}

void one_row(benchmark::State& state) {
    std::vector<video_cell> grid = editor_screen();
    terminal_output out = started_output(state);
    terminal_output_frame(out, grid.data(), 0, 10, true);
    size_t bytes = 0;
    int n = 0;
    // Two texts that differ in every column, so each round changes all 80 cells.
    std::string texts[2];
    const std::string base =
        "The quick brown fox jumps over the lazy dog; pack my box with five dozen jugs. ";
    for (int column = 0; column < columns; ++column) {
        char c = base[column % base.size()];
        texts[0] += c;
        texts[1] += std::isalpha(static_cast<unsigned char>(c)) ? static_cast<char>(c ^ 0x20)
                                                                : (c == ' ' ? '_' : ' ');
    }
    for (auto _ : state) {
        const std::string& text = texts[n++ & 1];
        for (int column = 0; column < columns; ++column)
            grid[12 * columns + column] = {static_cast<uint8_t>(text[column % text.size()]), 0x17};
        bytes = frame_bytes(out, grid, 0, 12);
    }
    report_bytes(state, bytes);
}

// Every cell of the grid drawn again each round.
void repaint(benchmark::State& state, const std::vector<video_cell>& grid) {
    terminal_output out = started_output(state);
    size_t bytes = 0;
    for (auto _ : state) {
        terminal_output_forget(out);
        bytes = frame_bytes(out, grid, 0, 2);
    }
    report_bytes(state, bytes);
}

void full_screen(benchmark::State& state) { repaint(state, editor_screen()); }

// The text scrolled by one line (typing ENTER on the last row, a cursor
// walk off the bottom): rows 2 to 24 move up, a new line comes in below.
void scroll_one_line(benchmark::State& state) {
    std::vector<video_cell> grid = editor_screen();
    terminal_output out = started_output(state);
    terminal_output_frame(out, grid.data(), 0, rows - 1, true);
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<video_cell> moved(grid.begin(), grid.begin() + 2 * columns);
        moved.insert(moved.end(), grid.begin() + 3 * columns, grid.end());
        moved.insert(moved.end(), grid.begin() + 2 * columns, grid.begin() + 3 * columns);
        grid.swap(moved);
        state.ResumeTiming();
        bytes = frame_bytes(out, grid, 0, rows - 1);
    }
    report_bytes(state, bytes);
}

// The empty editor's first screen: status line, rule line, blank blue rows.
void empty_first_screen(benchmark::State& state) {
    std::vector<video_cell> grid(columns * rows, video_cell{' ', 0x17});
    const std::string status =
        "DOS Trel-386 v3.5g       ESC-h for Help                           (i)        INS";
    for (int column = 0; column < columns; ++column) {
        grid[column].character = static_cast<uint8_t>(status[column]);
        grid[columns + column].character = '-';
    }
    repaint(state, grid);
}

// Typing at the end of a line of the editor-like screen: each key puts one
// character after the last and the cursor after it.  The counter is the
// bytes a key sends, the mean over a line of keys.
void typing(benchmark::State& state, const char* text, video_form form) {
    std::vector<video_cell> grid = editor_screen();
    const int row = 10, first = 10, last = 70;
    for (int column = first; column < columns; ++column) grid[row * columns + column] = {' ', 0x17};
    std::vector<video_cell> blank_row(grid.begin() + row * columns,
                                      grid.begin() + (row + 1) * columns);
    terminal_output out = started_output(state);
    terminal_output_frame(out, grid.data(), first, row, true);
    uint32_t character = video_utf8_character(text, static_cast<int>(std::strlen(text)), form);
    int width = form == video_wide ? 2 : 1;
    size_t bytes = 0, keys = 0;
    int column = first;
    for (auto _ : state) {
        if (column + width > last) {  // a new line: not counted
            state.PauseTiming();
            std::copy(blank_row.begin(), blank_row.end(), grid.begin() + row * columns);
            column = first;
            terminal_output_frame(out, grid.data(), column, row, true);
            state.ResumeTiming();
        }
        grid[row * columns + column] = {character, 0x17};
        if (width == 2) grid[row * columns + column + 1] = {video_continuation, 0x17};
        column += width;
        bytes += frame_bytes(out, grid, column, row);
        ++keys;
    }
    state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(keys);
}

}  // namespace

BENCHMARK_CAPTURE(typing, ascii, "x", video_narrow)->Arg(16)->ArgName("colours");
BENCHMARK_CAPTURE(typing, e_acute, "\xC3\xA9", video_narrow)->Arg(16)->ArgName("colours");
BENCHMARK_CAPTURE(typing, greek_alpha, "\xCE\xB1", video_narrow)->Arg(16)->ArgName("colours");
BENCHMARK_CAPTURE(typing, cjk_wide, "\xE6\x97\xA5", video_wide)->Arg(16)->ArgName("colours");
BENCHMARK_CAPTURE(typing, emoji_wide, "\xF0\x9F\x98\x80", video_wide)->Arg(16)->ArgName("colours");
BENCHMARK(one_cell)->Arg(16)->Arg(8)->ArgName("colours");
BENCHMARK(one_row)->Arg(16)->Arg(8)->ArgName("colours");
BENCHMARK(full_screen)->Arg(16)->Arg(8)->ArgName("colours");
BENCHMARK(scroll_one_line)->Arg(16)->Arg(8)->ArgName("colours");
BENCHMARK(empty_first_screen)->Arg(16)->Arg(8)->ArgName("colours");

BENCHMARK_MAIN();
