// A started screen on the headless backend, with a line list to show.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/composition.h"
#include "platform/headless.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "support/screen_text.h"
#include "text/lines.h"

// Starts the headless grid at the size, runs the screen start-up and
// init_globals (HOME points at an empty directory), which also computes the
// status geometry and sets up the prompt stack, as start-up does.
inline void screen_start(int columns = 80, int rows = 25) {
    static const std::string home = [] {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / "trel_screen_home";
        std::filesystem::create_directories(dir);
        std::filesystem::remove(dir / "trel386.opt");
        return dir.string();
    }();
    setenv("HOME", home.c_str(), 1);
    headless_start(columns, rows);
    open_screen();
    init_globals();
}

// Frees the lines, ends the terminal layer and stops the backend.
inline void screen_stop() {
    line_buffer.length = 0;
    line_list_free(&current_text_state.lines);
    current_line = nullptr;
    term_end();
    headless_stop();
}

// Replaces the current line list with these lines; the first is current and
// the view is recomputed with the current line on row 2.
inline void screen_load_lines(const std::vector<std::string>& lines) {
    line_buffer.length = 0;
    line_list_free(&current_text_state.lines);
    for (const std::string& text : lines) {
        line_record* r = line_record_of(text.data(), static_cast<int32_t>(text.size()));
        list_append(&current_text_state.lines, r);
    }
    current_line = current_text_state.lines.first;
    current_line_number_cache = 1;
    view.cursor_column = 0;
    view.cursor_row = recompute_view(first_text_row);
}

// n lines "line 1" .. "line n".
inline std::vector<std::string> numbered_lines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

struct screen_test : ::testing::Test {
    void SetUp() override { screen_start(); }
    void TearDown() override { screen_stop(); }
};

struct screen_size {
    int columns, rows;
};
inline void PrintTo(const screen_size& s, std::ostream* out) { *out << s.columns << "x" << s.rows; }
// Sizes every layout test runs at.
inline const std::vector<screen_size> layout_sizes = {{80, 25}, {80, 24}, {132, 50}};

struct screen_size_test : ::testing::TestWithParam<screen_size> {
    void SetUp() override { screen_start(GetParam().columns, GetParam().rows); }
    void TearDown() override { screen_stop(); }
};
