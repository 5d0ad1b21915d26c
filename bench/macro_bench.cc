// A macro of 20 keys (Home, a word of 16 letters, CurDn) executed 10,000
// times over a 1,000,000-line file, beside typing the same 200,000 keys.
// Time per key, and the bytes the terminal would receive: the terminal
// backend sends a frame whenever it waits for a key, so typing (at human
// speed) costs a frame per key while a playing macro draws only when its
// keys run out.  The counters: "per_key" (seconds), "bytes" for one run.
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "app/startup.h"
#include "macros/macro.h"
#include "platform/terminal_output.h"
#include "screen/view.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

constexpr int32_t file_lines = 1'000'000;
constexpr int passes = 10'000;                // the most a run makes
const std::string word = "benchmarkedwords";  // 16 letters
const std::string pass_keys = std::string("\0G", 2) + word + std::string("\0P", 2);  // 20 raw keys
static_assert(sizeof "benchmarkedwords" - 1 == 16);

// A backend that serves queued bytes and, when asked, builds the frame the
// terminal backend would send before each read.
std::deque<uint8_t> queued;
bool count_frames = false;
terminal_output shadow;
size_t frame_bytes = 0;

struct keys_done {};

int bench_read_byte() {
    if (count_frames) {
        terminal_output_frame(shadow, video_grid, video_cursor_column, video_cursor_row, true);
        frame_bytes += shadow.bytes.size();
    }
    if (queued.empty()) throw keys_done{};
    uint8_t b = queued.front();
    queued.pop_front();
    return b;
}
bool bench_key_waiting() { return false; }  // keys come one at a time, as typed
void bench_flush() {}
void bench_shutdown() {}
[[noreturn]] void bench_exit(int) { std::abort(); }
void bench_take_paste(std::string* text) { text->clear(); }  // no pastes come
void bench_send_clipboard(const std::string&) {}
const platform_backend bench_backend = {bench_read_byte,     bench_key_waiting, bench_flush,
                                        bench_shutdown,      bench_exit,        bench_take_paste,
                                        bench_send_clipboard};

void setup_once() {
    static bool done = false;
    if (done) return;
    done = true;
    bench_start_headless("trel_macro_bench");
    bench_set_current_lines(file_lines, "line %d of the macro benchmark");
    macro_record* m = macro_append_new();
    std::strcpy(m->name, "w");
    for (char c : pass_keys) m->keys[m->key_count++] = static_cast<uint8_t>(c);
    platform = &bench_backend;
    terminal_caps caps;
    caps.sixteen_colours = true;
    caps.erase_background = true;
    terminal_output_start(shadow, caps, video_columns, video_rows);
}

// Each run starts 10,000 lines below the previous one, wrapping before the
// end of the file, so that every run types on fresh lines of 1,000,000.
void next_start() {
    static int32_t run = 0;
    int32_t first = (run++ * passes) % (file_lines - passes - 1);
    line_commit();
    current_line = line_at(first);
    current_line_number_set(first + 1);
    view.cursor_column = 0;
    view.cursor_row = recompute_view(first_text_row);
    redraw_text();
}

// Feeds the keys to the main loop.
void run_keys(const std::string& keys) {
    for (char c : keys) queued.push_back(static_cast<uint8_t>(c));
    try {
        main_loop();
    } catch (const keys_done&) {}
    flush_undo();
}

std::string execute_keys(int n) { return "\033" + std::to_string(n) + "xw\r"; }

std::string typed_keys(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += pass_keys;
    return keys;
}

void measure(benchmark::State& state, const std::string& keys) {
    const auto n = static_cast<double>(state.range(0));
    setup_once();
    for (auto _ : state) {
        state.PauseTiming();
        next_start();
        state.ResumeTiming();
        run_keys(keys);
    }
    double keys_run = static_cast<double>(state.iterations()) * n * pass_keys.size();
    state.counters["per_key"] =
        benchmark::Counter(keys_run, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // One more run, counting what the terminal would receive.
    count_frames = true;
    frame_bytes = 0;
    next_start();
    terminal_output_forget(shadow);
    terminal_output_frame(shadow, video_grid, video_cursor_column, video_cursor_row, true);
    run_keys(keys);
    count_frames = false;
    state.counters["bytes"] = static_cast<double>(frame_bytes);
}

void BM_macro(benchmark::State& state) {
    measure(state, execute_keys(static_cast<int>(state.range(0))));
}
void BM_typing_the_same_keys(benchmark::State& state) {
    measure(state, typed_keys(static_cast<int>(state.range(0))));
}

}  // namespace

// The argument is the number of passes.
BENCHMARK(BM_macro)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(1000)->Arg(passes);
BENCHMARK(BM_typing_the_same_keys)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(1000)
    ->Arg(passes);

BENCHMARK_MAIN();
