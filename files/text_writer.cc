// write_text_file: a run of line records to a file through the safe write,
// each line followed by the line end of the format.
#include <cstring>

#include "files/text_file.h"
#include "options/options.h"
#include "text/bytes.h"

int write_text_file(const char* name, int force, char format, line_record* first, line_record* last,
                    int32_t* character_count, int32_t* line_count, int32_t* checksum) {
    int status = file_ok;
    write_stream* stream = open_for_write(name, force, &status);
    if (stream == nullptr) return file_cannot_open;
    const char* line_end = format == 'd' ? "\r\n" : "\n";
    size_t line_end_length = format == 'd' ? 2 : 1;
    uint32_t characters = 0;
    uint32_t lines = 0;
    uint32_t sum = 0;
    // Room for a whole line and compress_tabs' terminator.
    char out[max_line_length + 1];
    for (line_record* line = first; line != nullptr; line = next_line(line)) {
        if (line->length > max_line_length - 1) line->length = max_line_length;
        if (line->length < 0) line->length = 0;
        characters += static_cast<uint32_t>(line->length + line_end_length);
        lines += 1;
        sum += static_cast<uint32_t>(line_checksum(line->text, line->length));
        if (options.output_xlate) {
            std::memcpy(out, line->text, static_cast<size_t>(line->length));
            int32_t length = compress_tabs(out, line->length, options.tabstop);
            stream_write(stream, out, static_cast<size_t>(length));
        } else {
            stream_write(stream, line->text, static_cast<size_t>(line->length));
        }
        stream_write(stream, line_end, line_end_length);
        if (line == last) break;
    }
    // The figures become a baseline only for a text that is really on disk.
    if (commit_write(stream, name) != file_ok) return file_cannot_open;
    *character_count = static_cast<int32_t>(characters);
    *line_count = static_cast<int32_t>(lines);
    *checksum = static_cast<int32_t>(sum);
    return file_ok;
}
