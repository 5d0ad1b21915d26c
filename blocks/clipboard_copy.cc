// Turning a block buffer into the clipboard's text and sending it.
#include "blocks/clipboard_copy.h"

#include <cstdio>
#include <string>

#include "platform/clipboard.h"
#include "screen/status_line.h"
#include "storage/text_file.h"
#include "text/original_bytes.h"

namespace {

// The bytes of the current file's view, as the clipboard takes them.
clipboard_bytes shown_bytes() {
    return current_text_state.view == text_view_utf8 ? clipboard_bytes::utf8
                                                     : clipboard_bytes::code_page_437;
}

// A line's bytes as a file would hold them: the TABs that reading
// expanded, and that are still blanks, come back.
void append_line_bytes(std::string* to, const line_record* line) {
    char bytes[max_line_length + line_bytes_slack];
    if (line->length > max_line_length) {
        to->append(line->text, static_cast<size_t>(line->length));
        return;
    }
    int32_t n = line_bytes_on_disk(
        line, static_cast<uint32_t>(line_checksum(line->text, line->length)), bytes);
    to->append(bytes, static_cast<size_t>(n));
}

// The records of a list, in order (emptiness is decided by its count).
template <typename f>
void each_record(const line_list* list, f visit) {
    const line_record* line = list->count > 0 ? list->first : nullptr;
    for (int32_t i = 0; i < list->count && line != nullptr; ++i, line = next_line(line))
        visit(line, i);
}

void send(const std::string& bytes) {
    if (clipboard_send(clipboard_text(bytes, shown_bytes())) == clipboard_outcome::too_large)
        show_message(clipboard_too_large_message);
}

}  // namespace

const char clipboard_too_large_message[] = "Clipboard not set: over 100000 bytes";
static_assert(clipboard_limit == 100000, "the message names the limit");

void clipboard_copy_lines(const line_list* lines) {
    if (!clipboard_in_use.on) return;
    std::string bytes;
    each_record(lines, [&](const line_record* line, int32_t) {
        append_line_bytes(&bytes, line);
        // The parts of a long line go as the one line they are.
        if (!line_joins_next(line)) bytes.push_back('\n');
    });
    send(bytes);
}

void clipboard_copy_columns(const line_list* rows) {
    if (!clipboard_in_use.on) return;
    std::string bytes;
    each_record(rows, [&](const line_record* row, int32_t index) {
        if (index > 0) bytes.push_back('\n');
        bytes.append(row->text, static_cast<size_t>(row->length));
    });
    send(bytes);
}
