// Opening files and switching between them.  The current file is edited
// through globals (text state, current line, view, name); every other open
// file keeps a copy of them in its file record, and a switch copies the
// globals out of one record and into the other.
#include "files/open_files.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "files/file_messages.h"
#include "files/file_view.h"
#include "files/quit.h"
#include "files/recovery.h"
#include "files/recovery_copies.h"
#include "files/recovery_offer.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "screen/damage.h"
#include "screen/options_record.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "storage/disk_identity.h"
#include "storage/plain_file.h"
#include "storage/text_file.h"
#include "storage/text_stream.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"

namespace {

void copy_name(char* to, const char* from) { std::snprintf(to, file_name_size, "%s", from); }

// A file shown from its start: the horizontal view back at column 0.
void reset_horizontal_view() {
    store_view_left(0);
    store_view_right(terminal.view_width - 1);
}

// Leaves the globals of a file being made: no lines, no view.
void clear_current_globals() {
    current_text_state = {};
    current_line = nullptr;
    view = {};
    reset_horizontal_view();
}

// A message left pending in the message area, without padding.
void set_pending_message(const char* text) {
    size_t n = strnlen(text, message_width);
    std::memcpy(status_line.message_text, text, n);
    status_line.message_text[n] = '\0';
    status_line.message_pending = 1;
}

// Takes the result of reading the current (new) record's text: on failure
// the file is closed again; on success its view starts at the top.
void take_read_result(int index, int previous, int result, failed_read on_failure);

// The open message: figures and line-end format of the file just read,
// pending in the message area without padding.
void set_open_message() {
    char text[96];
    if (lines_split_on_read != 0)
        std::snprintf(text, sizeof text, "%s", lines_split_message);
    else
        std::snprintf(text, sizeof text, "%ld %s %ld %s %s",
                      static_cast<long>(current_text_state.character_count), "Chars",
                      static_cast<long>(current_text_state.line_count), "Lines",
                      current_text_state.format == 'd' ? "[DOS/Win]" : "[Linux]");
    set_pending_message(text);
}

}  // namespace

file_record* file_record_at(int index) {
    if (index < 0 || index >= file_list.count) return nullptr;
    int32_t taken = 0;
    int status = list_ok;
    return static_cast<file_record*>(
        list_walk(&file_list, file_list.first, '+', &taken, index, &status));
}

void file_save_state(int index) {
    file_record* r = file_record_at(index);
    if (r == nullptr) return;
    line_commit();
    r->text = current_text_state;
    r->view = {view.top_line,   view.bottom_line, view.last_motion_key, view.cursor_column,
               view.cursor_row, get_view_left(),  get_view_right()};
    copy_name(r->name, status_line.current_file_name);
    r->current_line = current_line;
    r->line_number = current_line_number_cache;
    r->has_name = has_name;
}

void file_load_state(int index) {
    file_record* r = file_record_at(index);
    if (r == nullptr) return;
    current_text_state = r->text;
    view = {r->view.top_line,
            r->view.bottom_line,
            r->view.last_motion_key,
            r->view.cursor_column,
            r->view.cursor_row,
            0,
            0,
            nullptr};  // no column kept from the last time the file was current
    store_view_left(r->view.view_left);
    store_view_right(r->view.view_right);
    copy_name(status_line.current_file_name, r->name);
    current_line = r->current_line;
    // The cached number comes back, but its key belonged to the file left:
    // the first look-up counts again rather than trust a foreign key.
    current_line_number_cache = r->line_number;
    line_number_key = nullptr;
    line_number_key_length = 0;
    has_name = r->has_name;
    current_file_record = r;
}

void file_switch(int from, int to) {
    file_save_state(from);
    file_load_state(to);
    current_file_index = to;
    view.cursor_row = recompute_view(view.cursor_row);
    damage_view();
    draw_view_mark();
}

void file_set_name(const char* name) {
    copy_name(status_line.current_file_name, name);
    copy_name(current_file_record->name, name);
}

int file_find(const char* name) {
    int index = 0;
    for (list_node* n = file_list.count > 0 ? file_list.first : nullptr; n != nullptr;
         n = n->next, ++index)
        if (std::strcmp(static_cast<file_record*>(n)->name, name) == 0) return index;
    return -1;
}

namespace {

// A new record for the file of that name (null: unnamed) at the end of the
// list, made the current one; the previous current file is saved.
void add_file_record(const char* name) {
    int previous = current_file_index;
    file_record* r = new (alloc_or_quit(sizeof(file_record))) file_record{};
    r->has_name = name != nullptr ? 1 : 0;
    copy_name(r->name, name != nullptr ? name : unnamed_file_name);
    list_append(&file_list, r);
    file_save_state(previous);
    current_file_index = open_file_count++;
    current_file_record = r;
}

}  // namespace

