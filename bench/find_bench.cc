// Find and Replace over a 1,000,000-line file: a search for a text that is
// not there (the whole file once, and the start line again), and Replace
// with the count "*" of a text that stands once on every line, beside
// `sed 's/old/new/'` on the same file, and a pass that only touches every
// line's bytes, for scale.  The missing search runs in the code page 437
// view, in the UTF-8 view, and in the UTF-8 view with Match case off (an
// ASCII pattern, and one with an accented letter), and on a file with
// accented words in the UTF-8 view.  Goals: the missing search well under
// 20 ms, in the UTF-8 view within 1.1 times the code page 437 figure; the
// replacement of every line under one second.
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_table.h"
#include "app/dispatch.h"
#include "screen/options_record.h"
#include "screen/painter.h"
#include "screen/view.h"
#include "search/find.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

constexpr int32_t file_lines = 1'000'000;
const std::string home = (std::filesystem::temp_directory_path() / "trel_find_bench").string();
const std::string file_path = home + "/lines1m.txt";

// Line i: its number and some words, about 65 characters, "old" once.
int line_text(int32_t i, char* text, size_t size) {
    static const char* const tails[] = {
        "quick brown words old and more words to make a line",
        "lazy dogs sleep in the old sun while the others run",
        "nothing much happens here except an old repeated line",
    };
    return std::snprintf(text, size, "%07d %s", i, tails[i % 3]);
}

// The same lines with an accented word on each: "été" in UTF-8.
int accented_line_text(int32_t i, char* text, size_t size) {
    int n = line_text(i, text, size);
    return n + std::snprintf(text + n, size - static_cast<size_t>(n), " \xC3\xA9t\xC3\xA9");
}

void load_lines(int (*text_of)(int32_t, char*, size_t)) {
    line_commit();
    line_list_free(&current_text_state.lines);
    bench_set_current_lines(file_lines, text_of);
    init_undo();
}

void load_file() { load_lines(line_text); }

void setup_once() {
    static bool done = false;
    if (done) return;
    done = true;
    bench_start_headless("trel_find_bench");
    load_file();
    std::ofstream out(file_path, std::ios::binary);
    char text[128];
    for (int32_t i = 1; i <= file_lines; ++i) {
        int n = line_text(i, text, sizeof text);
        out.write(text, n);
        out.put('\n');
    }
}

void set_text(search_text* area, const char* text) {
    area->length = static_cast<int32_t>(std::strlen(text));
    std::memcpy(area->text, text, static_cast<size_t>(area->length) + 1);
}

// Runs the command as Again with no run to continue, as the dispatcher does.
void run_again(char key, bool star) {
    find_replace.have_first = false;
    run_command(command_table[command_number(key)], {.count = star ? repeat_count_star : 1,
                                                     .star = star,
                                                     .key = again_key,
                                                     .again = true,
                                                     .previous = 'I'});
    paint_text_rows();
}

// The missing search from the first line, in the view and Match case given.
void find_missing(benchmark::State& state, const char* pattern, text_view shown, bool match_case) {
    setup_once();
    set_text(&find_replace.pattern, pattern);
    current_text_state.view = shown;
    run_settings.match_case = match_case;
    for (auto _ : state) {
        state.PauseTiming();
        current_line = current_text_state.lines.first;
        current_line_number_set(1);
        view.cursor_column = 0;
        view.cursor_row = recompute_view(first_text_row);
        state.ResumeTiming();
        run_again(find_key, false);
    }
    if (current_line != current_text_state.lines.first) state.SkipWithError("the cursor moved");
    current_text_state.view = text_view_cp437;
    run_settings.match_case = true;
}

void BM_find_missing(benchmark::State& state) {
    find_missing(state, "thezqxv", text_view_cp437, true);
}
void BM_find_missing_utf8(benchmark::State& state) {
    find_missing(state, "thezqxv", text_view_utf8, true);
}
void BM_find_missing_utf8_either_case(benchmark::State& state) {
    find_missing(state, "thezqxv", text_view_utf8, false);
}
void BM_find_missing_accented_either_case(benchmark::State& state) {
    find_missing(state, "th\xC3\xA9zqxv", text_view_utf8, false);
}
// Accented words on every line, in the UTF-8 view.
void BM_find_missing_in_accented_text(benchmark::State& state) {
    setup_once();
    load_lines(accented_line_text);
    find_missing(state, "thezqxv", text_view_utf8, true);
    load_file();
}

void BM_replace_every_line(benchmark::State& state) {
    setup_once();
    set_text(&find_replace.pattern, "old");
    set_text(&find_replace.replacement, "new");
    find_replace.confirm = false;
    for (auto _ : state) {
        state.PauseTiming();
        load_file();
        state.ResumeTiming();
        run_again(replace_key, true);
    }
    if (find_replace.replacement_count != file_lines) state.SkipWithError("not every line");
}

// For scale: sed over the same file, output thrown away.
void BM_sed(benchmark::State& state) {
    setup_once();
    const std::string command = "sed 's/old/new/' '" + file_path + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("sed failed");
    }
}

// For scale: a walk over the whole list that touches every line's bytes.
void BM_touch_every_byte(benchmark::State& state) {
    setup_once();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const line_record* r = current_text_state.lines.first; r; r = next_line(r)) {
            for (int32_t i = 0; i < r->length; i += 16)
                sum += static_cast<unsigned char>(r->text[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BM_find_missing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_missing_utf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_missing_utf8_either_case)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_missing_accented_either_case)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_missing_in_accented_text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_replace_every_line)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_sed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_touch_every_byte)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
