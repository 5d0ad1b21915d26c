// Line blocks over a 1,000,000-line file, beside reading the same file in
// the same run: marking the whole file (F2 on the first line, EndOfFile),
// marking it and choosing Copy, pasting the million copied lines, Kill of
// the whole file, and the undo of that Kill.  Each step is timed alone (the
// state it needs is made with the timer paused).  The summary sets each
// step beside reading, its goal being at most twice that; it also shows the
// line records in use before Copy, after it and after Flush, and the bytes
// the line pool holds after Flush and after a second Copy (a Copy after
// Flush reuses the records Flush gave back, so the pool does not grow).
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "app/command_table.h"
#include "app/dispatch.h"
#include "blocks/line_block.h"
#include "input/input_mode.h"
#include "platform/headless.h"
#include "screen/painter.h"
#include "text/line_pool.h"
#include "text/lines.h"
#include "undo/undo.h"
#include "undo_replay/undo_replay.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t file_lines = 1'000'000;

// Key bytes: EndOfFile (ESC PageDn) and the menu letters.
const std::string end_of_file_keys = std::string("\x1b\x00\x51", 3);

const fs::path& bench_dir() {
    static const fs::path dir = bench_make_temp_dir("trel_block_bench_XXXXXX");
    return dir;
}

// A line number and letters, 64 characters and LF.
const std::string& sample_path() {
    static const std::string path = [] {
        std::string p = (bench_dir() / "lines.txt").string();
        bench_write_sample_lines(p, file_lines);
        return p;
    }();
    return path;
}

std::map<std::string, double> seconds_per_run;
std::map<std::string, double> figures;

void note(benchmark::State& state, const char* step, double seconds) {
    seconds_per_run[step] = seconds / static_cast<double>(state.iterations());
}

// The editor on the headless screen with the file as the current file.
void setup_once() {
    static bool done = false;
    if (done) return;
    done = true;
    bench_start_headless_at(bench_dir() / "home");
    bench_load_current_file(sample_path());
}

void to_first_line() {
    line_commit();
    bench_show_first_line();
}

// Runs a command once as the dispatcher does, with keys queued for the
// menus it reads.
void run(char key, const std::string& keys = "") {
    headless_queue_keys(keys);
    run_command(command_table[command_number(key)], {.key = key});
    paint_text_rows();
    input_modes.input_mode = input_modes.text_entry_mode;
}

void check_lines(benchmark::State& state, int64_t want) {
    if (current_text_state.lines.count != want) state.SkipWithError("wrong line count");
}

void read_file(benchmark::State& state) {
    note(state, "read", bench_time_reading(state, sample_path()));
}

// F2 on the first line, EndOfFile, ENTER: the marking alone (the walk that
// orders and counts the block comes with the letter, so it is in the Copy
// and Kill figures).
void mark_whole_file(benchmark::State& state) {
    setup_once();
    double total = 0;
    for (auto _ : state) {
        to_first_line();
        double t = bench_seconds([] { run('b', end_of_file_keys + "\r"); });
        state.SetIterationTime(t);
        total += t;
    }
    note(state, "mark", total);
    check_lines(state, file_lines);
}

void mark_and_copy(benchmark::State& state) {
    setup_once();
    double total = 0;
    for (auto _ : state) {
        run('b', "f");
        to_first_line();
        figures["records before Copy"] = static_cast<double>(line_pool_records_in_use());
        double t = bench_seconds([] { run('b', end_of_file_keys + "C"); });
        state.SetIterationTime(t);
        total += t;
        figures["records after Copy"] = static_cast<double>(line_pool_records_in_use());
        run('b', "f");
        figures["records after Flush"] = static_cast<double>(line_pool_records_in_use());
        figures["pool MB after Flush"] = static_cast<double>(line_pool_bytes_held()) / 1e6;
        to_first_line();
        run('b', end_of_file_keys + "C");
        figures["pool MB after a second Copy"] = static_cast<double>(line_pool_bytes_held()) / 1e6;
    }
    note(state, "mark + Copy", total);
    if (line_block_buffer.lines.count != file_lines) state.SkipWithError("copied the wrong count");
}

// The million lines of the buffer pasted above the first line; the paste
// is taken back with the timer paused.
void paste_block(benchmark::State& state) {
    setup_once();
    to_first_line();
    run('b', end_of_file_keys + "C");
    double total = 0;
    for (auto _ : state) {
        to_first_line();
        double t = bench_seconds([] { run('p'); });
        state.SetIterationTime(t);
        total += t;
        check_lines(state, 2 * file_lines);
        run('u');
    }
    note(state, "Paste", total);
    check_lines(state, file_lines);
}

// Kill of every line (marked as above, the marking included), then its undo.
void kill_and_undo(benchmark::State& state, bool time_kill) {
    setup_once();
    double total = 0;
    for (auto _ : state) {
        to_first_line();
        double kill = bench_seconds([] { run('b', end_of_file_keys + "K"); });
        check_lines(state, 1);
        double undo = bench_seconds([] { run('u'); });
        double t = time_kill ? kill : undo;
        state.SetIterationTime(t);
        total += t;
    }
    note(state, time_kill ? "mark + Kill" : "undo of Kill", total);
    check_lines(state, file_lines);
}
void kill_block(benchmark::State& state) { kill_and_undo(state, true); }
void undo_kill(benchmark::State& state) { kill_and_undo(state, false); }

void configure(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(read_file)->Apply(configure);
BENCHMARK(mark_whole_file)->Apply(configure);
BENCHMARK(mark_and_copy)->Apply(configure);
BENCHMARK(paste_block)->Apply(configure);
BENCHMARK(kill_block)->Apply(configure);
BENCHMARK(undo_kill)->Apply(configure);

void print_summary() {
    double read = seconds_per_run["read"];
    std::printf("\nLine blocks on %lld lines, beside reading the file (%.1f ms):\n",
                static_cast<long long>(file_lines), read * 1e3);
    for (const char* step : {"mark", "mark + Copy", "Paste", "mark + Kill", "undo of Kill"}) {
        double t = seconds_per_run[step];
        std::printf("  %-14s %8.1f ms  %.2f x reading  (goal: at most 2)\n", step, t * 1e3,
                    read > 0 ? t / read : 0.0);
    }
    for (const auto& [name, value] : figures) std::printf("  %-28s %.1f\n", name.c_str(), value);
}

}  // namespace

int main(int argc, char** argv) {
    return bench_run_then_summary(argc, argv, print_summary, bench_dir());
}
