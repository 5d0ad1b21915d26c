// Set-up shared by the benchmarks: the editor on the headless screen, a temp
// folder and a sample file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Starts the editor headless on an 80x25 screen with its globals, HOME set to
// a fresh folder `home_name` under the temp directory, and no current lines.
void bench_start_headless(const char* home_name);

// The same with HOME at the folder `home`, made if missing.
void bench_start_headless_at(const std::filesystem::path& home);

// Makes the current text n lines, line i reading `format` with i in it
// (e.g. "line %d of the motion benchmark"), or one empty line when n is 0,
// then puts the cursor on line 1 and draws the screen.
void bench_set_current_lines(int32_t n, const char* format);

// A folder made once under the temp directory, named `prefix` and six random
// characters (prefix ends in "_XXXXXX").
std::filesystem::path bench_make_temp_dir(const char* prefix);

// Writes n lines to `path`: a nine-digit line number, a space and letters and
// spaces up to 64 characters, then LF, the same letters on every run.
void bench_write_sample_lines(const std::string& path, int64_t n);

// Runs the benchmarks the command line asks for, then `print_summary`, then
// removes `dir` and all in it; 1 on an unknown argument, else 0.
int bench_run_then_summary(int argc, char** argv, void (*print_summary)(),
                           const std::filesystem::path& dir);
