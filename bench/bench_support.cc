/*
 * Runs the editor without a terminal so that benchmarks can time it. A benchmark starts the
 * headless screen, fills the current text with generated lines or a file, and may then install a
 * key source that feeds queued bytes and pastes to the real main loop. When the queue is empty,
 * the next read throws, which is how the endless loop gives control back. With frame counting on,
 * each read first builds the output for what changed on the screen and adds up its bytes.
 */
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include "app/composition.h"
#include "app/dispatch.h"
#include "app/startup.h"
#include "edit/edit_globals.h"
#include "platform/headless.h"
#include "platform/terminal_output.h"
#include "screen/options_record.h"
#include "screen/painter.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "storage/text_file.h"
#include "text/lines.h"
#include "undo/undo.h"

void bench_start_headless(const char* home_name) {
    bench_start_headless_at(std::filesystem::temp_directory_path() / home_name);
}

void bench_start_headless_at(const std::filesystem::path& home) {
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    headless_start(80, 25);
    open_screen();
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
        // An empty text still gets one empty line, so there is a first line to show.
        list_append(&current_text_state.lines, line_record_new(0));
    } else {
        char text[128];
        for (int32_t i = 1; i <= n; ++i) {
            // The returned length is used as it is, and snprintf returns the full length even when
            // it cuts, so a line has to stay under 128 characters.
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
    damage_view();
    paint_text_rows();
}

void bench_read_text_file(const std::string& path, line_list* lines) {
    int32_t characters = 0, count = 0, checksum = 0;
    char format = 'u';
    // A failed read ends the run, so that no figure comes from a partly read text.
    if (read_text_file(path.c_str(), lines, &characters, &count, &checksum, &format,
                       reading_tabs()) != file_ok)
        std::abort();
}

double bench_time_reading(benchmark::State& state, const std::string& path) {
    double total = 0;
    for (auto _ : state) {
        line_list lines{};
        double t = bench_seconds([&] { bench_read_text_file(path, &lines); });
        // Only the reading is timed, not the freeing below; the benchmark has to be registered
        // with manual time for this to count.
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
    // mkdtemp fills in the name in place and needs the prefix to end in six X characters.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
}

void bench_write_sample_lines(const std::string& path, int64_t n) {
    std::ofstream out(path, std::ios::binary);
    // A fixed seed makes each run write the same bytes. A line is its number, a blank and filler
    // up to 64 characters, then the line end: 1000 lines make 65,000 bytes.
    uint32_t seed = 12345;
    char line[80];
    for (int64_t i = 0; i < n; ++i) {
        int k = std::snprintf(line, sizeof line, "%09lld ", static_cast<long long>(i));
        while (k < 64) {
            seed = seed * 1103515245u + 12345u;
            uint32_t r = (seed >> 16) % 32;
            // Values 26 to 31 become blanks, 6 of the 32, which breaks the filler into words.
            line[k++] = r < 26 ? static_cast<char>('a' + r) : ' ';
        }
        line[k++] = '\n';
        out.write(line, k);
    }
}

namespace {

// The key source: queued bytes, a paste standing for keyboard_paste.
struct queued_key {
    int byte;
    std::string paste;
};
std::deque<queued_key> queued_keys;
std::string paste_taken;
bool frames_counted = false;
terminal_output shadow;
size_t frame_bytes = 0;

// Thrown through main_loop, which has no return; the scopes it has open are closed on the way out.
struct keys_done {};

void build_frame() {
    terminal_output_frame(shadow, video_grid, video_cursor_column, video_cursor_row, true);
}

int source_read_byte() {
    // A read means that the previous key has been dealt with, so its frame is measured here. This
    // comes before the empty check, or the last key's frame would be missed.
    if (frames_counted) {
        build_frame();
        frame_bytes += shadow.bytes.size();
    }
    if (queued_keys.empty()) throw keys_done{};
    queued_key k = std::move(queued_keys.front());
    queued_keys.pop_front();
    if (k.byte == keyboard_paste) paste_taken = std::move(k.paste);
    return k.byte;
}
// Keys come one at a time, as typed; the bytes of one UTF-8 character come
// together, as a terminal sends them in one write.
bool source_key_waiting() {
    // Continuation bytes only: after the C3 of "é" the waiting A9 gives true, while a queued "a"
    // gives false.
    return !queued_keys.empty() && queued_keys.front().byte >= 0x80 &&
           queued_keys.front().byte <= 0xBF;
}
void source_flush() {}
void source_shutdown() {}
[[noreturn]] void source_exit(int) { std::abort(); }
void source_take_paste(std::string* text) { text->swap(paste_taken); }
void source_send_clipboard(const std::string&) {}  // no clipboard beside the screen
const platform_backend key_source = {source_read_byte,     source_key_waiting, source_flush,
                                     source_shutdown,      source_exit,        source_take_paste,
                                     source_send_clipboard};

}  // namespace

void bench_install_key_source() {
    platform = &key_source;
    terminal_caps caps;
    caps.sixteen_colours = true;
    caps.erase_background = true;
    // Takes its size from the video globals, so the screen has to be started first.
    terminal_output_start(shadow, caps, video_columns, video_rows);
}

void bench_queue_keys(const std::string& keys) {
    // The cast keeps bytes above 7F positive, as the range test in source_key_waiting needs.
    for (char c : keys) queued_keys.push_back({static_cast<uint8_t>(c), {}});
}

void bench_queue_paste(const std::string& text) { queued_keys.push_back({keyboard_paste, text}); }

void bench_run_keys() {
    try {
        main_loop();
    } catch (const keys_done&) {}
}

void bench_count_frames(bool on) {
    frames_counted = on;
    frame_bytes = 0;
    if (!on) return;
    terminal_output_forget(shadow);
    // This full frame is the starting point and is not added to the count, so later frames hold
    // only changes.
    build_frame();
}

size_t bench_frame_bytes() { return frame_bytes; }

int bench_run_then_summary(int argc, char** argv, void (*print_summary)(),
                           const std::filesystem::path& dir) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_summary();
    std::error_code ignored;
    // With an error code given, a failed removal neither throws nor changes the result.
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
