// Live resize: when the display takes a new size, every figure that
// start-up computes from the screen size is computed again and the whole
// screen is drawn again, with whatever is open on it (a menu, a prompt, a
// boxed prompt, a panel, the file selector, line marking, a question).
// What is open says how to draw itself through a screen layer.
#pragma once

// What an open menu, prompt, panel or selector draws over the editing
// screen, drawn again in order from the bottom after a resize.  The cursor
// is left where the topmost layer puts it.
struct screen_layer {
    void (*repaint)(void* data);
    void* data;
    screen_layer* below;
};
extern screen_layer* top_screen_layer;

// Pushes a layer for one scope (the open menu's, prompt's...) and pops it
// at the scope's end.
struct screen_layer_scope {
    screen_layer layer;
    screen_layer_scope(void (*repaint)(void*), void* data);
    ~screen_layer_scope();
    screen_layer_scope(const screen_layer_scope&) = delete;
    screen_layer_scope& operator=(const screen_layer_scope&) = delete;
};

// The boxed prompt on show (rows 1 to 3), drawn again by a resize until
// restore_box_rows takes it away.
struct shown_box {
    bool shown;
    char text[160];
    int column, row;  // where the cursor was left
};
extern shown_box box_on_show;

// Draws what is open over the screen as it stands (its damaged text rows
// painted first): the menu line on top of the prompt stack, the boxed
// prompt, then every layer from the bottom; the cursor where the topmost
// puts it.  For a screen drawn while they were not
// (a macro that played the keys opening them).
void draw_open_layers();

// The grid has taken columns x rows: every size-derived figure again, the
// whole screen drawn again.
void screen_resize(int columns, int rows);
// Makes screen_resize the platform's resize hook and gives the platform
// the texts for a display that does not fit.
void screen_resize_install();

constexpr char display_too_small_text[] = "Trel requires at least 20 rows and 80 columns";
constexpr char display_too_large_text[] = "Trel cannot support screen sizes this large";

void resize_init_globals();
