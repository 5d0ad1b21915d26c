// write_text_file: a run of line records to a file through the safe write,
// each line followed by the line end of the format.  A record's TAB spans
// that are still its blanks come back as TABs, and a record that continues
// into the next one (both of them in the run) is written with no line end
// between them: the parts of a long line are one line on disk.  With Output
// xlate on, each line's blanks are then compressed into TABs as well, the
// joined long lines included.
#include <cstring>
#include <string>

#include "storage/text_file.h"
#include "text/bytes.h"
#include "text/original_bytes.h"

namespace {

// Lines longer than the limit are shortened in memory first.
void clamp_length(line_record* line) {
    if (line->length < 0) {
        line->length = 0;
        line_record_changed(line);
    }
    if (line->length > max_line_length)
        line_record_remove(line, max_line_length, line->length - max_line_length);
}

struct line_output {
    write_stream* stream;
    bool compress;  // Output xlate
    int32_t tabstop;
    const char* line_end;
    size_t line_end_length;
    std::string joined;  // with compress: the line so far
};

// Room for a record's bytes, its line end and the slack of line_bytes_on_disk.
constexpr size_t line_room = max_line_length + line_bytes_slack + 2;
static_assert(line_room <= stream_room_max);

// Writes one record's bytes and, when its line does not go on in the next
// record (ends_line), the line end.  Without compress the bytes are put
// straight into the stream's buffer.
void write_line(line_output* out, const line_record* line, uint32_t checksum, bool ends_line) {
    if (out->compress) {
        char bytes[line_room];
        int32_t n = line_bytes_on_disk(line, checksum, bytes);
        out->joined.append(bytes, static_cast<size_t>(n));
        if (!ends_line) return;
        size_t length = out->joined.size();
        out->joined.push_back('\0');
        int32_t kept =
            compress_tabs(out->joined.data(), static_cast<int32_t>(length), out->tabstop);
        stream_write(out->stream, out->joined.data(), static_cast<size_t>(kept));
        out->joined.clear();
        stream_write(out->stream, out->line_end, out->line_end_length);
        return;
    }
    char* to = stream_room(out->stream, line_room);
    if (to == nullptr) return;  // the commit reports the failure
    size_t bytes = static_cast<size_t>(line_bytes_on_disk(line, checksum, to));
    if (ends_line) {
        std::memcpy(to + bytes, out->line_end, 2);  // the room holds either line end
        bytes += out->line_end_length;
    }
    stream_wrote(out->stream, bytes);
}

}  // namespace

void write_lines(write_stream* stream, char format, line_record* first, line_record* last,
                 text_figures* figures, tab_writing tabs) {
    const char* line_end = format == 'd' ? "\r\n" : "\n";
    size_t line_end_length = format == 'd' ? 2 : 1;
    uint32_t characters = 0;
    uint32_t lines = 0;
    uint32_t sum = 0;
    line_output out{stream, tabs.compress, tabs.width, line_end, line_end_length, {}};
    for (line_record* line = first; line != nullptr; line = next_line(line)) {
        clamp_length(line);
        auto line_sum = static_cast<uint32_t>(line_checksum(line->text, line->length));
        characters += static_cast<uint32_t>(line->length + line_end_length);
        lines += 1;
        sum += line_sum;
        write_line(&out, line, line_sum, line == last || !line_joins_next(line));
        if (line == last) break;
    }
    *figures = {static_cast<int32_t>(characters), static_cast<int32_t>(lines),
                static_cast<int32_t>(sum)};
}

int write_text_file(const char* name, replace_decision replace, char format, line_record* first,
                    line_record* last, int32_t* character_count, int32_t* line_count,
                    int32_t* checksum, tab_writing tabs) {
    int status = file_ok;
    write_stream* stream = open_for_write(name, replace, &status);
    if (stream == nullptr) return file_cannot_open;
    text_figures figures;
    write_lines(stream, format, first, last, &figures, tabs);
    // The figures become a baseline only for a text that is really on disk.
    if (commit_write(stream, name) != file_ok) return file_cannot_open;
    *character_count = figures.character_count;
    *line_count = figures.line_count;
    *checksum = figures.checksum;
    return file_ok;
}
