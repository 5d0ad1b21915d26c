// write_text_file: a run of line records to a file through the safe write,
// each line followed by the line end of the format.  A record that is still
// as it was read is written as it was read: its TABs come back, and the
// parts of a long line that still follow each other, complete and in
// order, are written as the one line they were read from.  Everything else
// is written as it stands.  With Output xlate on, blanks are compressed
// into TABs in every line instead, the joined long lines included.
#include <cstring>
#include <string>

#include "files/text_file.h"
#include "options/options.h"
#include "text/bytes.h"
#include "text/original_bytes.h"

namespace {

// Lines longer than the limit are shortened in memory first.
void clamp_length(line_record* line) {
    int32_t length = line->length;
    if (length > max_line_length - 1) length = max_line_length;
    if (length < 0) length = 0;
    if (length == line->length) return;
    line->length = length;
    line_record_changed(line);
}

uint32_t checksum_of(const line_record* line) {
    return static_cast<uint32_t>(line_checksum(line->text, line->length));
}

// The number of records from first on (stopping after last) that are the
// parts of one long line, all still as read, in order and complete; 0 when
// first does not begin such a run.
int32_t intact_parts(line_record* first, const line_record* last) {
    if ((first->flags & line_split_part) == 0) return 0;
    original_line o;
    uint32_t serial = 0;  // the long line of the first part
    int32_t count = 0;
    for (line_record* part = first; part != nullptr; part = next_line(part)) {
        clamp_length(part);
        if (!line_as_read(part, checksum_of(part), &o) || !o.split ||
            o.part.index != static_cast<uint32_t>(count) || (count > 0 && o.part.line != serial))
            return 0;
        serial = o.part.line;
        ++count;
        if (o.part.last) return count > 1 ? count : 0;
        if (part == last) return 0;
    }
    return 0;
}

struct line_output {
    write_stream* stream;
    bool compress;  // Output xlate
    int32_t tabstop;
    const char* line_end;
    size_t line_end_length;
    std::string joined;  // with compress: the parts of a long line so far
};

// Room for a whole line, its line end and the slack of line_bytes_as_read.
constexpr size_t line_room = max_line_length + original_bytes_slack + 2;
static_assert(line_room <= stream_room_max);

// Writes one record's text and, when no further part of its line follows
// (ends_line), the line end.  Without compress the bytes are put straight
// into the stream's buffer.
void write_line(line_output* out, line_record* line, uint32_t checksum, bool ends_line) {
    if (out->compress) {
        out->joined.append(line->text, static_cast<size_t>(line->length));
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
    int32_t n = line->flags != 0 ? line_bytes_as_read(line, checksum, to) : -1;
    if (n < 0) {
        n = line->length;
        std::memcpy(to, line->text, static_cast<size_t>(n));
    }
    size_t bytes = static_cast<size_t>(n);
    if (ends_line) {
        std::memcpy(to + bytes, out->line_end, 2);  // the room holds either line end
        bytes += out->line_end_length;
    }
    stream_wrote(out->stream, bytes);
}

}  // namespace

void write_lines(write_stream* stream, char format, line_record* first, line_record* last,
                 text_figures* figures) {
    const char* line_end = format == 'd' ? "\r\n" : "\n";
    size_t line_end_length = format == 'd' ? 2 : 1;
    uint32_t characters = 0;
    uint32_t lines = 0;
    uint32_t sum = 0;
    line_output out{stream,   options.output_xlate != 0, options.tabstop,
                    line_end, line_end_length,           {}};
    int32_t parts_left = 0;  // parts of the long line being joined, this one included
    for (line_record* line = first; line != nullptr; line = next_line(line)) {
        clamp_length(line);
        uint32_t line_sum = checksum_of(line);
        characters += static_cast<uint32_t>(line->length + line_end_length);
        lines += 1;
        sum += line_sum;
        if (parts_left == 0) parts_left = intact_parts(line, last);
        bool ends_line = parts_left <= 1;
        if (parts_left > 0) --parts_left;
        write_line(&out, line, line_sum, ends_line);
        if (line == last) break;
    }
    *figures = {static_cast<int32_t>(characters), static_cast<int32_t>(lines),
                static_cast<int32_t>(sum)};
}

int write_text_file(const char* name, int force, char format, line_record* first, line_record* last,
                    int32_t* character_count, int32_t* line_count, int32_t* checksum) {
    int status = file_ok;
    write_stream* stream = open_for_write(name, force, &status);
    if (stream == nullptr) return file_cannot_open;
    text_figures figures;
    write_lines(stream, format, first, last, &figures);
    // The figures become a baseline only for a text that is really on disk.
    if (commit_write(stream, name) != file_ok) return file_cannot_open;
    *character_count = figures.character_count;
    *line_count = figures.line_count;
    *checksum = figures.checksum;
    return file_ok;
}
