// The status panel: the current file's name, size, line-end format and
// view, the three buffers, the undo queue, the memory figure, the open files and the
// macros.
#include <cstdio>
#include <string>

#include "edit/buffers.h"
#include "panels/panels.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

// "label chars Chars, lines Lines" for a line list, sized as on disk: its
// TABs and its long lines as a save writes them.
void print_size_row(int row, const char* label, const text_state* state) {
    int32_t characters = 0, lines = 0;
    measure_on_disk(state, &characters, &lines);
    char text[96];
    std::snprintf(text, sizeof text, "%s %ld Chars, %ld Lines", label,
                  static_cast<long>(characters), static_cast<long>(lines));
    term_print(0, row, cursor_stays, text);
}

void draw_status_rows(void* data) {
    const status_figures& figures = *static_cast<const status_figures*>(data);

    int width = screen_columns - 18;
    std::string row = std::string("Curr Filename:  ") + " " +
                      shorten_left_to_cells(status_line.current_file_name, width > 0 ? width : 0);
    term_print_text(0, 3, row.c_str(), screen_columns);
    print_size_row(4, "Size:           ", &current_text_state);
    row =
        std::string("File format:     ") + (current_text_state.format == 'd' ? "DOS/Win" : "Linux");
    term_print(0, 5, cursor_stays, row.c_str());
    row = std::string("File view:       ") +
          (current_text_state.view == text_view_utf8 ? "UTF-8" : "Code page 437");
    term_print(0, 6, cursor_stays, row.c_str());

    print_size_row(7, "Block Line Buf: ", &line_block_buffer);
    print_size_row(8, "Single Line Buf:", &single_line_buffer);
    print_size_row(9, "Column Buf:     ", &column_buffer);

    char text[96];
    std::snprintf(text, sizeof text, "%s %d %s %d %s",
                  "Undo Actions:   ", static_cast<int>(undo_action_count()), "Actions in",
                  static_cast<int>(undo_item_count()), "Undo Items");
    term_print(0, 11, cursor_stays, text);
    std::snprintf(text, sizeof text, "%s %ld %s", "Memory In Use:  ", figures.memory_in_use,
                  "Bytes");
    term_print(0, 13, cursor_stays, text);
    std::snprintf(text, sizeof text, "%s %d",
                  "Files Open:     ", static_cast<int>(open_file_count));
    term_print(0, 15, cursor_stays, text);
    std::snprintf(text, sizeof text, "%s %d",
                  "Macros Defined: ", static_cast<int>(figures.macros_defined));
    term_print(0, 17, cursor_stays, text);
}

}  // namespace

void show_status_panel() {
    line_commit();
    // Before the panel switches the view to screen columns, so that the file
    // record keeps the view the text rows really have.
    status_figures figures = status_figures_now();
    panel_show(" - Trel Status Panel ", draw_status_rows, &figures);
}
