// Reading, measuring and writing big text files, beside `wc -l` and
// `cp` + `sync` on the same files in the same run.  Files of 1,000,000 and
// 5,000,000 lines of about 65 bytes are made in a temporary directory, a
// tab-separated file of 1,000,000 lines with 6 TABs each, which is read
// with its TABs expanded and written back as it was read, and a file of
// 1,000,000 lines of UTF-8 (Latin accents and CJK, 65 bytes a line too),
// whose bytes above ASCII the view scan takes one character at a time.
// The 1,000,000-line ASCII and UTF-8 files are also read as they are opened
// in a UTF-8 locale (the view chosen from the bytes), beside the ASCII
// file's read in the C locale.
// Typing on the TAB lines is timed too: four characters after the second
// TAB of each of the first 100,000 lines, each line stored as the cursor
// leaves it.
// Each step reports MB/s; reading also reports the memory it holds per
// line (the growth of the process's resident pages, and the pool's own
// count) for files of 1,000, 1,000,000 and 5,000,000 lines.  A summary at
// the end sets each step beside its goal: reading at most 6 x `wc -l`, the
// memory of a file of N lines and T bytes (its line ends counted) at most
// T + 10 x N bytes, writing (with its fsync) no slower than `cp` + `sync`
// and within 1.1 x a durable copy (`dd conv=fsync`).
#include <benchmark/benchmark.h>
#include "bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "edit/typing.h"
#include "files/file_view.h"
#include "platform/locale.h"
#include "screen/options_record.h"
#include "screen/view.h"
#include "storage/text_file.h"
#include "text/line_pool.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

namespace fs = std::filesystem;

const fs::path& bench_dir() {
    static const fs::path dir = bench_make_temp_dir("trel_bench_XXXXXX");
    return dir;
}

struct sample_file {
    std::string path;
    double bytes;
    double lines;
};

// The kinds of sample file (the second argument of each benchmark).
constexpr int64_t plain_lines = 0;    // words and blanks
constexpr int64_t tab_separated = 1;  // fields of 8 letters between TABs
constexpr int64_t utf8_text = 2;      // words with Latin accents and CJK
constexpr int tabs_per_line = 6;

// n lines of a line number and six fields of 8 letters after TABs (63
// characters), then LF.
void write_tab_separated_lines(const std::string& path, int64_t n) {
    std::ofstream out(path, std::ios::binary);
    std::string block;
    uint32_t seed = 12345;
    char line[80];
    for (int64_t i = 0; i < n; ++i) {
        int k = std::snprintf(line, sizeof line, "%09lld", static_cast<long long>(i));
        while (k < 63) {
            seed = seed * 1103515245u + 12345u;
            uint32_t r = (seed >> 16) % 32;
            line[k] = (k - 9) % 9 == 0 ? '\t' : static_cast<char>('a' + r % 26);
            ++k;
        }
        line[k++] = '\n';
        block.append(line, static_cast<size_t>(k));
        if (block.size() > (1 << 20)) {
            out << block;
            block.clear();
        }
    }
    out << block;
}

// n lines of a line number and words of Latin accents and CJK (64 bytes,
// filled up with ASCII letters), then LF.
void write_utf8_lines(const std::string& path, int64_t n) {
    static const char* const words[] = {
        "caf\xC3\xA9",
        "na\xC3\xAFve",
        "\xC3\xBC"
        "ber",
        "stra\xC3\x9F"
        "e",
        "d\xC3\xA9j\xC3\xA0",
        "se\xC3\xB1or",
        "cr\xC3\xA8me",
        "text",
        "and",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
        "\xE4\xB8\xAD\xE6\x96\x87",
        "\xE6\x9D\xB1\xE4\xBA\xAC",
    };
    std::ofstream out(path, std::ios::binary);
    std::string block;
    uint32_t seed = 12345;
    for (int64_t i = 0; i < n; ++i) {
        char number[16];
        std::string line(number, static_cast<size_t>(std::snprintf(number, sizeof number, "%09lld ",
                                                                   static_cast<long long>(i))));
        for (;;) {
            seed = seed * 1103515245u + 12345u;
            std::string word = words[(seed >> 16) % (sizeof words / sizeof *words)];
            if (line.size() + word.size() + 1 > 64) break;
            line += word + " ";
        }
        line.resize(64, 'x');
        block += line + "\n";
        if (block.size() > (1 << 20)) {
            out << block;
            block.clear();
        }
    }
    out << block;
}

