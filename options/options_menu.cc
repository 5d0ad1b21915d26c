// The options menu (command 'o') and its three small switches: Auto Indent,
// the current file's line-ending format and its view.  The other sub-menus have
// files of their own.
#include <cstring>

#include "input/keyboard.h"
#include "options/menu_frame.h"
#include "options/options.h"
#include "options/options_menus.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "screen/window.h"
#include "text/lines.h"

namespace {

const char options_text[] = "Tabs  Indent  Wrap  Colors  Match  Fileformat  View  Save : ";

// The sub-menus, the switches, and Save, which says how the save went.
constexpr keymap_row options_keys[] = {
    {'T', [](keymap_turn&) { tabs_menu(); }, true},
    {'I', [](keymap_turn&) { auto_indent_switch(); }, true},
    {'W', [](keymap_turn&) { wrap_menu(); }, true},
    {'C', [](keymap_turn&) { colours_menu(); }, true},
    {'M', [](keymap_turn&) { match_menu(); }, true},
    {'F', [](keymap_turn&) { file_format_menu(); }, true},
    {'V', [](keymap_turn&) { file_view_menu(); }, true},
    {'S',
     [](keymap_turn& t) {
         t.info = save_options() == 0 ? options_saved_message : options_not_saved_message;
     },
     true},
};

}  // namespace

void options_menu() {
    menu_open(options_text);
    for (;;) {
        int k = menu_read_key();
        if (k == key_enter) break;
        keymap_turn turn{k, nullptr, false};
        if (keymap_apply(options_keys, turn) == keymap_result::unbound) ring_bell();
        show_notice(options_text);
        if (turn.info) menu_show_info(options_text, turn.info);
    }
    menu_close();
}

// Shown before every key, not pushed; ends with the rows restored only.
void auto_indent_switch() {
    static const char text[] = "Auto Indent ? (Enable/Disable) : ";
    line_commit();
    for (;;) {
        show_notice(text);
        menu_show_info(text, options.auto_indent ? "Auto Indent ON " : "Auto Indent OFF");
        int k = menu_read_key();
        if (k == key_enter) break;
        options.auto_indent = k == 'E' ? 1 : 0;
    }
    restore_box_rows();
}

// The file's present format counts as the first key.
void file_format_menu() {
    static const char text[] = "Select text file format - DOS/Win or Linux : ";
    line_commit();
    int k = current_text_state.format == 'd' ? 'D' : 'U';
    for (;;) {
        show_notice(text);
        if (k == key_enter) break;
        if (k == 'D') {
            current_text_state.format = 'd';
            menu_show_info(text, "> Text file format is DOS/Win");
        } else {
            current_text_state.format = 'u';
            menu_show_info(text, "> Text file format is Linux");
        }
        k = menu_read_key();
    }
    // The format counts in the modified test: a changed format is a change.
    list_touch(&current_text_state.lines);
    restore_box_rows();
}

// The file's present view counts as the first key.  The view is the file's
// alone: it changes no byte, is no change of the file, and is not saved.
void file_view_menu() {
    static const char text[] = "Show the file as - Utf-8 or Code page 437 : ";
    line_commit();
    int k = current_text_state.view == text_view_utf8 ? 'U' : 'C';
    for (;;) {
        show_notice(text);
        if (k == key_enter) break;
        if (k == 'U') {
            switch_current_view(text_view_utf8);
            menu_show_info(text, "> File shown as UTF-8");
        } else if (k == 'C') {
            switch_current_view(text_view_cp437);
            menu_show_info(text, "> File shown as code page 437");
        } else {
            ring_bell();
        }
        k = menu_read_key();
    }
    restore_box_rows();
}
