// A bracketed paste of 10,000 lines into a file, and its undo: the whole
// paste goes in and is drawn once, and one undo takes it back; each must
// take well under a second.  A resize of the editing screen is timed beside
// them.
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <string>

#include "edit/paste.h"
#include "screen/painter.h"
#include "screen/resize.h"
#include "text/lines.h"
#include "undo/undo.h"
#include "undo_replay/undo_replay.h"

namespace {

constexpr int paste_lines_count = 10'000;

void setup_once() {
    static bool done = false;
    if (done) return;
    done = true;
    bench_start_headless("trel_paste_bench");
    bench_set_current_lines(0, "");
}

std::string pasted_text() {
    std::string text;
    for (int i = 0; i < paste_lines_count; ++i)
        text += "    pasted line " + std::to_string(i) + " with some words on it\r";
    return text;
}

void BM_paste_10000_lines_and_undo(benchmark::State& state) {
    setup_once();
    const std::string text = pasted_text();
    for (auto _ : state) {
        paste_into_text(text);
        paint_text_rows();
        undo_newest(true);
        paint_text_rows();
    }
    if (current_text_state.lines.count != 1) state.SkipWithError("undo left pasted lines");
}
BENCHMARK(BM_paste_10000_lines_and_undo)->Unit(benchmark::kMillisecond);

void BM_resize_between_two_sizes(benchmark::State& state) {
    setup_once();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        screen_resize(wide ? 200 : 80, wide ? 60 : 25);
    }
}
BENCHMARK(BM_resize_between_two_sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
