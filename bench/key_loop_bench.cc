// Keys through the main loop, as typed one at a time, with the bytes the
// terminal would receive for them: typing 2,000 characters into an empty
// file (50 lines of 40 and ENTER), ESC 500 CurDn on a 1,000,000-line file,
// a bracketed paste of 10,000 lines, and PageDn through the whole
// 1,000,000-line file; and typing 2,000 characters, ASCII or é, into a
// file in the UTF-8 view of a UTF-8 terminal.  The counters: "per_key"
// (seconds) where the keys are many, "bytes" or "bytes_per_key" for one
// run (a key is a character typed, whatever its bytes).
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <string>

#include "platform/locale.h"
#include "screen/view.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

constexpr int32_t file_lines = 1'000'000;
const std::string page_down_key = std::string("\0Q", 2);
const std::string count_500_down =
    "\033"
    "500" +
    std::string("\0P", 2);
const std::string undo_keys = "\033u";

// The editor with n lines of the same shape as the current text, made
// once for every benchmark that asks for the same n.
void setup(int32_t n) {
    static bool started = false;
    static int32_t lines_now = -1;
    if (!started) {
        started = true;
        bench_start_headless("trel_key_loop_bench");
        bench_install_key_source();
    }
    if (lines_now == n) return;
    lines_now = n;
    line_buffer.length = 0;
    line_list_free(&current_text_state.lines);
    init_undo();
    bench_set_current_lines(n, "line %d of the key loop benchmark");
}

// 50 lines of 40 characters and ENTER; with a character of its own (é),
// every letter is that character.
std::string typed_keys(const char* character = nullptr) {
    std::string keys;
    for (int line = 0; line < 50; ++line) {
        for (int i = 0; i < 40; ++i) {
            if (i % 8 == 7)
                keys += ' ';
            else if (character != nullptr)
                keys += character;
            else
                keys += static_cast<char>('a' + (line + i) % 26);
        }
        keys += '\r';
    }
    return keys;
}
constexpr int typed_key_count = 50 * 41;

// Runs keys over and over from the first line: each iteration's keys
// timed, then the bytes of one more run, counted.
void measure(benchmark::State& state, const std::string& keys, void (*after_each)(),
             size_t key_count = 0) {
    if (key_count == 0) key_count = keys.size();
    for (auto _ : state) {
        bench_queue_keys(keys);
        bench_run_keys();
        state.PauseTiming();
        after_each();
        state.ResumeTiming();
    }
    bench_count_frames(true);
    bench_queue_keys(keys);
    bench_run_keys();
    size_t bytes = bench_frame_bytes();
    bench_count_frames(false);
    after_each();
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(key_count);
    state.counters["per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(key_count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Back to one empty line, the undo history gone.
void empty_again() {
    line_buffer.length = 0;
    line_list_free(&current_text_state.lines);
    init_undo();
    bench_set_current_lines(0, "");
}

void first_line_again() {
    line_commit();
    flush_undo();
    bench_show_first_line();
}

void BM_typing_2000_characters(benchmark::State& state) {
    setup(0);
    measure(state, typed_keys(), empty_again);
    setup(-1);  // the next set-up makes its lines again
}

// The empty file in the UTF-8 view of a UTF-8 terminal.
void empty_in_the_utf8_view() {
    empty_again();
    current_text_state.view = text_view_utf8;
}

void typing_in_the_utf8_view(benchmark::State& state, const char* character) {
    setup(0);
    terminal_utf8 = true;
    empty_in_the_utf8_view();
    measure(state, typed_keys(character), empty_in_the_utf8_view, typed_key_count);
    terminal_utf8 = false;
    current_text_state.view = text_view_cp437;
    setup(-1);
}

void BM_count_of_500_cursor_down(benchmark::State& state) {
    setup(file_lines);
    measure(state, count_500_down, first_line_again);
}

void BM_page_down_through_the_file(benchmark::State& state) {
    setup(file_lines);
    std::string keys;
    for (int32_t i = 0; i < file_lines / 22 + 1; ++i) keys += page_down_key;
    measure(state, keys, first_line_again);
}

// The paste and its undo, timed together; the bytes are the paste's frame
// and the undo's.
void BM_paste_10000_lines_and_undo(benchmark::State& state) {
    setup(0);
    std::string text;
    for (int i = 0; i < 10'000; ++i)
        text += "    pasted line " + std::to_string(i) + " with some words on it\r";
    for (auto _ : state) {
        bench_queue_paste(text);
        bench_queue_keys(undo_keys);
        bench_run_keys();
    }
    bench_count_frames(true);
    bench_queue_paste(text);
    bench_run_keys();
    state.counters["paste_bytes"] = static_cast<double>(bench_frame_bytes());
    bench_count_frames(true);
    bench_queue_keys(undo_keys);
    bench_run_keys();
    state.counters["undo_bytes"] = static_cast<double>(bench_frame_bytes());
    bench_count_frames(false);
    if (current_text_state.lines.count != 1) state.SkipWithError("undo left pasted lines");
}

}  // namespace

BENCHMARK(BM_typing_2000_characters)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typing_in_the_utf8_view, ascii, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typing_in_the_utf8_view, e_acute, "\xC3\xA9")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_count_of_500_cursor_down)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_page_down_through_the_file)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_paste_10000_lines_and_undo)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