// The file of n lines of a kind, made on first use: the shared sample lines
// (a line number and letters with blanks, 64 characters and LF) or the
// tab-separated ones.
const sample_file& file_of(int64_t n, int64_t kind) {
    static std::map<std::pair<int64_t, int64_t>, sample_file> made;
    auto found = made.find({n, kind});
    if (found != made.end()) return found->second;
    const char* prefix = kind == tab_separated ? "tabs_" : kind == utf8_text ? "utf8_" : "lines_";
    std::string path = (bench_dir() / (prefix + std::to_string(n) + ".txt")).string();
    if (kind == tab_separated)
        write_tab_separated_lines(path, n);
    else if (kind == utf8_text)
        write_utf8_lines(path, n);
    else
        bench_write_sample_lines(path, n);
    return made[{n, kind}] = {path, static_cast<double>(fs::file_size(path)),
                              static_cast<double>(n)};
}

// Seconds per run of each step (and the memory figures), for the summary.
std::map<std::string, double> seconds_per_run;

std::string key(const char* step, int64_t lines, int64_t kind) {
    char text[64];
    std::snprintf(text, sizeof text, "%s/%lld/%lld", step, static_cast<long long>(lines),
                  static_cast<long long>(kind));
    return text;
}

void note(benchmark::State& state, const char* step, double seconds) {
    seconds_per_run[key(step, state.range(0), state.range(1))] =
        seconds / static_cast<double>(state.iterations());
}
void note_figure(benchmark::State& state, const char* name, double value) {
    seconds_per_run[key(name, state.range(0), state.range(1))] = value;
}

const sample_file& file_for(const benchmark::State& state) {
    return file_of(state.range(0), state.range(1));
}

// The process's resident bytes now.
size_t resident_bytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct read_text {
    line_list list{};
    int32_t characters = 0, line_count = 0, checksum = 0;
    char format = 'u';
    int read(const std::string& path) {
        return read_text_file(path.c_str(), &list, &characters, &line_count, &checksum, &format,
                              reading_tabs());
    }
    void release() {
        line_list_free(&list);
        line_pool_trim();
    }
};

double run_command(const std::string& command) {
    return bench_seconds([&] {
        if (std::system(command.c_str()) != 0) std::abort();
    });
}

void wc_l(benchmark::State& state) {
    const sample_file& f = file_for(state);
    double total = 0;
    for (auto _ : state) {
        double t = run_command("wc -l < '" + f.path + "' > /dev/null");
        state.SetIterationTime(t);
        total += t;
    }
    note(state, "wc", total);
    state.SetBytesProcessed(static_cast<int64_t>(f.bytes) * state.iterations());
}

// A copy of the sample file made by the shell command that `command` gives
// for the two paths, timed after a sync, and noted as `step`.
void timed_copy(benchmark::State& state, const char* step, const char* copy_name,
                std::string (*command)(const std::string& from, const std::string& to)) {
    const sample_file& f = file_for(state);
    std::string copy = (bench_dir() / copy_name).string();
    double total = 0;
    for (auto _ : state) {
        run_command("sync");
        double t = run_command(command(f.path, copy));
        state.SetIterationTime(t);
        total += t;
    }
    fs::remove(copy);
    note(state, step, total);
    state.SetBytesProcessed(static_cast<int64_t>(f.bytes) * state.iterations());
}

void cp_sync(benchmark::State& state) {
    timed_copy(state, "cp_sync", "copy.txt", [](const std::string& from, const std::string& to) {
        return "cp '" + from + "' '" + to + "' && sync";
    });
}

// The durable copy: what a save that syncs cannot beat by much.
void dd_fsync(benchmark::State& state) {
    timed_copy(state, "dd_fsync", "durable.txt",
               [](const std::string& from, const std::string& to) {
                   return "dd if='" + from + "' of='" + to + "' bs=1M conv=fsync status=none";
               });
}

void read_file(benchmark::State& state) {
    const sample_file& f = file_for(state);
    options_set_defaults();
    double total = 0;
    double pool_per_line = 0, resident_per_line = 0;
    double kept_per_line = 0, expanded_per_line = 0;
    for (auto _ : state) {
        read_text text;
        size_t before = resident_bytes();
        double t = bench_seconds([&] {
            if (text.read(f.path) != 0) std::abort();
        });
        state.SetIterationTime(t);
        total += t;
        pool_per_line = static_cast<double>(line_pool_bytes_held()) / text.line_count;
        resident_per_line =
            (static_cast<double>(resident_bytes()) - static_cast<double>(before)) / text.line_count;
        // What the records hold beyond a record sized to its text alone:
        // the bytes kept to write the lines back as read.
        double kept = 0, expanded = 0;
        for (const line_record* r = text.list.first; r != nullptr; r = next_line(r)) {
            kept += static_cast<double>(line_record_bytes(r)) -
                    static_cast<double>(sizeof(line_record) + static_cast<size_t>(r->length));
            expanded += r->length;
        }
        kept_per_line = kept / text.line_count;
        expanded_per_line = expanded / text.line_count;
        text.release();
    }
    note(state, "read", total);
    double text_per_line = f.bytes / f.lines;  // with its LF
    note_figure(state, "text_per_line", text_per_line);
    note_figure(state, "held_per_line", resident_per_line);
    note_figure(state, "pool_per_line", pool_per_line);
    note_figure(state, "kept_per_line", kept_per_line);
    note_figure(state, "expanded_per_line", expanded_per_line);
    state.counters["kept_B_per_line"] = kept_per_line;
    state.counters["pool_B_per_line"] = pool_per_line;
    state.counters["resident_B_per_line"] = resident_per_line;
    state.counters["over_text_B"] = resident_per_line - text_per_line;
    state.SetBytesProcessed(static_cast<int64_t>(f.bytes) * state.iterations());
}

