// Start-up in its fixed order: the screen, every subsystem's globals, the
// status-line geometry, the memory reserve, undo, the prompt stack and the
// column buffer, the first screen, the command line and its files.  Then the
// main loop (main_loop.cc).
#include "app/startup.h"

#include "app/app_globals.h"
#include "app/command_line.h"
#include "app/keyboard.h"
#include "app/memory_notices.h"
#include "blocks/column_block.h"
#include "files/open_files.h"
#include "panels/panels.h"
#include "platform/platform.h"
#include "platform/terminal_backend.h"
#include "screen/init.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"
#include "undo/undo.h"

namespace {

constexpr int prompt_stack_entries = 10;

// A display that cannot hold the screen: say so, wait for a key, give the
// display back and end with status 0.
[[noreturn]] void refuse_display(int fit) {
    term_print(0, 0, 0,
               fit == video_too_small ? "Trel requires at least 20 rows and 80 columns"
                                      : "Trel cannot support screen sizes this large");
    term_print(0, 2, 0, "press any key to exit");
    video_flush();
    keyboard_read_byte();
    term_end();
    process_exit(0);
}

// Steps 2 to 8: the screen, the globals and the empty first screen.  fit is
// what the backend found when it started.
void start_subsystems(int fit) {
    int screen_fit = term_init();
    if (fit == video_fits) fit = screen_fit;
    if (fit != video_fits) refuse_display(fit);
    init_globals();
    starting_up = 1;  // init_globals gives it its resting value
    memory_notices_install();
    compute_status_geometry();
    reserve_allocate();
    init_undo();
    pointer_stack_setup(&prompt_stack, prompt_stack_entries);
    column_buffer_setup();
    term_clear_below(0);
    term_apply_colours();
    view.cursor_column = 0;
    view.cursor_row = first_text_row;
    text_entry_mode = mode_insert;
    input_mode = mode_insert;
    shown_mode = 99;
    draw_rule(1);
    term_move(0, first_text_row);
}

// Step 13: the cursor on the start line, which stands in the middle of the
// text rows (higher when fewer lines precede it).
void show_start_line(int32_t start_line) {
    if (start_line != 1) {
        current_line = line_at(start_line - 1);
        current_line_number();
        view.cursor_row = recompute_view(middle_text_row());
    }
    redraw_text();
}

// Steps 14 to 17: the product label over a lone file's name and the help
// hint until the first key.
void finish_first_screen(int argument_count) {
    if (argument_count <= 2) {
        char blanks[file_name_size];
        int n = name_width < file_name_size - 1 ? name_width : file_name_size - 1;
        for (int i = 0; i < n; i++) blanks[i] = ' ';
        blanks[n] = '\0';
        term_print(0, 0, 0, blanks);
        term_print(0, 0, 0, product_label);
    }
    first_key_pending = 1;
    term_print(argument_count == 1 ? message_column : mode_column - 5, 0, 0, error_texts[0]);
    starting_up = 0;
    term_move(0, view.cursor_row);
}

}  // namespace

int trel_main(int argc, char** argv) {
    int fit = platform == nullptr ? terminal_start() : video_fits;
    starting_up = 1;
    start_subsystems(fit);

    command_line options_given = command_line_parse(argc, argv);
    if (options_given.show_help) {
        show_help_panel();
        term_print(0, 0, 0, product_label);
    } else if (options_given.browse) {
        queue_preset_keys(27, 'q', 'r');
    }
    int argument_count = file_open_arguments(options_given.argument_count, argv);
    file_switch(current_file_index, 0);
    report(1, 0, mode_insert);
    show_start_line(options_given.start_line);
    finish_first_screen(argument_count);

    main_loop();
}
