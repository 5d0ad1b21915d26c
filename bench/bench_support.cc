#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include "app/dispatch.h"
#include "edit/edit_globals.h"
#include "files/text_file.h"
#include "platform/headless.h"
#include "screen/init.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/lines.h"
#include "undo/undo.h"

void bench_start_headless(const char* home_name) {
    bench_start_headless_at(std::filesystem::temp_directory_path() / home_name);
}

void bench_start_headless_at(const std::filesystem::path& home) {
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    headless_start(80, 25);
    term_init();
    init_globals();  // the status geometry and the prompt stack with it
    init_undo();
}

void bench_set_current_lines(int32_t n, const char* format) {
    bench_set_current_lines(n, [format](int32_t i, char* text, size_t size) {
        return std::snprintf(text, size, format, i);
    });
}

void bench_set_current_lines(int32_t n, const bench_line_text& line_text) {
    if (n == 0) {
        list_append(&current_text_state.lines, line_record_new(0));
    } else {
        char text[128];
        for (int32_t i = 1; i <= n; ++i) {
            int len = line_text(i, text, sizeof text);
            line_record* r = line_record_of(text, len);
            list_append(&current_text_state.lines, r);
        }
    }
    bench_show_first_line();
}

void bench_show_first_line(int32_t column) {
    current_line = first_line();
    current_line_number_set(1);
    view.cursor_column = column;
    view.cursor_row = recompute_view(first_text_row);
    redraw_text();
}

void bench_read_text_file(const std::string& path, line_list* lines) {
    int32_t characters = 0, count = 0, checksum = 0;
    char format = 'u';
    if (read_text_file(path.c_str(), lines, &characters, &count, &checksum, &format) != file_ok)
        std::abort();
}

double bench_time_reading(benchmark::State& state, const std::string& path) {
    double total = 0;
    for (auto _ : state) {
        line_list lines{};
        double t = bench_seconds([&] { bench_read_text_file(path, &lines); });
        state.SetIterationTime(t);
        total += t;
        line_list_free(&lines);
    }
    return total;
}

void bench_load_current_file(const std::string& path, int32_t column) {
    bench_read_text_file(path, &current_text_state.lines);
    bench_show_first_line(column);
}

std::filesystem::path bench_make_temp_dir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
}

void bench_write_sample_lines(const std::string& path, int64_t n) {
    std::ofstream out(path, std::ios::binary);
    uint32_t seed = 12345;
    char line[80];
    for (int64_t i = 0; i < n; ++i) {
        int k = std::snprintf(line, sizeof line, "%09lld ", static_cast<long long>(i));
        while (k < 64) {
            seed = seed * 1103515245u + 12345u;
            uint32_t r = (seed >> 16) % 32;
            line[k++] = r < 26 ? static_cast<char>('a' + r) : ' ';
        }
        line[k++] = '\n';
        out.write(line, k);
    }
}

int bench_run_then_summary(int argc, char** argv, void (*print_summary)(),
                           const std::filesystem::path& dir) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_summary();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
