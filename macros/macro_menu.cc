// The macro menu ('m'): Create, Stop, Delete, Write, Read, eXecute and List.
// Recording and playing the keys is the keyboard layer's (input/keyboard.cc).
#include <cctype>
#include <cstdio>
#include <cstring>

#include "files/file_selector.h"
#include "input/keyboard.h"
#include "input/keymap.h"
#include "input/keys.h"
#include "macros/macro.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "storage/plain_file.h"
#include "storage/text_file.h"
#include "text/lines.h"

namespace {

constexpr int file_name_shown = 30;  // columns of a file name in a message

// Shows text followed by the name.
void show_with_name(const char* text, const char* name) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%s%.*s", text, macro_name_size - 1, name);
    show_message(shown);
}

// Shows the file name shortened to 30 columns followed by text.
void show_file_done(const char* file, const char* text) {
    show_message((shorten_left_to_cells(file, file_name_shown) + text).c_str());
}

// Asks for a macro name (into name) and finds that macro; says so when
// there is none.
macro_record* ask_existing_macro(char* name) {
    macro_ask_name(name);
    macro_record* m = macro_find(name);
    if (m == nullptr) show_message(no_such_macro);
    return m;
}

void create_macro() {
    char name[macro_name_size];
    macro_ask_name(name);
    // A playing macro that started a recording would end its own playback
    // with its undo group still open.
    if (macro_keys.read_state == read_playing) {
        show_message(cannot_nest_macros);
        return;
    }
    // An empty name is refused like a name in use.
    if (name[0] == '\0' || macro_find(name) != nullptr) {
        show_message("Macro already exists");
        return;
    }
    macro_record* m = macro_append_new();
    std::memcpy(m->name, name, macro_name_size);
    macro_keys.current_macro = m;
    macro_keys.macro_command_mark = 0;
    show_with_name("Defining macro: ", name);
    macro_keys.read_state = read_recording;
}

void stop_macro() {
    if (macro_keys.read_state != read_recording || macro_keys.current_macro == nullptr) {
        show_message("Not creating a macro");
        return;
    }
    macro_record* m = macro_keys.current_macro;
    macro_drop_command_keys();
    macro_keys.read_state = read_keyboard;
    macro_keys.current_macro = nullptr;
    if (m->key_count > 0) {
        show_with_name("Macro defined: ", m->name);
        return;
    }
    macro_remove(m);
    show_message("Empty macro - deleted");
}

void delete_macro() {
    char name[macro_name_size];
    macro_record* m = ask_existing_macro(name);
    if (m == nullptr) return;
    // Playback reads a copy, so even the macro that plays may go.
    macro_remove(m);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%s deleted", name);
    show_message(shown);
}

void write_macro() {
    char name[macro_name_size];
    macro_record* m = ask_existing_macro(name);
    if (m == nullptr) return;
    char file[selector_name_size];
    select_file_name(message_texts[msg_select_write], file, selector_name_size,
                     redraw_after_choice);
    if (file[0] == '\0' || macro_file_write(m, file, 0) != macro_file_ok) {
        show_message(error_texts[error_cannot_open]);
        return;
    }
    show_file_done(file, " written");
}

void read_macro() {
    char file[selector_name_size];
    select_file_name(message_texts[msg_select_read], file, selector_name_size, redraw_after_choice);
    if (file[0] != '\0' && plain_file_status(file) == file_not_regular) {
        show_message(error_texts[file_not_regular]);
        return;
    }
    macro_record read_in;
    int status = macro_file_read(file, &read_in);
    if (status == macro_file_cannot_open) {
        status_line.error_code = error_cannot_open;
        return;
    }
    if (status != macro_file_ok) {
        show_message(not_a_macro_file);
        return;
    }
    macro_append_copy(&read_in);
    show_file_done(file, " read");
}

// The menu's keys.  Execute plays the macro the command's count of times
// and ends a repetition of the menu.
struct menu_turn {
    const command_args& args;
    repetition goes = repetition::go_on;
};
void execute_from_menu(keymap_turn& t) {
    menu_turn& m = keymap_state<menu_turn>(t);
    m.goes = macro_execute(m.args);
}
constexpr keymap_row macro_menu_keys[] = {
    {'C', [](keymap_turn&) { create_macro(); }},     {'S', [](keymap_turn&) { stop_macro(); }},
    {'D', [](keymap_turn&) { delete_macro(); }},     {'W', [](keymap_turn&) { write_macro(); }},
    {'R', [](keymap_turn&) { read_macro(); }},       {'X', execute_from_menu},
    {'L', [](keymap_turn&) { macro_list_panel(); }}, {key_enter, nullptr},
};

}  // namespace

repetition macro_menu(const command_args& a) {
    line_commit();
    push_message(macro_menu_prompt);
    menu_turn state{a};
    for (;;) {
        int k = std::toupper(Read_Char());
        if (macro_keys.read_state == read_recording && k != 'S') {
            show_message(cannot_nest_macros);
            macro_drop_command_keys();
            break;
        }
        keymap_turn turn{k, &state, false};
        if (keymap_apply(macro_menu_keys, turn) != keymap_result::unbound) break;
        ring_bell();
    }
    pop_message();
    return state.goes;
}
