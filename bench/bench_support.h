// Set-up shared by the benchmarks: the editor on the headless screen, its
// current text, a temp folder, a sample file and its reading, a timer, and
// a key source for the main loop that counts the bytes the terminal would
// receive.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct line_list;
namespace benchmark {
class State;
}

// Starts the editor headless on an 80x25 screen with its globals, HOME set to
// a fresh folder `home_name` under the temp directory, and no current lines.
void bench_start_headless(const char* home_name);

// The same with HOME at the folder `home`, made if missing.
void bench_start_headless_at(const std::filesystem::path& home);

// Makes the current text n lines, line i reading `format` with i in it
// (e.g. "line %d of the motion benchmark"), or one empty line when n is 0,
// then puts the cursor on line 1 and draws the screen.
void bench_set_current_lines(int32_t n, const char* format);

// The same with line i written by `line_text` into text (size bytes), which
// returns its length.
using bench_line_text = std::function<int(int32_t i, char* text, size_t size)>;
void bench_set_current_lines(int32_t n, const bench_line_text& line_text);

// Puts the cursor on line 1 at `column`, on the first text row, and draws
// the screen.
void bench_show_first_line(int32_t column = 0);

// Reads the text file at `path` onto the end of `lines`; aborts if it cannot.
void bench_read_text_file(const std::string& path, line_list* lines);

// Reads the text file at `path` once per iteration of a benchmark on manual
// time, each read timed alone and its lines freed after; the seconds of all.
double bench_time_reading(benchmark::State& state, const std::string& path);

// Reads the text file at `path` as the current text (which must be empty),
// then shows its first line with the cursor at `column`.
void bench_load_current_file(const std::string& path, int32_t column = 0);

// A folder made once under the temp directory, named `prefix` and six random
// characters (prefix ends in "_XXXXXX").
std::filesystem::path bench_make_temp_dir(const char* prefix);

// Writes n lines to `path`: a nine-digit line number, a space and letters and
// spaces up to 64 characters, then LF, the same letters on every run.
void bench_write_sample_lines(const std::string& path, int64_t n);

// The seconds that f() takes.
template <typename F>
double bench_seconds(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Makes the platform a backend that serves the keys and pastes queued below
// to the main loop, one at a time as typed: while frames are counted it
// builds, before each read, the frame the terminal backend would send (an
// 80 x 25 terminal of 16 colours) and adds its bytes up.
void bench_install_key_source();
void bench_queue_keys(const std::string& keys);
void bench_queue_paste(const std::string& text);
// Runs the main loop until the queued keys run out.
void bench_run_keys();
// Counting on: the terminal is taken as knowing nothing, the first frame
// is built and the count starts from 0 after it.  Off: no frames built.
void bench_count_frames(bool on);
// The bytes of the frames built since counting began.
size_t bench_frame_bytes();

// Runs the benchmarks the command line asks for, then `print_summary`, then
// removes `dir` and all in it; 1 on an unknown argument, else 0.
int bench_run_then_summary(int argc, char** argv, void (*print_summary)(),
                           const std::filesystem::path& dir);
