// Motions over a 5,000,000-line file: the end of the file, back to the first
// line, and page motions, each with the position it shows.  None of them may
// walk the whole line list; the whole-list walk and a full count of the
// current line number are timed beside them for scale.
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include "app/command_table.h"
#include "app/dispatch.h"
#include "edit/motion.h"
#include "screen/painter.h"
#include "search/jump.h"
#include "text/lines.h"

namespace {

constexpr int32_t file_lines = 5'000'000;

// The editor on the headless screen with the big file as the current file,
// made once for every benchmark.
void setup_once() {
    static bool done = false;
    if (done) return;
    done = true;
    bench_start_headless("trel_motion_bench");
    bench_set_current_lines(file_lines, "line %d of the motion benchmark");
}

// Runs a command routine as the dispatcher does, paints the text rows as the
// key loop does before the next key, and records it as the last command,
// which the page motions look at.
void run(char key) {
    const int number = command_number(key);
    run_command(command_table[number], {.key = key});
    paint_text_rows();
    note_last_command({key, number, 1});
}

// The number of the current line by counting.
int32_t true_number() {
    int32_t n = 1;
    for (const line_record* p = current_text_state.lines.first; p != current_line; p = next_line(p))
        ++n;
    return n;
}

// The position shown must be the line's true number.
void check_line(benchmark::State& state) {
    if (current_line_number_cache != true_number()) state.SkipWithError("wrong line number shown");
}

void BM_end_of_file(benchmark::State& state) {
    setup_once();
    for (auto _ : state) {
        state.PauseTiming();
        run('\\');
        state.ResumeTiming();
        run('~');
    }
    check_line(state);
}

void BM_first_line(benchmark::State& state) {
    setup_once();
    for (auto _ : state) {
        state.PauseTiming();
        run('~');
        state.ResumeTiming();
        run('\\');
    }
    check_line(state);
}

// Page down from the first line, and on to the end of the file.
void BM_page_down(benchmark::State& state) {
    setup_once();
    run('\\');
    for (auto _ : state) {
        if (next_line(current_line) == nullptr) {
            state.PauseTiming();
            run('\\');
            state.ResumeTiming();
        }
        run('F');
    }
    check_line(state);
}

// The first page motion after another command, from the end of the file.
void BM_page_down_after_end_of_file(benchmark::State& state) {
    setup_once();
    for (auto _ : state) {
        state.PauseTiming();
        run('~');
        for (int i = 0; i < 31; ++i) run('^');
        state.ResumeTiming();
        run('F');
    }
    check_line(state);
}

void BM_page_up(benchmark::State& state) {
    setup_once();
    run('~');
    for (auto _ : state) {
        if (prev_line(current_line) == nullptr) {
            state.PauseTiming();
            run('~');
            state.ResumeTiming();
        }
        run('B');
    }
    check_line(state);
}

// For scale: what a motion that walked the list, or counted the line
// number afresh, would cost at the end of the file.
void BM_whole_list_walk(benchmark::State& state) {
    setup_once();
    for (auto _ : state) {
        int32_t taken = 0;
        int status = 0;
        benchmark::DoNotOptimize(list_walk(&current_text_state.lines,
                                           current_text_state.lines.first, '+', &taken, file_lines,
                                           &status));
    }
}

void BM_full_line_count(benchmark::State& state) {
    setup_once();
    run('~');
    for (auto _ : state) {
        line_number_key = nullptr;  // forces the count
        line_number_cache_trusted = false;
        benchmark::DoNotOptimize(current_line_number());
    }
}

}  // namespace

BENCHMARK(BM_end_of_file)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_first_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_page_down)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_page_down_after_end_of_file)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_page_up)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_whole_list_walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_full_line_count)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
