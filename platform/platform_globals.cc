// Globals of the platform layer: the cell grid and the backend in use.  They
// belong to the backend's start and stop (video_allocate, video_release), not
// to a program run, so init_globals leaves them alone.
#include "platform/locale.h"
#include "platform/platform.h"

video_cell* video_grid = nullptr;
int video_columns = 0;
int video_rows = 0;
int video_cursor_column = 0;
int video_cursor_row = 0;
int video_border_colour = 0;
bool video_bright_background = false;
const platform_backend* platform = nullptr;
int (*platform_idle)() = nullptr;
int platform_idle_wait = -1;
void (*platform_resized)(int columns, int rows) = nullptr;
const char* platform_too_small_text = "";
const char* platform_too_large_text = "";
bool terminal_utf8 = false;  // set by the program's start from the locale
