// The help panel: the key reference, drawn in one page on a tall screen and
// in two pages otherwise.
#include <algorithm>
#include <cstring>

#include "input/keyboard.h"
#include "panels/panels.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/file_list.h"
#include "text/lines.h"

const char* const* help_panel_lines = nullptr;

// With 25 rows the first page takes 21 lines, which leaves two rows above them and two below for
// the rule and the prompt. With 36 rows all 32 lines fit. Fewer than 4 rows give a negative
// result, so a caller that uses it as a count has to clamp it.
int help_first_page_lines(int rows) {
    return rows > help_line_count + 3 ? help_line_count : rows - 4;
}

namespace {

constexpr char help_title[] = " - Trel Help Panel";
constexpr char more_text[] = "more... press ENTER to view";

// Draws help lines first up to (not including) end from row 2 down.
void draw_help_lines(int first, int end, int column) {
    for (int i = first; i < end; ++i)
        term_print(column, first_text_row + i - first, cursor_stays, help_panel_lines[i]);
}

// The page shown (0 or 1), drawn at the screen's size: a second page of a
// screen that has grown to hold every line shows them all.
void draw_help_page(void* data) {
    int page = *static_cast<const int*>(data);
    int length = static_cast<int>(std::strlen(help_panel_lines[0]));
    int column = std::max(0, (screen_columns - length) / 2);
    int shown = std::max(0, help_first_page_lines(screen_rows));
    if (page == 0) {
        draw_help_lines(0, shown, column);
        if (shown < help_line_count) {
            draw_rule(screen_rows - 2);
            term_print(0, screen_rows - 1, cursor_stays, more_text);
        }
    } else {
        draw_help_lines(shown < help_line_count ? shown : 0, help_line_count, column);
    }
}

// The answer depends on the screen's present height as well as the page, so it can change while
// the panel waits for ENTER.
bool help_page_is_last(int page) {
    return page == 1 || help_first_page_lines(screen_rows) >= help_line_count;
}

void repaint_help(void* data) {
    panel_title_row(help_title);
    // The second page can be shorter than the first, 11 lines against 21 on 25 rows, so the old
    // rows must be cleared before drawing.
    term_clear_below(first_text_row);
    draw_help_page(data);
    // The footer belongs to the last page only; an earlier page already has the "more" prompt on
    // its bottom row.
    if (help_page_is_last(*static_cast<const int*>(data)))
        draw_panel_footer();
    else
        term_move(0, 0);
}

}  // namespace

void show_help_panel() {
    line_commit();
    int page = 0;
    view_save_reset();
    {
        // The layer keeps a pointer to page, so page is declared outside this block and outlives
        // it. The block also ends the layer before view_restore puts the saved view back.
        screen_layer_scope layer(repaint_help, &page);
        repaint_help(&page);
        for (;;) {
            wait_for_enter();
            // Tested after the wait, so a screen that grew meanwhile to hold every line ends the
            // panel instead of showing a second page.
            if (help_page_is_last(page)) break;
            page = 1;
            repaint_help(&page);
        }
    }
    view_restore();
    // When the help is shown at start-up no file is open, and there is no editing screen to
    // redraw.
    if (open_file_count > 0) view_screen();
}
