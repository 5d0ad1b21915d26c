// Live resize: the grid, the terminal window and the view at the new size,
// the status-line geometry, the text rows around the current line, then
// every open layer drawn again over them.
#include "screen/resize.h"

#include <algorithm>
#include <cstring>

#include "input/input_mode.h"
#include "platform/platform.h"
#include "screen/painter.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/view_scroll.h"
#include "screen/window.h"

namespace {

// Row 0 and 1 and the text rows, as they stand outside any layer.
void repaint_editing_screen() {
    int mode = input_modes.input_mode;  // report would change it: a key read is under way
    if (pointer_stack_empty(&prompt_stack)) status_line.shown_mode = no_mode_shown;
    redraw_editing_screen(mode == mode_command ? input_modes.text_entry_mode : mode);
    input_modes.input_mode = mode;
}

void repaint_layers(screen_layer* layer) {
    if (layer == nullptr) return;
    repaint_layers(layer->below);
    layer->repaint(layer->data);
}

// The boxed prompt and the layers over rows 0 and 1 and the text rows as
// they stand (a menu line included).
void repaint_over_screen() {
    if (box_on_show.shown) boxed_prompt(box_on_show.text, box_on_show.column, box_on_show.row);
    if (top_screen_layer != nullptr) {
        repaint_layers(top_screen_layer);
    } else if (!pointer_stack_empty(&prompt_stack) && !box_on_show.shown) {
        // A menu on row 0: the cursor after its text.
        const char* menu = static_cast<const char*>(pointer_stack_top(&prompt_stack));
        term_move(static_cast<int>(std::strlen(menu)), 0);
    }
}

}  // namespace

screen_layer_scope::screen_layer_scope(void (*repaint)(void*), void* data)
    : layer{repaint, data, top_screen_layer} {
    top_screen_layer = &layer;
}

screen_layer_scope::~screen_layer_scope() {
    if (top_screen_layer == &layer) top_screen_layer = layer.below;
}

void screen_resize(int columns, int rows) {
    video_resize(columns, rows);
    // The text view's columns are the ones to fit and to draw the text rows
    // at, also under a prompt or a panel that has switched to screen columns.
    bool reset = terminal.scrolling_enabled == 0;
    if (reset) view_restore();
    term_resize();
    compute_status_geometry();
    // The text cursor's column stays on the screen.
    view_follow_cursor(cursor_placed);
    repaint_editing_screen();
    if (reset) view_save_reset();
    repaint_over_screen();
}

void draw_open_layers() {
    paint_text_rows();
    if (!pointer_stack_empty(&prompt_stack))
        show_notice(static_cast<const char*>(pointer_stack_top(&prompt_stack)));
    repaint_over_screen();
}

void screen_resize_install() {
    platform_resized = screen_resize;
    platform_too_small_text = display_too_small_text;
    platform_too_large_text = display_too_large_text;
}
