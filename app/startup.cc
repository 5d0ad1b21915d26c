// Start-up in its fixed order: the command line, the program put together
// (app/composition.cc), the first screen and the command line's files.
// Then the main loop (main_loop.cc).
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/composition.h"
#include "files/file_selector.h"
#include "files/file_view.h"
#include "files/open_files.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "panels/panels.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/platform.h"
#include "platform/terminal_backend.h"
#include "platform/text_input.h"
#include "screen/damage.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "trel_version.h"

namespace {

constexpr int usage_status = 2;  // a command line that cannot be used

// Why "-" cannot be read, for the usage message.
const char* text_input_refusal(int taken) {
    switch (taken) {
    case text_input_is_terminal: return "standard input is a terminal, not a text to read";
    case text_input_no_terminal: return "no terminal (/dev/tty) to read the keys from";
    default: return "standard input is closed";
    }
}

// The text rows, with the cursor on the start line of "name -l N", which
// stands in the middle of the text rows (higher when fewer lines precede it).
void show_start_line(int32_t start_line) {
    if (start_line != 1) {
        current_line = line_at(start_line - 1);
        current_line_number();
        view.cursor_row = recompute_view(middle_text_row());
    }
    damage_view();
}

// The product label over a lone file's name and the help hint, both until
// the first key redraws the status line.
void finish_first_screen(int argument_count) {
    if (argument_count <= 2) {
        char blanks[file_name_size];
        int n = status_line.name_width < file_name_size - 1 ? status_line.name_width
                                                            : file_name_size - 1;
        for (int i = 0; i < n; i++) blanks[i] = ' ';
        blanks[n] = '\0';
        term_print(0, 0, cursor_stays, blanks);
        term_print(0, 0, cursor_stays, product_label);
    }
    status_line.first_key_pending = 1;
    term_print(argument_count == 1 ? status_line.message_column : status_line.mode_column - 5, 0,
               cursor_stays, error_texts[error_none]);
    damage.first_screen_pending = 0;
    term_move(0, view.cursor_row);
}

// A directory on the command line: the file selector there, as "-b" gives
// it in the current one.  With only the empty start-up file open it takes
// that file's place (the Quit menu's Replace); beside named files it opens
// one more (the file menu's File).
void browse_named_directory() {
    bool only_unnamed = open_file_count == 1 && file_record_at(0)->has_name == 0;
    if (only_unnamed)
        queue_preset_keys(key_escape, 'q', 'r');
    else
        queue_preset_keys(key_escape, 'e', 'f');
}

}  // namespace

int trel_main(int argc, char** argv) {
    bool on_terminal = platform == nullptr;
    terminal_utf8 = locale_is_utf8();
    command_line options_given = command_line_parse(argc, argv);
    clipboard_in_use = clipboard_decide(options_given.clipboard, clipboard_facts_now());
    standard_input_text piped;
    if (options_given.refused == nullptr && !options_given.show_version &&
        options_given.standard_input_at != 0) {
        piped.at = options_given.standard_input_at;
        int taken = text_input_take(&piped.fd);
        if (taken != text_input_ready) {
            options_given.refused = "-";
            options_given.refusal = text_input_refusal(taken);
        }
    }
    if (options_given.refused != nullptr || options_given.show_version) {
        // Before the screen is touched.
        if (options_given.show_version)
            std::printf("%s (trel %s)\n", product_label_text, trel_version);
        else
            std::fprintf(stderr, "trel: %s: %s\n%s\n", options_given.refused, options_given.refusal,
                         command_line_usage);
        std::fflush(nullptr);
        int status = options_given.show_version ? 0 : usage_status;
        if (on_terminal) std::exit(status);
        process_exit(status);
    }
    int fit = on_terminal ? terminal_start() : video_fits;
    start_program(fit, on_terminal);

    if (options_given.show_help) {
        show_help_panel();
        term_print(0, 0, cursor_stays, product_label);
    } else if (options_given.browse) {
        queue_preset_keys(key_escape, 'q', 'r');
    }
    forced_view = options_given.view;
    int argument_count =
        file_open_arguments(options_given.argument_count(), options_given.names.data(), piped);
    forced_view = view_choice::by_content;  // files opened later take the view of their bytes
    if (selector_start_directory[0] != '\0') browse_named_directory();
    file_switch(current_file_index, 0);
    report(redraw_row, error_none, mode_insert);
    show_start_line(options_given.start_line);
    finish_first_screen(argument_count);

    main_loop();
}