void file_open(const char* name, failed_read on_failure) {
    status_line.error_code = error_none;
    int previous = current_file_index;
    if (name != nullptr) {
        // A longer name could not be kept in the record: refused, not cut.
        if (std::strlen(name) >= static_cast<size_t>(file_name_size)) {
            status_line.error_code = file_name_too_large;
            return;
        }
        // A FIFO, a socket or a device would block the reading or never
        // end: refused on sight.
        int status = plain_file_status(name);
        if (status != file_ok) {
            status_line.error_code = status;
            return;
        }
    }
    add_file_record(name);
    if (name != nullptr)
        file_read_into(current_file_index, previous, on_failure);
    else
        file_new_empty();
}

void file_open_stream(int fd) {
    status_line.error_code = error_none;
    int previous = current_file_index;
    add_file_record(nullptr);
    clear_current_globals();
    copy_name(status_line.current_file_name, current_file_record->name);
    has_name = 0;
    text_state& t = current_text_state;
    bool stopped = false;
    // The notice stands while the input keeps the read waiting; ESC stops it.
    const stream_watch watch = {show_reading_progress, keyboard_escape_requested};
    int result = read_text_stream(fd, &t.lines, &t.character_count, &t.line_count, &t.checksum,
                                  &t.format, &stopped, reading_tabs(), watch);
    take_read_result(current_file_index, previous, result, end_when_none_open);
    if (result == file_ok && stopped) {
        char text[message_width + 1];
        std::snprintf(text, sizeof text, "%s %ld %s", stream_stopped_message,
                      static_cast<long>(t.lines.count), "Lines");
        set_pending_message(text);
    }
}

void file_read_into(int index, int previous, failed_read on_failure) {
    file_record* r = file_record_at(index);
    has_name = r->has_name;
    clear_current_globals();
    copy_name(status_line.current_file_name, r->name);
    text_state& t = current_text_state;
    int result = read_text_file(status_line.current_file_name, &t.lines, &t.character_count,
                                &t.line_count, &t.checksum, &t.format, reading_tabs());
    take_read_result(index, previous, result, on_failure);
}

namespace {

void take_read_result(int index, int previous, int result, failed_read on_failure) {
    file_record* r = file_record_at(index);
    text_state& t = current_text_state;
    status_line.error_code = result;
    if (result != file_ok) {
        report(redraw_row, result, input_modes.text_entry_mode);
        line_record* first = t.lines.count > 0 ? t.lines.first : nullptr;
        close_current_file(first, 1);
        // Every wait after an error says what it waits for.
        if (std::strstr(error_texts[result < error_count ? result : 0], "ENTER") == nullptr)
            boxed_prompt(enter_awaited_prompt, 0, information_row);
        wait_for_enter();
        box_on_show.shown = false;  // the screen is drawn anew below
        if (open_file_count == 0 && on_failure == end_when_none_open) quit_program(result);
        if (open_file_count > 0) file_switch(-1, previous);
        // report took the code as shown; callers still need to see it.
        status_line.error_code = result;
        return;
    }
    t.baseline_changes = t.lines.changes;
    t.view = view_for_bytes(last_read_tally);
    r->disk = last_read_identity;
    std::string recovery_note = recovery_copies_on ? recovery_offer(r) : "";
    current_line = t.lines.first;
    current_line_number_set(1);
    view.top_line = current_line;
    int32_t taken = 0;
    int status = list_ok;
    view.bottom_line = list_walk(&t.lines, current_line, '+', &taken, screen_rows - 3, &status);
    view.last_motion_key = 'P';
    view.cursor_column = 0;
    view.cursor_row = first_text_row;
    if (!damage.first_screen_pending) damage_view();
    set_open_message();
    if (has_name) recovery_notice(status_line.current_file_name);
    if (!recovery_note.empty()) show_message(recovery_note.c_str());
}

}  // namespace

void file_new_empty() {
    clear_current_globals();
    copy_name(status_line.current_file_name, current_file_record->name);
    has_name = 0;
    // A new file has LF line ends; its baseline is that of one empty line.
    current_text_state.format = 'u';
    current_text_state.character_count = 1;
    current_text_state.line_count = 1;
    current_text_state.checksum = 0;
    line_record* line = line_record_new(96);
    line->length = 0;
    list_append(&current_text_state.lines, line);
    current_text_state.baseline_changes = current_text_state.lines.changes;
    current_text_state.view = view_for_new_file();
    current_line = line;
    current_line_number_set(1);
    view.top_line = view.bottom_line = line;
    view.last_motion_key = 'K';
    view.cursor_column = 0;
    view.cursor_row = first_text_row;
    damage_view();
}
