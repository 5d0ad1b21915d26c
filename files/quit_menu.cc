// The quit command's menu: save and close, discard, replace by another
// file, write under another name, update, or abandon everything; and the
// question asked before a modified file is dropped.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "files/file_selector.h"
#include "files/open_files.h"
#include "files/quit.h"
#include "files/recovery_copies.h"
#include "input/keyboard.h"
#include "input/keymap.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

constexpr int quit_menu_length = sizeof quit_menu_text - 1;
constexpr char switch_title[] = " - Select Another File to Switch To";
constexpr char replace_title[] = " - Select/Type Filename To Edit ";
constexpr char replace_again_title[] = " - Could not open. Again? (ESC-q to Quit)      ";

int read_upper_key() { return std::toupper(Read_Char() & 0xFF); }

// Asks a question on the top row, the cursor after it; the answer upper-cased.
int ask(const char* question) { return std::toupper(question_key(question) & 0xFF); }

// The file's name at the right end of the menu line, the cursor after the
// menu; the name's place follows the screen's width.
void show_name_beside_menu(void*) {
    int width = std::clamp(status_line.name_width - 1, 0, current_file_name_size - 1);
    const std::string shown = shorten_left_to_cells(status_line.current_file_name, width);
    const int cells = text_cells(shown.c_str());
    term_print_text(screen_columns - cells - 1, 0, shown.c_str(), cells);
    term_move(quit_menu_length, 0);
}

void show_menu_again() { show_notice(static_cast<const char*>(pointer_stack_top(&prompt_stack))); }

line_record* first_current_line() {
    return current_text_state.lines.count > 0 ? current_text_state.lines.first : nullptr;
}

// Closes the current file for good.  Undo records are replayed against
// whatever file is current, so the closed file's records go with it.
void drop_current_file() {
    recovery_copy_discarded(current_file_record);
    close_current_file(first_current_line(), 1);
    flush_undo();
}

// Makes another open file current once the current one has been closed:
// the only one left, or the one the user picks (the first when none is).
void choose_next_file() {
    if (open_file_count <= 0) quit_program(0);
    int next = 0;
    if (open_file_count > 1) {
        char name[file_name_size];
        next = select_open_file(switch_title, name, redraw_if_none_chosen);
        if (next < 0 || next >= open_file_count) next = 0;
    }
    file_switch(-1, next);
}

// S, D and Q: the current file is closed and another made current.  The
// menu goes first when nothing will be left to show it over.
// Returns whether the menu is still to be popped.
bool close_and_choose_next() {
    bool popped = false;
    if (open_file_count == 1) {
        pop_message();
        popped = true;
    }
    drop_current_file();
    choose_next_file();
    return !popped;
}

// A: every file dropped, after a question when some have unsaved changes.
void abandon_all() {
    int32_t modified = 0;
    if (count_modified_files(&modified)) {
        char question[96];
        std::snprintf(question, sizeof question, "%d %s", static_cast<int>(modified),
                      unsaved_question);
        if (ask(question) != 'Y') return;
    }
    quit_program(0);
}

// R: the current file is dropped and another opened in its place.
void replace_file() {
    drop_current_file();
    // With nothing left open, a selector that cannot start ends the program:
    // it says why, for "-b" started in a folder it cannot name.
    if (int error = open_file_count == 0 ? selector_start_error() : 0; error != 0) {
        char reason[160];
        describe_selector_start_error(error, reason, sizeof reason);
        quit_program_saying(selector_unusable_status, reason);
    }
    term_clear_below(first_text_row);
    const char* title = replace_title;
    // Each time it asks, the selector starts where it started the first time
    // (a directory named on the command line).
    char start_directory[file_name_size];
    std::memcpy(start_directory, selector_start_directory, sizeof start_directory);
    for (;;) {
        char name[file_name_size];
        std::memcpy(selector_start_directory, start_directory, sizeof start_directory);
        select_file_name(title, status_line.current_file_name, file_name_size,
                         redraw_if_none_chosen);
        std::snprintf(name, sizeof name, "%s", status_line.current_file_name);
        if (name[0] == '\0') {
            choose_next_file();
            return;
        }
        int open_index = file_find(name);
        if (open_index >= 0) {
            file_switch(-1, open_index);
            return;
        }
        // A choice that cannot be read is asked again, also with no other
        // file open: the user chose from a list.
        file_open(name, stay_when_none_open);
        if (status_line.error_code == error_none) return;
        ring_bell();
        title = replace_again_title;
    }
}

// W: the text written under another name; the file keeps its own name.
// The name stands in the current file name only while the text is written,
// when no key is read: a recovery on the way would otherwise take it for
// the file's own.
void write_under_other_name() {
    char name[file_name_size];
    if (!choose_file_name(msg_select_write, msg_no_file_write, name, file_name_size,
                          redraw_after_choice))
        return;
    int status = file_ok;
    write_stream* stream = open_for_write(name, ask_before_replacing, &status);
    if (stream == nullptr) {
        show_message(not_written_message);
        return;
    }
    // Only the question and the right to create were wanted here: the text
    // itself goes through the Update's write.
    abandon_write(stream);
    std::snprintf(status_line.current_file_name, current_file_name_size, "%s", name);
    int had_name = has_name;
    has_name = 1;
    update_current_file();
    has_name = had_name;
    std::snprintf(status_line.current_file_name, current_file_name_size, "%s",
                  current_file_record->name);
}

// The menu's keys.  pop: whether the menu text comes off the prompt stack
// (not when the file the menu was for has closed).
struct quit_turn {
    bool pop = true;
};
void save_and_close(keymap_turn& t) {
    // Closed only once its text is safely on disk.
    if (update_current_file() == file_ok) keymap_state<quit_turn>(t).pop = close_and_choose_next();
}
void discard_and_close(keymap_turn& t) {
    if (confirm_discard()) keymap_state<quit_turn>(t).pop = close_and_choose_next();
}
void discard_and_replace(keymap_turn&) {
    if (confirm_discard()) replace_file();
}
constexpr keymap_row quit_keys[] = {
    {'A', [](keymap_turn&) { abandon_all(); }},
    {'S', save_and_close},
    {'D', discard_and_close},
    {'Q', discard_and_close},
    {'R', discard_and_replace},
    {'W', [](keymap_turn&) { write_under_other_name(); }},
    {'U', [](keymap_turn&) { update_current_file(); }},
    {key_enter, nullptr},
};

}  // namespace

int confirm_discard() {
    if (!current_file_modified()) return 1;
    int key = ask(discard_question);
    if (key == 'Y') return 1;
    if (key != 'N') ring_bell();
    show_message(file_retained_message);
    return 0;
}

void quit_menu() {
    line_commit();
    if (open_file_count <= 0 || current_file_record == nullptr) {
        show_message("No files open");
        return;
    }
    push_message(quit_menu_text);
    screen_layer_scope layer(show_name_beside_menu, nullptr);
    quit_turn state;
    for (;;) {
        show_name_beside_menu(nullptr);
        keymap_turn turn{read_upper_key(), &state, false};
        if (keymap_apply(quit_keys, turn) != keymap_result::unbound) break;
        ring_bell();
        show_menu_again();
    }
    if (state.pop) pop_message();
    if (open_file_count <= 0) quit_program(0);
}
