// Paragraph wrap on big paragraphs.  'w' on one paragraph of 100,000 lines
// (a file with no empty line), with Right Justify off and on, and the undo
// of it, each beside reading the same text from its file; typing at the
// right margin with Text wrapping on in a paragraph of 10,000 lines: the
// time of each key that wraps and the bytes the terminal is sent for it.
// The same wrap of the text with accented words mixed in, in the UTF-8
// view.  A summary sets each figure beside its goal: wrap and undo within
// twice the read, the UTF-8 wrap within 1.2 times the ASCII one, a wrapping
// key under 10 ms.
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/command_table.h"
#include "app/dispatch.h"
#include "edit/typing.h"
#include "edit/wrap.h"
#include "input/input_mode.h"
#include "platform/terminal_output.h"
#include "screen/options_record.h"
#include "screen/painter.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/lines.h"
#include "undo/undo.h"
#include "undo_replay/undo_replay.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t paragraph_lines = 100'000;
constexpr int32_t typing_lines = 10'000;

const fs::path& bench_dir() {
    static const fs::path dir = bench_make_temp_dir("trel_wrap_bench_XXXXXX");
    return dir;
}

// French words with accented letters, in UTF-8.
const char* const accented_words[] = {"\xC3\xA9t\xC3\xA9", "d\xC3\xA9j\xC3\xA0", "gar\xC3\xA7on",
                                      "na\xC3\xAFve",      "o\xC3\xB9",          "for\xC3\xAAt"};

// n lines of words of 1 to 9 letters, 40 to 70 characters each, no empty
// line: one paragraph, ragged against any margin.  With accents, about one
// word in five is a French word with an accented letter.
std::string paragraph_file(int32_t n, bool accents = false) {
    std::string path =
        (bench_dir() / ("paragraph_" + std::to_string(n) + (accents ? "_accented" : "") + ".txt"))
            .string();
    if (fs::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    uint32_t seed = 2024;
    auto next = [&seed](uint32_t m) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % m;
    };
    std::string line;
    for (int32_t i = 0; i < n; ++i) {
        line.clear();
        size_t length = 40 + next(31);
        while (line.size() < length) {
            if (!line.empty()) line += ' ';
            if (accents && next(5) == 0) {
                line += accented_words[next(std::size(accented_words))];
                continue;
            }
            for (uint32_t k = 1 + next(9); k > 0; --k) line += static_cast<char>('a' + next(26));
        }
        out << line << '\n';
    }
    return path;
}

void start_editor() {
    static bool started = false;
    if (started) return;
    started = true;
    bench_start_headless_at(bench_dir() / "home");
}

// The current file holds the text of path, the first line current on row 2.
void load_file(const std::string& path) {
    init_undo();
    line_buffer.length = 0;
    line_list_free(&current_text_state.lines);
    bench_load_current_file(path);
}

void run(char key) {
    run_command(command_table[command_number(key)], {.key = key});
    paint_text_rows();
    note_last_command({key, command_number(key), 1});
}

void set_options(int32_t justify) {
    options_set_defaults();
    options.left_margin = -1;
    options.right_margin = 72;
    options.right_justify = justify;
}

std::map<std::string, double> seconds_per_run;

void note(benchmark::State& state, const std::string& step, double total) {
    seconds_per_run[step] = total / static_cast<double>(state.iterations());
}

void read_paragraph(benchmark::State& state) {
    std::string path = paragraph_file(paragraph_lines);
    options_set_defaults();
    note(state, "read", bench_time_reading(state, path));
}

// 'w' on the whole file, Right Justify as the argument says, and then its
// undo when that is what is timed.  utf8: the text with accented words in
// the UTF-8 view.
void wrap_or_undo(benchmark::State& state, bool time_undo, bool utf8 = false) {
    start_editor();
    std::string path = paragraph_file(paragraph_lines, utf8);
    double total = 0;
    for (auto _ : state) {
        set_options(static_cast<int32_t>(state.range(0)));
        load_file(path);
        current_text_state.view = utf8 ? text_view_utf8 : text_view_cp437;
        double t = bench_seconds([] { run('w'); });
        if (time_undo) {
            t = bench_seconds([] { run('u'); });
            if (current_text_state.lines.count != paragraph_lines) std::abort();
        } else if (current_text_state.lines.count < paragraph_lines / 2) {
            std::abort();
        }
        state.SetIterationTime(t);
        total += t;
    }
    current_text_state.view = text_view_cp437;
    const bool justified = state.range(0) != 0;
    const std::string view_name = utf8 ? "_utf8" : "";
    if (time_undo)
        note(state, (justified ? "undo_justified" : "undo") + view_name, total);
    else
        note(state, (justified ? "wrap_justified" : "wrap") + view_name, total);
}
void wrap_paragraph(benchmark::State& state) { wrap_or_undo(state, false); }
void wrap_paragraph_utf8(benchmark::State& state) { wrap_or_undo(state, false, true); }
void undo_wrap(benchmark::State& state) { wrap_or_undo(state, true); }

