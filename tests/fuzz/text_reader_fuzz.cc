// Fuzz target for the text file reader.  The first byte picks the options
// (TAB expansion, tab width) and where the rest is cut into two feeds; the
// rest is the file.  Checks: no record over 382 characters, the figures
// agree with the records, the cut changes nothing (the view scan's tally of
// a text file included), reading the same bytes from a real file gives the
// same, without TAB expansion no text byte is lost or added, and every text
// that is read whole (status 0) is written back without an edit as the
// reading rules predict, with TAB expansion on and off: each line's bytes
// (lone CRs, TABs, long lines) as they were, the first line end for every
// line, one after the last line, nothing from a trailing Ctrl-Z on.  Each
// line read is also laid out in the UTF-8 view: every cell shows a whole
// character (a cluster's bytes, a stray byte, or a stand-in), never part of
// one, and every place the cursor can be put or stepped to is the start of
// a character.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "screen/line_columns.h"
#include "screen/line_layout.h"
#include "screen/options_record.h"
#include "storage/file_io.h"
#include "storage/text_file.h"
#include "storage/text_reader.h"
#include "text/line_pool.h"
#include "text/lines.h"
#include "text/utf8.h"
#include "text/utf8_layout.h"

namespace {

struct outcome {
    int status;
    std::vector<std::string> lines;
    int32_t characters, line_count, checksum;
    char format;
    uint64_t sequences = 0, invalid_bytes = 0;  // the view scan, for a text file
    bool operator==(const outcome&) const = default;
};

// The view scan's tally into a text file's outcome (a file that is not text
// is not read to its end).
outcome with_tally(outcome o, const utf8_tally& tally) {
    if (o.status == 0) {
        o.sequences = tally.sequences;
        o.invalid_bytes = tally.invalid_bytes;
    }
    return o;
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "text reader fuzz: %s\n", what);
        std::abort();
    }
}

outcome collect(line_list* list, int status, int32_t characters, int32_t line_count,
                int32_t checksum, char format) {
    outcome o{status, {}, characters, line_count, checksum, format};
    for (const line_record* r = list->count > 0 ? list->first : nullptr; r; r = next_line(r)) {
        check(r->length >= 0 && r->length <= max_line_length, "record length out of range");
        o.lines.emplace_back(r->text, static_cast<size_t>(r->length));
    }
    line_list_free(list);
    return o;
}

outcome read_pieces(const char* data, size_t size, size_t cut, int expand, int32_t width) {
    line_list list{};
    text_reader r;
    text_reader_start(&r, &list, expand, width);
    text_reader_feed(&r, data, cut);
    text_reader_feed(&r, data + cut, size - cut);
    int32_t characters, line_count, checksum;
    char format;
    int status = text_reader_finish(&r, &characters, &line_count, &checksum, &format);
    return with_tally(collect(&list, status, characters, line_count, checksum, format), r.tally);
}

outcome read_as_file(const char* data, size_t size) {
    static int fd = memfd_create("trel_fuzz", 0);
    check(fd >= 0, "memfd_create");
    check(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size),
          "memfd write");
    char name[64];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    line_list list{};
    int32_t characters, line_count, checksum;
    char format;
    int status =
        read_text_file(name, &list, &characters, &line_count, &checksum, &format, reading_tabs());
    return with_tally(collect(&list, status, characters, line_count, checksum, format),
                      last_read_tally);
}

// What a save without an edit writes of a text read with status 0: the
// text up to a Ctrl-Z, its lines (ended by LF or CR LF) each with the line
// end the first one has (LF when there is none), the last one too.
std::string written_as_predicted(const std::string& text) {
    std::string body = text.substr(0, text.find('\x1a'));
    size_t first_lf = body.find('\n');
    bool crlf = first_lf != std::string::npos && first_lf > 0 && body[first_lf - 1] == '\r';
    const std::string line_end = crlf ? "\r\n" : "\n";
    std::string out;
    size_t from = 0;
    while (from < body.size()) {
        size_t lf = body.find('\n', from);
        size_t end = lf == std::string::npos ? body.size() : lf;
        size_t text_end =
            lf != std::string::npos && end > from && body[end - 1] == '\r' ? end - 1 : end;
        out += body.substr(from, text_end - from) + line_end;
        if (lf == std::string::npos) break;
        from = lf + 1;
    }
    return out.empty() ? line_end : out;
}

int no_sync(int) { return 0; }

// Where the line's characters start (and its end), by offset.
std::vector<bool> character_starts(const std::string& line) {
    int32_t n = static_cast<int32_t>(line.size());
    std::vector<bool> starts(line.size() + 1, false);
    for (int32_t at = 0; at < n; at += utf8_char_at(line.data(), n, at).length) starts[at] = true;
    starts[line.size()] = true;
    return starts;
}