void measure_file(benchmark::State& state) {
    const sample_file& f = file_for(state);
    options_set_defaults();
    read_text text;
    if (text.read(f.path) != 0) std::abort();
    text_state t{};
    t.lines = text.list;
    t.format = text.format;
    double total = 0;
    for (auto _ : state) {
        int32_t characters, line_count, checksum;
        double s = bench_seconds([&] {
            measure_text(&t, 0, &characters, &line_count, &checksum);
            benchmark::DoNotOptimize(checksum);
        });
        state.SetIterationTime(s);
        total += s;
        if (characters != text.characters) std::abort();
    }
    note(state, "measure", total);
    text.release();
    state.SetBytesProcessed(static_cast<int64_t>(f.bytes) * state.iterations());
}

void write_file(benchmark::State& state) {
    const sample_file& f = file_for(state);
    options_set_defaults();
    read_text text;
    if (text.read(f.path) != 0) std::abort();
    std::string out = (bench_dir() / "written.txt").string();
    double total = 0;
    for (auto _ : state) {
        run_command("sync");
        double s = bench_seconds([&] {
            int32_t characters, line_count, checksum;
            if (write_text_file(out.c_str(), nullptr, text.format, text.list.first, nullptr,
                                &characters, &line_count, &checksum, writing_tabs()) != 0)
                std::abort();
        });
        state.SetIterationTime(s);
        total += s;
    }
    if (fs::file_size(out) != static_cast<uintmax_t>(f.bytes)) std::abort();
    fs::remove(out);
    note(state, "write", total);
    text.release();
    state.SetBytesProcessed(static_cast<int64_t>(f.bytes) * state.iterations());
}

constexpr int32_t typed_lines = 100000;
constexpr int32_t typing_column = 19;  // after the line number, a TAB, 8 letters, a TAB

