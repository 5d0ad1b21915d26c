// The cell grid shared by both backends.
#include "platform/platform.h"

int video_fit_for(int columns, int rows) {
    // Tested first, so a display short in one direction and too large in the other counts as too
    // small.
    if (columns < video_min_columns || rows < video_min_rows) return video_too_small;
    if (columns > video_max_columns || rows > video_max_rows) return video_too_large;
    return video_fits;
}

void video_set_cursor(int column, int row) {
    video_cursor_column = column;
    video_cursor_row = row;
}

void video_resize(int columns, int rows) {
    // No cell is carried over from the old grid, so whoever resizes must draw everything again.
    video_release();
    video_grid = new video_cell[columns * rows];
    video_columns = columns;
    video_rows = rows;
    for (int i = 0; i < columns * rows; ++i) video_grid[i] = {' ', 7};
    video_cursor_column = 0;
    video_cursor_row = 0;
}

void video_allocate(int columns, int rows) {
    video_resize(columns, rows);
    video_border_colour = 0;
    video_bright_background = false;
}

void video_release() {
    // Deleting null does nothing, so a release without a grid, or a second one, is harmless.
    delete[] video_grid;
    video_grid = nullptr;
    video_columns = 0;
    video_rows = 0;
}
