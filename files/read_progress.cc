// The notice that a long file is still being read, drawn straight into the
// cells of the whole-screen window: no message line, no prompt stack.
#include <cstdio>

#include "files/file_messages.h"
#include "platform/platform.h"
#include "screen/painter.h"
#include "screen/terminal.h"
#include "screen/window.h"
#include "storage/text_file.h"
#include "storage/text_reader.h"

void show_reading_progress(int32_t lines) {
    // The notice lies over the text rows as they stand.
    paint_text_rows();
    if (win_move(terminal.terminal_window, 0, 0) != win_ok) return;
    win_put_string(terminal.terminal_window, product_label);
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", reading_progress_text, lines);
    win_move(terminal.terminal_window, 10, screen_rows / 2 - 2);
    win_put_string(terminal.terminal_window, text);
    if (platform != nullptr) video_flush();
}
