// Globals of the editing subsystem and the small helpers its commands share.
#include "edit/edit_globals.h"

#include <cstring>

#include "screen/line_columns.h"
#include "screen/terminal.h"
#include "text/utf8.h"
#include "undo/undo.h"

// State kept between editing commands, with small helpers that read the screen size, the view and
// the current file's line list at each call, so a resize or file switch needs no update here.
edit_state editing;

bool recording_undo() { return undo_state != undo_replaying; }

// strchr also matches the terminating zero, so without the first test a NUL byte would count as a
// delimiter.
bool is_word_delimiter(char c) { return c != 0 && std::strchr(" ().,;:", c) != nullptr; }

bool word_delimiter_at(const char* text, int32_t length, int32_t offset) {
    // Bytes from 0x80 up also come here outside the UTF-8 view; the delimiter list is all ASCII,
    // so they never end a word.
    if (static_cast<unsigned char>(text[offset]) < 0x80 || !utf8_view_shown())
        return is_word_delimiter(text[offset]);
    return !utf8_is_word_char(utf8_char_at(text, length, offset));
}

int last_text_row() { return screen_rows - 1; }
int page_lines() { return screen_rows - 3; }
// Rounds down: 24 rows give 21 / 2 = 10.
int half_page_lines() { return (screen_rows - 3) / 2; }
int half_screen_width() { return screen_columns / 2; }

void keep_line_number(int32_t number) {
    // Zero or a negative number leaves the cached one untouched.
    if (number > 0) current_line_number_set(number);
}

line_record* walk_lines(line_record* line, char direction, int32_t n, int32_t* taken) {
    int32_t steps = 0;
    int status = list_ok;
    // The status is dropped, so a caller can tell a short walk only by comparing *taken with n.
    line_record* reached = list_walk(current_lines(), line, direction, &steps, n, &status);
    if (taken != nullptr) *taken = steps;
    return reached;
}

void edit_init_globals() { editing = {}; }
