// The commands on the list of open files: Edit (the file menu), GoToFile
// and NextFile.
#include <cctype>

#include "files/file_selector.h"
#include "files/open_files.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "input/keymap.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/file_list.h"
#include "text/lines.h"

namespace {

// Lets the user change which file is current: through a menu on the top row, by choosing from the
// open files, or by stepping to the next one. The three commands commit the line being edited
// before they do anything else, so that no switch leaves an edit behind. The menu's rows call the
// same command functions that are used outside it, and a row that keeps the menu up must show its
// text again, because the command may have written over it.
constexpr char file_menu_text[] = "File  New  Menu  + : ";
constexpr int file_menu_length = sizeof file_menu_text - 1;

// True, after saying so, when no further file can be opened.
bool refuse_when_full() {
    if (open_file_count < max_open_files) return false;
    show_message("Cannot open any more files");
    return true;
}

void show_menu_again() { show_notice(static_cast<const char*>(pointer_stack_top(&prompt_stack))); }

// "F": a file by name, switched to when it is open already.
void open_chosen_file() {
    if (refuse_when_full()) return;
    char name[selector_name_size];
    if (!choose_file_name(msg_select_open, msg_no_file_open, name, selector_name_size,
                          redraw_if_none_chosen))
        return;
    // A name that is already open is switched to, so the same file does not get a second record in
    // the list.
    int open_index = file_find(name);
    if (open_index >= 0) {
        file_switch(current_file_index, open_index);
        return;
    }
    file_open(name);
    // With redraw_if_none_chosen the selector leaves its panel on the screen once a name is
    // chosen, so a failed open has to bring the text back here.
    if (status_line.error_code != 0) redraw_editing_screen_again();
}

// The menu's keys: NextFile keeps the menu up.
void open_new_file(keymap_turn&) {
    if (!refuse_when_full()) file_open(nullptr);
}
void next_file_in_menu(keymap_turn&) {
    next_file_command();
    show_menu_again();
}
constexpr keymap_row file_menu_keys[] = {
    {'F', [](keymap_turn&) { open_chosen_file(); }},
    {'N', open_new_file},
    {'M', [](keymap_turn&) { goto_file_command(); }},
    {'+', next_file_in_menu, true},
    {'=', next_file_in_menu, true},
    {key_enter, [](keymap_turn&) { show_menu_again(); }},
};

}  // namespace

void edit_command() {
    line_commit();
    push_message(file_menu_text);
    for (bool open = true; open;) {
        // The menu text is 21 characters long. At 80 columns the name starts at column 58, and its
        // 22 cells end in the last column, 79.
        const std::string shown = shorten_left_to_cells(status_line.current_file_name, 22);
        term_print_text(screen_columns - file_menu_length - 1, 0, shown.c_str(),
                        text_cells(shown.c_str()));
        term_move(file_menu_length, 0);
        keymap_turn turn{std::toupper(Read_Char() & 0xFF), nullptr, false};
        const keymap_result result = keymap_apply(file_menu_keys, turn);
        // An unbound key is not a leave, so the loop goes round and reads again.
        if (result == keymap_result::unbound) {
            ring_bell();
            show_menu_again();
        }
        open = result != keymap_result::leave;
    }
    pop_message();
}

void goto_file_command() {
    line_commit();
    if (open_file_count == 0) {
        show_message("No open files");
        return;
    }
    char name[selector_name_size];
    int chosen = select_open_file(" - Select File to Switch To", name, redraw_after_choice);
    // Quitting the selector returns the index it started from, so the switch then names the file
    // that is already current.
    if (chosen >= 0) file_switch(current_file_index, chosen);
    report(redraw_row, error_none, input_modes.text_entry_mode);
}

void next_file_command() {
    line_commit();
    if (open_file_count <= 1) {
        show_message("Only 1 file open");
        ring_bell();
        return;
    }
    // The remainder wraps the list: with 3 files open, index 2 leads to (2 + 1) % 3 = 0.
    file_switch(current_file_index, (current_file_index + 1) % open_file_count);
    report(redraw_row, error_none, input_modes.text_entry_mode);
}
