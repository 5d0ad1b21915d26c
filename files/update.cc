// The Update command: the current file written whole under its own name,
// with a name asked for first when the file has none (and a question when
// that name is an existing file), and a question first when another
// program changed the file since Trel read or wrote it.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_selector.h"
#include "files/open_files.h"
#include "files/quit.h"
#include "files/recovery_copies.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "screen/options_record.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "storage/disk_identity.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"

namespace {

// Whether the file may be written under its own name: it is as Trel last
// read or wrote it, it is gone, or the user answers Y to the question.
bool may_overwrite_own_file() {
    const disk_identity& seen = current_file_record->disk;
    disk_identity now;
    if (!seen.known || !disk_identity_of(status_line.current_file_name, &now)) return true;
    if (disk_identity_same(seen, now)) return true;
    return user_answers_yes(changed_on_disk_question);
}

// After a failed write: what is on disk.  A target written over part-way
// is said at once on the top row, with the place of the whole text, and
// waits for a key, since the message area is too narrow for the path.
void report_write_failure() {
    if (last_write_failure.kind != write_copy_kept) {
        show_message(last_write_failure.target_existed ? write_failed_unchanged_message
                                                       : write_failed_message);
        return;
    }
    int width = screen_columns - static_cast<int>(sizeof write_cut_short_notice) - 1;
    std::string notice = std::string(write_cut_short_notice) +
                         shorten_left_to_cells(last_write_failure.copy, width < 1 ? 1 : width);
    show_notice(notice.c_str());
    boxed_prompt(any_key_prompt, 0, information_row);
    Read_Char();
    restore_box_rows();
    show_message(write_failed_message);
}

// Whether a file with no name may be written under name: there is no file
// of that name, or the user answers Y to the question Write asks too.
bool may_overwrite_other_file(const char* name) {
    struct stat st;
    if (::stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return true;
    return user_answers_yes(overwrite_question);
}

}  // namespace

int update_current_file() {
    line_commit();
    if (current_file_record == nullptr) return file_cannot_open;
    int had_name = has_name;
    if (!had_name) {
        char name[selector_name_size];
        if (!choose_file_name(msg_select_write, msg_no_file_write, name, selector_name_size,
                              redraw_after_choice))
            return file_cannot_open;
        // A file record holds 255 characters; a longer name is refused, not cut.
        if (std::strlen(name) >= static_cast<size_t>(file_name_size)) {
            show_message(error_texts[file_name_too_large]);
            return file_cannot_open;
        }
        if (!may_overwrite_other_file(name)) {
            // The question covered the name field: the status line again.
            report(redraw_row, error_none, input_modes.text_entry_mode);
            show_message(not_written_message);
            return file_cannot_open;
        }
        file_set_name(name);
    }
    // Write gives another name for the moment: that file's question was asked.
    bool own_name = std::strcmp(status_line.current_file_name, current_file_record->name) == 0;
    if (own_name && !may_overwrite_own_file()) {
        show_message(not_written_message);
        return file_cannot_open;
    }
    text_state& t = current_text_state;
    line_record* first = t.lines.count > 0 ? t.lines.first : nullptr;
    int result = write_text_file(status_line.current_file_name, nullptr, t.format, first, nullptr,
                                 &t.character_count, &t.line_count, &t.checksum, writing_tabs());
    if (result != file_ok) {
        report_write_failure();
        // The name it was given goes from the record too, so switching away
        // and back does not bring it back.
        if (!had_name) file_set_name(unnamed_file_name);
        return file_cannot_open;
    }
    t.baseline_changes = t.lines.changes;
    recovery_copy_saved(current_file_record);
    if (own_name && !disk_identity_of(status_line.current_file_name, &current_file_record->disk))
        current_file_record->disk = {};
    show_message(file_written_message);
    if (!had_name) {
        has_name = 1;
        current_file_record->has_name = 1;
        report(redraw_row, error_none, input_modes.text_entry_mode);
    }
    return file_ok;
}

void update_file() { update_current_file(); }
