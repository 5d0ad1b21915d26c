// Globals of the platform layer: the cell grid and the backend in use, the
// clipboard setting, where the terminal's output goes and the descriptor a
// test gives for standard input.  They belong to the process and the
// backend's start and stop (video_allocate, video_release), not to a program
// run, so init_globals leaves them alone.
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/platform.h"
#include "platform/terminal_output.h"
#include "platform/text_input.h"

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
clipboard_setting clipboard_in_use;
terminal_sink_function terminal_sink = terminal_write_stdout;
int text_input_given = -1;  // none: the program's own standard input