// The line laid out in the UTF-8 view from column first: each cell against
// the clusters of the line.
void check_utf8_layout(const std::string& line, int32_t first) {
    const char* text = line.data();
    const int32_t n = static_cast<int32_t>(line.size());
    const std::vector<bool> starts = character_starts(line);
    auto starts_character = [&](int32_t offset) { return offset >= n || starts[offset]; };
    line_record* record = line_record_new(n);
    std::memcpy(record->text, text, static_cast<size_t>(n));
    record->length = n;
    constexpr int count = 96;
    video_cell cells[count];
    lay_out_line(record, first, cells, count, 0x17);
    line_record_free(record);
    int32_t column = 0;
    for (int32_t at = 0; at < n;) {
        check(starts_character(at), "a cluster starts inside a character");
        utf8_cluster c = utf8_cluster_at(text, n, at);
        const int32_t cell = column - first;
        const bool whole = cell >= 0 && cell + c.width <= count && column + c.width <= 512;
        if (whole && c.kind == utf8_cluster_glyph && text[at] != '\t' &&
            static_cast<unsigned char>(text[at]) > 1) {
            uint32_t shown = cells[cell].character;
            if (shown > 0xFF) {
                char bytes[video_text_room];
                int length = video_character_text(shown, bytes);
                check(length > 0 && length <= c.end - at &&
                          std::memcmp(bytes, text + at, static_cast<size_t>(length)) == 0,
                      "a cell holds other bytes than its cluster's");
                check(starts_character(at + length), "a cell holds part of a character");
            } else {
                check(c.end - at == 1 && shown == static_cast<unsigned char>(text[at]),
                      "a cell holds a byte of a longer character");
            }
            if (c.width == 2)
                check(cells[cell + 1].character == video_continuation, "a wide cell's right half");
        } else if (whole && c.kind == utf8_cluster_invalid) {
            check(cells[cell].character == static_cast<unsigned char>(text[at]),
                  "a stray byte is not its glyph");
        }
        column += c.width;
        at = c.end;
    }
    // Every place the cursor is put or stepped to starts a character: the
    // steps right to the end and left to the start, and (a sample of)
    // offsets and columns it is put on.
    if (first != 0) return;
    for (int32_t at = 0; at < n;) {
        int32_t next = next_character(text, n, at);
        check(next > at && starts_character(next), "a step right inside a character");
        at = next;
    }
    for (int32_t at = n; at > 0;) {
        int32_t previous = previous_character(text, n, at);
        check(previous < at && starts_character(previous), "a step left inside a character");
        at = previous;
    }
    for (int32_t offset = 0; offset <= n; offset += 7) {
        int32_t start = character_start(text, n, offset);
        check(start <= offset && starts_character(start), "the cursor inside a character");
        check(starts_character(offset_of_column(text, n, offset)), "a column inside a character");
    }
}

// A scratch directory in memory where it can be, for the written copies.
const std::string& scratch_file() {
    static const std::string name = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        pattern += "/trel_fuzz_XXXXXX";
        check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
        return pattern + "/written.txt";
    }();
    return name;
}

// Reads the bytes and writes the records back unedited; gives the file.
std::string written_back(const char* data, size_t size, int expand, int32_t width) {
    line_list list{};
    text_reader r;
    text_reader_start(&r, &list, expand, width);
    text_reader_feed(&r, data, size);
    int32_t characters, line_count, checksum;
    char format;
    check(text_reader_finish(&r, &characters, &line_count, &checksum, &format) == 0, "status");
    file_io.fsync = no_sync;
    int32_t w_characters, w_lines, w_checksum;
    int status = write_text_file(scratch_file().c_str(), nullptr, format, list.first, nullptr,
                                 &w_characters, &w_lines, &w_checksum, writing_tabs());
    check(status == 0, "write failed");
    check(w_characters == characters && w_lines == line_count && w_checksum == checksum,
          "written figures differ from the read ones");
    line_list_free(&list);
    std::string out;
    if (std::FILE* f = std::fopen(scratch_file().c_str(), "rb")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, got);
        std::fclose(f);
    }
    return out;
}

std::string without(const std::string& s, const char* drop) {
    std::string out;
    for (char c : s)
        if (!std::strchr(drop, c) || c == '\0') out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    int expand = bytes[0] & 1;
    int32_t width = 1 + ((bytes[0] >> 1) & 15);
    const char* data = reinterpret_cast<const char*>(bytes + 1);
    size_t n = size - 1;
    size_t cut = n == 0 ? 0 : (static_cast<size_t>(bytes[0]) * 7919u) % (n + 1);

    outcome whole = read_pieces(data, n, n, expand, width);
    check(whole.status == 0 || whole.status == 8, "status");
    check(whole.line_count == static_cast<int32_t>(whole.lines.size()), "line count");
    check(whole.format == 'u' || whole.format == 'd', "format");
    uint32_t characters = 0, sum = 0;
    for (const std::string& l : whole.lines) {
        characters += static_cast<uint32_t>(l.size()) + (whole.format == 'd' ? 2 : 1);
        sum += static_cast<uint32_t>(line_checksum(l.data(), static_cast<int32_t>(l.size())));
    }
    check(static_cast<int32_t>(characters) == whole.characters, "character count");
    check(static_cast<int32_t>(sum) == whole.checksum, "checksum");

    check(read_pieces(data, n, cut, expand, width) == whole, "cut changes the result");

    options_set_defaults();
    options.input_xlate = expand;
    options.tabstop = width;
    check(read_as_file(data, n) == whole, "file read differs from the decoder");

    if (!expand && whole.status == 0) {
        std::string joined;
        for (const std::string& l : whole.lines) joined += l;
        std::string text(data, n);
        text = text.substr(0, text.find('\x1a'));
        check(without(joined, "\r") == without(text, "\r\n"), "text bytes lost or added");
    }
    current_text_state.view = text_view_utf8;
    for (size_t i = 0; i < whole.lines.size() && i < 3; ++i)
        for (int32_t first : {0, 37}) check_utf8_layout(whole.lines[i], first);
    current_text_state.view = text_view_cp437;
    if (whole.status == 0) {
        options.output_xlate = 0;
        const std::string predicted = written_as_predicted(std::string(data, n));
        for (int xlate : {0, 1})
            check(written_back(data, n, xlate, width) == predicted,
                  xlate ? "written back with TABs expanded differs from the reading rules"
                        : "written back differs from the reading rules");
    }
    line_pool_trim();
    return 0;
}
