// Read and SaveAs of the line-block menu.
#include "blocks/line_block_files.h"

#include <string>

#include "blocks/line_block.h"
#include "files/file_selector.h"
#include "files/text_file.h"
#include "screen/status_line.h"

namespace {

constexpr int shown_name_width = 16;
constexpr char block_file_format = 'u';

}  // namespace

void read_line_block() {
    char name[selector_name_size];
    if (!choose_file_name(msg_select_read, msg_no_file_read, name, selector_name_size,
                          redraw_after_choice))
        return;
    flush_line_block();
    int32_t characters = 0, lines = 0, checksum = 0;
    char format = block_file_format;
    int status =
        read_text_file(name, &line_block_buffer.lines, &characters, &lines, &checksum, &format);
    if (status != file_ok) {
        flush_line_block();
        show_message(error_texts[file_cannot_open]);
        return;
    }
    paste_line_block();
}

bool save_writes_buffer(const line_block& block) {
    return block.first_line == block.last_line && line_block_buffer.lines.count > 0;
}

void save_line_block(const line_block& block) {
    line_record* first = block.first_line;
    line_record* last = block.last_line;
    if (save_writes_buffer(block)) {
        first = static_cast<line_record*>(line_block_buffer.lines.first);
        last = nullptr;
    }
    char name[selector_name_size];
    if (!choose_file_name(msg_select_write, msg_no_file_write, name, selector_name_size,
                          redraw_after_choice))
        return;
    int32_t characters = 0, lines = 0, checksum = 0;
    int status =
        write_text_file(name, 0, block_file_format, first, last, &characters, &lines, &checksum);
    show_block_written(name, status);
}

void show_block_written(const char* name, int status) {
    char shown[shown_name_width + 1];
    shorten_left(name, shown, shown_name_width);
    std::string text =
        std::string(shown) + (status == file_ok ? " has been written" : " failed to write");
    show_message(text.c_str());
}