void type_on_tab_lines(benchmark::State& state) {
    const sample_file& f = file_for(state);
    static bool started = false;
    if (!started) bench_start_headless("trel_text_file_typing");
    started = true;
    double total = 0;
    for (auto _ : state) {
        bench_load_current_file(f.path);
        line_record* line = current_text_state.lines.first;
        double t = bench_seconds([&] {
            for (int32_t n = 0; n < typed_lines && line != nullptr; ++n) {
                current_line = line;
                current_line_number_set(n + 1);
                view.cursor_column = typing_column;
                for (char c : {'a', 'b', 'c', 'd'}) type_character(c);
                line_commit();
                line = next_line(current_line);
            }
        });
        state.SetIterationTime(t);
        total += t;
        flush_undo();
        line_list_free(&current_text_state.lines);
        current_line = nullptr;
        line_pool_trim();
    }
    note(state, "typing", total);
    state.counters["ns_per_line"] =
        total / static_cast<double>(state.iterations()) / typed_lines * 1e9;
}
BENCHMARK(type_on_tab_lines)
    ->Args({1000000, tab_separated})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A read as a file is opened in a locale (the third argument: 1 for UTF-8,
// 0 for C), the view chosen from the read's tally; the UTF-8 locale's view
// must be UTF-8 for both the ASCII and the UTF-8 sample.
void read_in_locale(benchmark::State& state) {
    const sample_file& f = file_for(state);
    options_set_defaults();
    const bool utf8 = state.range(2) != 0;
    terminal_utf8 = utf8;
    for (auto _ : state) {
        read_text text;
        text_view chosen = text_view_cp437;
        double t = bench_seconds([&] {
            if (text.read(f.path) != 0) std::abort();
            chosen = view_for_bytes(last_read_tally);
        });
        state.SetIterationTime(t);
        if ((chosen == text_view_utf8) != utf8) std::abort();
        text.release();
    }
    terminal_utf8 = false;
    state.SetBytesProcessed(static_cast<int64_t>(f.bytes) * state.iterations());
}
BENCHMARK(read_in_locale)
    ->ArgNames({"lines", "kind", "utf8_locale"})
    ->Args({1000000, plain_lines, 0})
    ->Args({1000000, plain_lines, 1})
    ->Args({1000000, utf8_text, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1000000, plain_lines})
        ->Args({5000000, plain_lines})
        ->Args({1000000, tab_separated})
        ->Args({1000000, utf8_text})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

BENCHMARK(wc_l)->Apply(sizes);
// A small file too, for its memory.
BENCHMARK(read_file)
    ->Args({1000, plain_lines})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(read_file)->Apply(sizes);
BENCHMARK(measure_file)->Apply(sizes);
BENCHMARK(write_file)->Apply(sizes);
BENCHMARK(cp_sync)->Apply(sizes);
BENCHMARK(dd_fsync)->Apply(sizes);

// The memory a read holds beside the file's bytes, set beside its goal:
// T + 10 x N bytes for N lines of T bytes (the line ends counted).  A
// tab-separated file read with Input xlate holds its TABs expanded, and
// what writes them back: no goal of that kind.
void print_memory() {
    std::printf("\nmemory a read holds (the resident pages it adds; the line pool's own count)\n");
    const std::pair<int64_t, int64_t> files[] = {{1000, plain_lines},
                                                 {1000000, plain_lines},
                                                 {5000000, plain_lines},
                                                 {1000000, tab_separated}};
    for (auto [n, kind] : files) {
        auto found = seconds_per_run.find(key("held_per_line", n, kind));
        if (found == seconds_per_run.end()) continue;
        const sample_file& f = file_of(n, kind);
        double held = found->second * f.lines,
               pool = seconds_per_run[key("pool_per_line", n, kind)];
        constexpr double mib = 1024 * 1024;
        std::printf("  %9lld lines%s: %.2f MiB held, %.2f MiB in the pool (%.1f B/line beside %s)",
                    static_cast<long long>(n), kind == tab_separated ? " with 6 TABs" : "",
                    held / mib, pool * f.lines / mib, pool - f.bytes / f.lines,
                    kind == tab_separated ? "the file's bytes" : "the text");
        if (kind == tab_separated)
            std::printf("\n");
        else
            std::printf("; goal T + 10 x N = %.2f MiB\n", (f.bytes + 10 * f.lines) / mib);
    }
}

void print_summary() {
    print_memory();
    std::printf("\nsummary (mean seconds per run)\n");
    const std::pair<int64_t, int64_t> files[] = {{1000000, plain_lines},
                                                 {5000000, plain_lines},
                                                 {1000000, tab_separated},
                                                 {1000000, utf8_text}};
    for (auto [n, kind] : files) {
        auto figure = [n, kind](const char* step) {
            auto found = seconds_per_run.find(key(step, n, kind));
            return found == seconds_per_run.end() ? -1.0 : found->second;
        };
        double read = figure("read"), wc = figure("wc");
        if (read < 0 || wc < 0) continue;
        double mb = file_of(n, kind).bytes / 1e6;
        std::printf("%lld lines%s, %.1f MB\n", static_cast<long long>(n),
                    kind == tab_separated ? " with 6 TABs each"
                    : kind == utf8_text   ? " of UTF-8, Latin accents and CJK"
                                          : "",
                    mb);
        std::printf(
            "  read    %.3f s  %7.1f MB/s   wc -l %.3f s   read / wc -l = %.2f (goal <= 6)\n", read,
            mb / read, wc, read / wc);
        if (figure("measure") > 0)
            std::printf("  measure %.3f s  %7.1f MB/s\n", figure("measure"),
                        mb / figure("measure"));
        if (kind == tab_separated)
            std::printf(
                "  TABs    %.1f B/line of text once expanded; %.1f B/line kept to write it back "
                "as read (%.1f B per TAB)\n",
                figure("expanded_per_line"), figure("kept_per_line"),
                figure("kept_per_line") / tabs_per_line);
        double write = figure("write"), cp = figure("cp_sync");
        if (write > 0 && cp > 0)
            std::printf(
                "  write   %.3f s  %7.1f MB/s   cp+sync %.3f s   write / cp+sync = %.2f "
                "(goal <= 1)\n",
                write, mb / write, cp, write / cp);
        double dd = figure("dd_fsync");
        if (write > 0 && dd > 0)
            std::printf("  write   / dd conv=fsync %.3f s = %.2f (goal <= 1.1)\n", dd, write / dd);
        double typing = figure("typing");
        if (typing > 0)
            std::printf("  typing  %.3f s for 4 characters on each of %d lines: %.0f ns a line\n",
                        typing, typed_lines, typing / typed_lines * 1e9);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench_run_then_summary(argc, argv, print_summary, bench_dir());
}
