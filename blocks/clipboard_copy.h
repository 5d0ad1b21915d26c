// What a copy into a block buffer gives the terminal's clipboard: the line
// buffers' lines each with an LF, the column buffer's rows joined by LF, in
// the clipboard text of the view the file is shown in.
#pragma once

#include "text/lines.h"

// The copies that fill a buffer call these once the buffer holds what the
// copy put there.  A text over the clipboard's limit is not sent, and the
// message line says so.
void clipboard_copy_lines(const line_list* lines);
void clipboard_copy_columns(const line_list* rows);

// The message of a copy too large for the clipboard.
extern const char clipboard_too_large_message[];
