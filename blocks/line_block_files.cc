// The block files, and Read and SaveAs of the line-block menu.
#include "blocks/line_block_files.h"
#include "screen/options_record.h"
#include "screen/prompts.h"

#include <string>

#include "blocks/line_block.h"
#include "files/file_selector.h"
#include "screen/status_line.h"
#include "storage/plain_file.h"
#include "storage/text_file.h"

namespace {

// Each direction asks for a name before it touches a list or a file. A read empties its target
// first and reports success only when that list holds the file, so the paste after Read never runs
// on a failed one. SaveAs chooses between the block and the buffer by a test that the command's
// Again check shares.
constexpr int shown_name_width = 16;
constexpr char block_file_format = 'u';

}  // namespace

bool read_block_file(line_list* into) {
    char name[selector_name_size];
    if (!choose_file_name(msg_select_read, msg_no_file_read, name, selector_name_size,
                          redraw_after_choice))
        return false;
    line_list_free(into);
    // A FIFO or a device would hold the read up, or swallow the keys.
    int status = plain_file_status(name);
    if (status == file_ok) {
        int32_t characters = 0, lines = 0, checksum = 0;
        // A local copy, because the reader takes the format by address.
        char format = block_file_format;
        if (read_text_file(name, into, &characters, &lines, &checksum, &format, reading_tabs()) ==
            file_ok)
            return true;
        // Drops whatever lines came in before the failure; the reader's own status gives way to
        // one general error.
        line_list_free(into);
        status = file_cannot_open;
    }
    show_message(error_texts[status]);
    return false;
}

void write_block_file(line_record* first, line_record* last) {
    char name[selector_name_size];
    if (!choose_file_name(msg_select_write, msg_no_file_write, name, selector_name_size,
                          redraw_after_choice))
        return;
    int32_t characters = 0, lines = 0, checksum = 0;
    int status = write_text_file(name, ask_before_replacing, block_file_format, first, last,
                                 &characters, &lines, &checksum, writing_tabs());
    std::string text = shorten_left_to_cells(name, shown_name_width) +
                       (status == file_ok ? " has been written" : " failed to write");
    show_message(text.c_str());
}

void read_line_block() {
    if (read_block_file(&line_block_buffer.lines)) paste_line_block();
}

bool save_writes_buffer(const line_block& block) {
    // Compares records, not text. With three lines in the buffer, a one-line block writes those
    // three; with an empty buffer it writes its own line.
    return block.first_line == block.last_line && line_block_buffer.lines.count > 0;
}

void save_line_block(const line_block& block) {
    if (save_writes_buffer(block))
        write_block_file(line_block_buffer.lines.first, nullptr);
    else
        write_block_file(block.first_line, block.last_line);
}
