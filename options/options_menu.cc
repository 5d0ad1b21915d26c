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

}  // namespace

void options_menu() {
    menu_open(options_text);
    for (;;) {
        int k = menu_read_key();
        if (k == key_enter) break;
        switch (k) {
        case 'T': tabs_menu(); break;
        case 'I': auto_indent_switch(); break;
        case 'W': wrap_menu(); break;
        case 'C': colours_menu(); break;
        case 'M': match_menu(); break;
        case 'F': file_format_menu(); break;
        case 'V': file_view_menu(); break;
        case 'S':
            show_notice(options_text);
            menu_show_info(options_text,
                           save_options() == 0 ? options_saved_message : options_not_saved_message);
            continue;
        default: ring_bell(); break;
        }
        show_notice(options_text);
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
