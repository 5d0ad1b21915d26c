// Set-up shared by the benchmarks: the editor on the headless screen.
#pragma once

#include <cstdint>

// Starts the editor headless on an 80x25 screen with its globals, HOME set to
// a fresh folder `home_name` under the temp directory, and no current lines.
void bench_start_headless(const char* home_name);

// Makes the current text n lines, line i reading `format` with i in it
// (e.g. "line %d of the motion benchmark"), or one empty line when n is 0,
// then puts the cursor on line 1 and draws the screen.
void bench_set_current_lines(int32_t n, const char* format);
