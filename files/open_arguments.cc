// Opening the files named on the command line.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "files/file_selector.h"
#include "files/open_files.h"
#include "files/recovery.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "storage/directory_list.h"
#include "storage/text_file.h"
#include "text/file_list.h"

namespace {

constexpr int max_argument_count = max_open_files + 1;  // the program's name too
constexpr char too_long_name[] = "Filename-too-large.txt";
constexpr int new_file_name_width = 28;
constexpr char not_regular_label[] = "Not a regular file: ";
constexpr int not_regular_label_length = sizeof not_regular_label - 1;

// A message of a label and a name shortened from the left to width.
void show_shortened(const char* label, const char* name, int width) {
    show_message((label + shorten_left_to_cells(name, width)).c_str());
}

// A name that cannot be opened becomes a new file under that name, which
// Update then writes without a question.
void open_as_new_file(const char* name) {
    file_open(nullptr);
    show_shortened("New File: ", name, new_file_name_width);
    recovery_notice(name);
    file_set_name(name);
    has_name = 1234;
    current_file_record->has_name = has_name;
}

// A name too long to keep: an empty text shown under the stand-in name,
// which never reads or writes a file that has that name; Update asks for
// the name to write under.
void open_stand_in() {
    file_open(nullptr);
    file_set_name(too_long_name);
    show_message(error_texts[file_name_too_large]);
}

bool path_exists(const char* name) {
    struct stat s;
    return stat(name, &s) == 0;
}

}  // namespace

int file_open_arguments(int argument_count, char** arguments, standard_input_text piped) {
    int count = argument_count;
    if (count > max_argument_count) {
        show_notice("Trel: Too many files - not all will be opened");
        boxed_prompt("> Any key to continue", 0, information_row);
        Read_Char();
        restore_box_rows();
        count = max_argument_count;
    }
    if (piped.at >= count && piped.fd >= 0) ::close(piped.fd);  // not among the names taken
    for (int i = 1; i < count; ++i) {
        if (i == piped.at) {
            file_open_stream(piped.fd);
            continue;
        }
        const char* name = arguments[i];
        if (std::strlen(name) >= static_cast<size_t>(file_name_size)) {
            open_stand_in();
            continue;
        }
        if (path_is_directory(name)) {
            // Browsed in once start-up is done: the first directory named.
            if (selector_start_directory[0] == '\0')
                std::snprintf(selector_start_directory, sizeof selector_start_directory, "%s",
                              name);
            continue;
        }
        file_open(name);
        if (status_line.error_code == file_ok) continue;
        if (status_line.error_code == file_not_regular) {
            show_shortened(not_regular_label, name, message_width - not_regular_label_length);
        } else if (status_line.error_code != file_cannot_open) {
            report(redraw_row, status_line.error_code, mode_insert);
        } else if (!path_exists(name)) {
            open_as_new_file(name);
        } else {
            // There but unreadable: an empty "new" file of that name would
            // be written over it by Update without a question.
            show_message(error_texts[file_cannot_open]);
        }
    }
    if (count == 1 || open_file_count == 0) file_open(nullptr);
    if (count > 2) {
        char text[message_width + 1];
        std::snprintf(text, sizeof text, "%d %s", static_cast<int>(open_file_count),
                      "files opened");
        std::memcpy(status_line.message_text, text, sizeof text);
        status_line.message_pending = 1;
    }
    return count;
}
