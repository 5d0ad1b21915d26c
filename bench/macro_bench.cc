// A macro of 20 keys (Home, a word of 16 letters, CurDn) executed 10,000
// times over a 1,000,000-line file, beside typing the same 200,000 keys.
// Time per key, and the bytes the terminal would receive: the terminal
// backend sends a frame whenever it waits for a key, so typing (at human
// speed) costs a frame per key while a playing macro draws only when its
// keys run out.  The counters: "per_key" (seconds), "bytes" for one run.
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <cstring>
#include <string>

#include "macros/macro.h"
#include "screen/painter.h"
#include "screen/view.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

constexpr int32_t file_lines = 1'000'000;
constexpr int passes = 10'000;                // the most a run makes
const std::string word = "benchmarkedwords";  // 16 letters
const std::string pass_keys = std::string("\0G", 2) + word + std::string("\0P", 2);  // 20 raw keys
static_assert(sizeof "benchmarkedwords" - 1 == 16);

void setup_once() {
    static bool done = false;
    if (done) return;
    done = true;
    bench_start_headless("trel_macro_bench");
    bench_set_current_lines(file_lines, "line %d of the macro benchmark");
    macro_record* m = macro_append_new();
    std::strcpy(m->name, "w");
    for (char c : pass_keys) m->keys[m->key_count++] = static_cast<uint8_t>(c);
    bench_install_key_source();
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
    damage_view();
    paint_text_rows();
}

// Feeds the keys to the main loop.
void run_keys(const std::string& keys) {
    bench_queue_keys(keys);
    bench_run_keys();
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
    next_start();
    bench_count_frames(true);
    run_keys(keys);
    state.counters["bytes"] = static_cast<double>(bench_frame_bytes());
    bench_count_frames(false);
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