// The terminal's shadow of the headless grid: the bytes of each frame.
terminal_output shadow;

size_t frame_bytes() {
    terminal_output_frame(shadow, video_grid, term_cursor_column(), term_cursor_row(), true);
    return shadow.bytes.size();
}

// Typing words at the right margin: each iteration types until a key
// wraps and times that key alone; its frame's bytes are counted.
void typing_at_the_margin(benchmark::State& state) {
    start_editor();
    set_options(static_cast<int32_t>(state.range(0)));
    load_file(paragraph_file(typing_lines));
    run('w');
    options.text_wrapping = 1;
    // Line 5000 on the middle row, the cursor at its end.
    current_line = line_at(typing_lines / 2);
    current_line_number_set(typing_lines / 2 + 1);
    view.cursor_row = recompute_view(middle_text_row());
    view.cursor_column = current_line->length;
    damage_view();
    paint_text_rows();
    input_modes.input_mode = input_modes.text_entry_mode = mode_insert;
    terminal_output_start(shadow, terminal_caps{}, 80, 25);
    frame_bytes();

    static const char keys[] = "wrap words ";
    size_t k = 0;
    double total = 0, bytes = 0, slowest = 0;
    for (auto _ : state) {
        for (;;) {
            char c = keys[k++ % (sizeof keys - 1)];
            double t = bench_seconds([c] {
                type_character(c);
                paint_text_rows();
            });
            size_t sent = frame_bytes();
            if (undo_item_count() == 0) continue;  // no wrap ran
            state.SetIterationTime(t);
            total += t;
            bytes += static_cast<double>(sent);
            slowest = std::max(slowest, t);
            break;
        }
    }
    options.text_wrapping = 0;
    state.counters["bytes_per_key"] = bytes / static_cast<double>(state.iterations());
    state.counters["slowest_ms"] = slowest * 1e3;
    std::string name = state.range(0) ? "typing_justified" : "typing";
    note(state, name, total);
    seconds_per_run[name + "_bytes"] = bytes / static_cast<double>(state.iterations());
}

BENCHMARK(read_paragraph)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(wrap_paragraph)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(wrap_paragraph_utf8)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(undo_wrap)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(typing_at_the_margin)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

double figure(const std::string& step) {
    auto found = seconds_per_run.find(step);
    return found == seconds_per_run.end() ? -1.0 : found->second;
}

void print_summary() {
    double read = figure("read");
    std::printf("\nsummary (mean per run)\n");
    std::printf("  read of the 100,000-line paragraph  %.2f ms\n", read * 1e3);
    for (const char* step : {"wrap", "wrap_justified", "undo", "undo_justified"}) {
        double s = figure(step);
        if (s < 0 || read <= 0) continue;
        std::printf("  %-16s %.2f ms   / read = %.2f (goal <= 2)\n", step, s * 1e3, s / read);
    }
    for (const char* step : {"wrap", "wrap_justified"}) {
        double ascii = figure(step), utf8 = figure(std::string(step) + "_utf8");
        if (ascii <= 0 || utf8 < 0) continue;
        std::printf(
            "  %s_utf8 (accented words, UTF-8 view) %.2f ms   / ASCII = %.2f (goal <= 1.2)\n", step,
            utf8 * 1e3, utf8 / ascii);
    }
    for (const char* step : {"typing", "typing_justified"}) {
        double s = figure(step);
        if (s < 0) continue;
        std::printf("  %-16s %.3f ms per wrapping key (goal < 10), %.0f bytes to the terminal\n",
                    step, s * 1e3, figure(std::string(step) + "_bytes"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench_run_then_summary(argc, argv, print_summary, bench_dir());
}
