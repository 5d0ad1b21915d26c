// The column command over a whole big file: marking columns 10 to 19 on
// every line (F3 at the first line, EndOfFile, cursor-right into the column
// phase and nine steps right), Copy, Paste of the 10-column buffer at column
// 0, Kill and the undo of the Kill, each beside reading the same file.
// Files of 100,000 and 1,000,000 lines of 64 characters; the cost per line
// must stay the same (linear), each step within three times the reading.
// The screen is the headless 80 x 25 grid: only its rows are drawn.
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <filesystem>
#include <string>

#include "app/dispatch.h"
#include "blocks/column_block.h"
#include "blocks/select.h"
#include "platform/headless.h"
#include "screen/painter.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/line_pool.h"
#include "text/lines.h"
#include "undo/undo.h"
#include "undo_replay/undo_replay.h"

namespace {

namespace fs = std::filesystem;

const fs::path& bench_dir() {
    static const fs::path dir = bench_make_temp_dir("trel_column_bench_XXXXXX");
    return dir;
}

// n lines: a line number and letters, 64 characters and LF.
std::string file_of(int64_t n) {
    std::string path = (bench_dir() / ("lines_" + std::to_string(n) + ".txt")).string();
    if (fs::exists(path)) return path;
    bench_write_sample_lines(path, n);
    return path;
}

// The keys of the marking, as the keyboard sends them.
const std::string escape = "\x1b";
const std::string cursor_right = std::string("\0M", 2);

int64_t loaded_lines = 0;

// The editor on the headless screen with the file of n lines current, the
// cursor on its first line at column 10.
void load(int64_t n) {
    static bool started = false;
    if (!started) {
        bench_start_headless_at(bench_dir() / "home");
        started = true;
    }
    if (loaded_lines != n) {
        init_undo();
        line_list_free(&column_buffer.lines);
        line_list_free(&current_text_state.lines);
        line_pool_trim();
        bench_read_text_file(file_of(n), &current_text_state.lines);
        loaded_lines = n;
    }
    bench_show_first_line(10);
}

// Marks columns 10 to 19 of every line with the given letter.
void mark_all(char letter) {
    column_area = {};
    push_message(column_menu);
    headless_queue_keys(escape + "~" + cursor_right);
    select_lines(&column_area, view.cursor_column, column_first_phase_letters,
                 column_first_phase_count);
    std::string keys;
    for (int i = 0; i < 9; ++i) keys += cursor_right;
    headless_queue_keys(keys + letter);
    select_columns(&column_area, column_letters, column_letter_count);
    pop_message();
}

void check_area(benchmark::State& state) {
    if (column_area.line_count != loaded_lines || column_area.left_column != 10 ||
        column_area.right_column != 19)
        state.SkipWithError("the area is not columns 10 to 19 of every line");
}

void per_line(benchmark::State& state) {
    state.counters["ns_per_line"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_read(benchmark::State& state) {
    std::string path = file_of(state.range(0));
    for (auto _ : state) {
        line_list list{};
        bench_read_text_file(path, &list);
        state.PauseTiming();
        line_list_free(&list);
        state.ResumeTiming();
    }
    per_line(state);
}

void BM_mark(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        load(state.range(0));
        state.ResumeTiming();
        mark_all('C');
    }
    check_area(state);
    per_line(state);
}

void BM_copy(benchmark::State& state) {
    load(state.range(0));
    mark_all('C');
    check_area(state);
    for (auto _ : state) {
        copy_columns(&column_buffer.lines, &column_area);
    }
    if (column_buffer.lines.count != state.range(0)) state.SkipWithError("not every line copied");
    per_line(state);
}

void BM_paste(benchmark::State& state) {
    load(state.range(0));
    mark_all('C');
    copy_columns(&column_buffer.lines, &column_area);
    for (auto _ : state) {
        state.PauseTiming();
        load(state.range(0));
        view.cursor_column = 0;
        column_area = {};
        column_area.first_line = column_area.last_line = current_line;
        column_area.line_count = 1;
        column_area.operation_letter = column_paste;
        state.ResumeTiming();
        paste_columns(&column_buffer.lines, &column_area);
        paint_text_rows();
        state.PauseTiming();
        if (column_area.line_count != state.range(0)) state.SkipWithError("not every line pasted");
        undo_newest(true);
        state.ResumeTiming();
    }
    per_line(state);
}

void BM_kill(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        load(state.range(0));
        mark_all('K');
        state.ResumeTiming();
        copy_columns(&column_buffer.lines, &column_area);
        paint_text_rows();
        state.PauseTiming();
        undo_newest(true);
        state.ResumeTiming();
    }
    per_line(state);
}

void BM_undo_kill(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        load(state.range(0));
        mark_all('K');
        copy_columns(&column_buffer.lines, &column_area);
        state.ResumeTiming();
        undo_newest(true);
        paint_text_rows();
    }
    if (undo_item_count() != 0) state.SkipWithError("the kill was not undone");
    per_line(state);
}

}  // namespace

BENCHMARK(BM_read)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mark)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_copy)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paste)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_kill)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_undo_kill)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
