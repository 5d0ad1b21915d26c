// Row 0: the status line with its geometry, messages and notices, the
// position message, the scroll indicator and the flags field.  Row 0 is
// redrawn in pieces: a message rewrites only the message area, the mode text
// only changes when the mode does, the whole row only on request.
#include "screen/status_line.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "input/input_mode.h"
#include "input/macro_keys.h"
#include "platform/locale.h"
#include "screen/line_columns.h"
#include "screen/options_record.h"
#include "screen/prompts.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "text/lines.h"
#include "text/utf8_layout.h"
#include "text/view_columns.h"

// Indexed by the msg_ constants, so an entry inserted in the middle shifts those after it.
// clear_message copies the resting text without cutting it, so that text must not exceed
// message_width bytes.
const char* const message_texts[message_count] = {
    "No File Selected to Write",       "No File Selected to Read",
    "No File Selected to Open",        " - Select/Type Filename to Write",
    " - Select/Type Filename to Read", " - Select/Type Filename to Open",
    "ENTER (return to editing)",       "ESC-h for Help                          ",
    "Invalid menu selection",          "File: ",
    "Find (F10 to clear): ",           "Replace (F10 to clear): ",
};

// Indexed by the error_ constants. Entry 0 stands at error_none, which report does not print.
const char* const error_texts[error_count] = {
    "ESC-h for Help",
    "Unknown command",
    "Insufficient memory",
    "Could not open requested file",
    "Filename too large",
    "Linked list error",
    "    End of list",
    "No current file",
    "Not a text file (ENTER to continue)",
    "Not a regular file",
};

// Nine characters, which fill the row from mode_column to its end. The six blanks leave room for
// the scroll indicator in the first two cells and the view mark in the next three.
const char* const mode_texts[mode_count] = {"      INS", "      OVR", "      CMD"};

namespace {

bool macro_playing() { return macro_keys.read_state == read_playing; }

// Copies text into a message-area buffer: at most message_width characters,
// padded with blanks to message_width.
void fill_message_area(char* out, const char* text) {
    // At most 40 bytes are looked at. If a two-byte character takes bytes 39 and 40 of a longer
    // text, n goes back from 40 to 39 and one blank fills the area.
    size_t n = strnlen(text, message_width);
    // In a UTF-8 terminal a message is cut at the end of a character.
    if (terminal_utf8 && text[n] != '\0')
        n = static_cast<size_t>(
            utf8_cluster_start(text, static_cast<int32_t>(strlen(text)), static_cast<int32_t>(n)));
    std::memcpy(out, text, n);
    std::memset(out + n, ' ', message_width - n);
    out[message_width] = '\0';
}

}  // namespace

// At 80 columns the mode text starts at 71, t is 71, name_width is 23 and the message area covers
// columns 25 to 64, clear of the flags at 66. At 120 columns the mode text starts at 111, t is 92,
// name_width is 44 and the message area starts at 46.
void compute_status_geometry() {
    int w = screen_columns;
    status_line.mode_column = w - 9;
    int t = w - 9 - (w - 81) / 2;
    status_line.name_width = t - 48;
    status_line.message_column = t - 46;
}

void show_message(const char* text) {
    // The text is stored and marked pending before the early returns, so a message that can't be
    // drawn now is there for a later report.
    fill_message_area(status_line.message_text, text);
    status_line.message_pending = 1;
    if (macro_playing()) return;
    // While a menu is up the message waits for the next full status line.
    if (!pointer_stack_empty(&prompt_stack)) return;
    term_print_text(status_line.message_column, 0, status_line.message_text, message_width);
    restore_text_cursor();
}

void show_notice(const char* text) {
    if (macro_playing()) return;
    term_print_text(0, 0, text, screen_columns);
    term_clrtoeol(0);
    // The notice may have covered the mode text; this value differs from the real modes, so the
    // next report that gets as far as the mode draws it again.
    status_line.shown_mode = no_mode_shown;
}

// Row 0 is brought up to date in a fixed order: whole row, message area, mode text. Clearing the
// row makes the later steps draw again what it wiped.
void report(status_redraw redraw, int code, int mode) {
    // Set before the early returns: the mode must be right even when a macro or a menu keeps the
    // row from being drawn.
    input_modes.input_mode = mode;
    if (macro_playing()) return;
    // A menu line keeps row 0 to itself, except when there is an error to tell.
    if (!pointer_stack_empty(&prompt_stack) && code == error_none) return;
    bool wrote = false;
    if (redraw == redraw_row) {
        term_move(0, 0);
        term_clrtoeol(0);
        if (mode == mode_command) {
            term_print(0, 0, cursor_stays, "%");
        } else {
            // At 80 columns the name gets 22 cells. A very narrow screen gives 0 rather than a
            // negative width.
            const int width = std::clamp(status_line.name_width - 1, 0, current_file_name_size - 1);
            term_print_text(
                0, 0, shorten_left_to_cells(status_line.current_file_name, width).c_str(), width);
            // The clearing took the message area with it, so the stored message is marked pending
            // and drawn again below.
            status_line.message_pending = 1;
            draw_flags_field();
        }
        status_line.shown_mode = no_mode_shown;
        wrote = true;
    }
    if (code != error_none) {
        // Padded to the whole message area, so that no tail of an earlier
        // message stays behind a shorter error text.
        if (code > 0 && code < error_count) {
            char shown[message_width + 1];
            fill_message_area(shown, error_texts[code]);
            term_print(status_line.message_column, 0, cursor_stays, shown);
        }
        // A code that has been shown is taken back, so that pop_message, which passes error_code
        // on, does not show it a second time.
        if (status_line.error_code == code) status_line.error_code = error_none;
        wrote = true;
    } else if (status_line.message_pending) {
        term_print_text(status_line.message_column, 0, status_line.message_text, message_width);
        wrote = true;
    }
    if (mode != status_line.shown_mode) {
        if (mode >= 0 && mode < mode_count)
            term_print(status_line.mode_column, 0, cursor_stays, mode_texts[mode]);
        // This goes before draw_view_mark, which draws nothing while shown_mode is no_mode_shown.
        // Both drawings follow the mode text because its leading blanks overwrite their cells.
        status_line.shown_mode = mode;
        draw_scroll_indicator();
        draw_view_mark();
        wrote = true;
    }
    if (wrote) restore_text_cursor();
}

void clear_message() {
    if (!status_line.message_pending && !status_line.first_key_pending) return;
    // The resting text is put in place before report runs, since report draws the message area
    // from this buffer.
    std::strcpy(status_line.message_text, message_texts[msg_resting]);
    status_line.message_pending = 0;
    if (status_line.first_key_pending) {
        // Outside command mode this sets message_pending again, so the resting text is written
        // once more after the next key.
        report(redraw_row, error_none, input_modes.input_mode);
        status_line.first_key_pending = 0;
    }
    if (macro_playing()) return;
    term_print(status_line.message_column, 0, cursor_to_text, status_line.message_text);
}

void push_message(const char* text) {
    // The stack keeps the pointer, not a copy, so text must stay valid until it is popped.
    pointer_stack_push(&prompt_stack, text);
    show_notice(text);
}

void pop_message() {
    pointer_stack_pop(&prompt_stack);
    if (pointer_stack_empty(&prompt_stack)) {
        // An error raised while the menu was up is shown now, through error_code.
        report(redraw_row, status_line.error_code, input_modes.text_entry_mode);
        return;
    }
    // The line below is taken off and pushed straight back, which shows it and leaves the depth as
    // it was.
    push_message(static_cast<const char*>(pointer_stack_pop(&prompt_stack)));
}

void redraw_status_row() {
    if (!pointer_stack_empty(&prompt_stack)) {
        show_notice(static_cast<const char*>(pointer_stack_top(&prompt_stack)));
        return;
    }
    // report stores the mode it is given, here the text entry mode, so the mode in force is kept
    // aside and put back.
    int mode = input_modes.input_mode;
    report(redraw_row, error_none, input_modes.text_entry_mode);
    input_modes.input_mode = mode;
}

// "abcdefgh" in width 6 keeps "cdefgh" and then becomes "...fgh". In width 2 it is just two full
// stops, as the loop stops at w and leaves the terminator alone.
void shorten_left(const char* text, char* out, int width) {
    if (width < 0) width = 0;
    size_t length = std::strlen(text);
    size_t w = static_cast<size_t>(width);
    if (length <= w) {
        std::memcpy(out, text, length + 1);
        return;
    }
    std::memcpy(out, text + length - w, w);
    out[w] = '\0';
    for (size_t i = 0; i < 3 && i < w; ++i) out[i] = '.';
}

std::string shorten_left_to_cells(const char* text, int width) {
    if (width < 0) width = 0;
    const auto length = static_cast<int32_t>(std::strlen(text));
    if (!terminal_utf8) {
        // shorten_left also writes a terminator, which falls on the string's own closing zero.
        std::string out(static_cast<size_t>(std::min(width, length)), ' ');
        shorten_left(text, out.data(), width);
        return out;
    }
    if (utf8_range_width(text, length, 0, length) <= width) return text;
    // Three cells or fewer leave no room for any text after the full stops.
    if (width <= 3) return std::string(static_cast<size_t>(width), '.');
    // With width 10 the tail gets at most 7 cells; it can take fewer, as a wide character is not
    // split.
    return "..." + std::string(text + utf8_tail_within(text, length, width - 3));
}

int text_cells(const char* text) {
    const auto length = static_cast<int32_t>(std::strlen(text));
    return view_width(plain_text_view(), text, length);
}

void show_position() {
    int32_t count = current_text_state.lines.count;
    int32_t line = current_line_number_cache;
    int64_t percent = count > 0 ? int64_t{line} * 100 / count : 0;
    char text[96];
    std::snprintf(text, sizeof text,
                  "ln:%" PRId32 " col:%" PRId32 "  %" PRId64 "%% (%" PRId32 " lines)", line,
                  cursor_display_column() + 1, percent, count);
    show_message(text);
}

void draw_scroll_indicator() {
    int background = options.background;
    bool scrolled = terminal.view_left > 0;
    int foreground = scrolled ? highlight_colour() : options.foreground;
    if (win_move(terminal.terminal_window, status_line.mode_column, 0) != win_ok) return;
    // The two blanks wipe an arrow left from when the view was scrolled.
    win_put_string_attr(terminal.terminal_window, scrolled ? "<-" : "  ", foreground, background);
}

void draw_flags_field() {
    // Room for the longest field, "(mwi)", and its terminator; a further flag needs a larger array
    // and more than the five columns before the mode text.
    char field[6];
    int n = 0;
    field[n++] = '(';
    if (macro_keys.read_state == read_recording) field[n++] = 'm';
    if (options.text_wrapping) field[n++] = 'w';
    if (options.auto_indent) field[n++] = 'i';
    field[n++] = ')';
    field[n] = '\0';
    // With no flag on, n is 2 and nothing is written, not even blanks; report has cleared the row
    // before it calls this.
    if (n > 2) term_print(status_line.mode_column - 5, 0, cursor_stays, field);
}

void draw_view_mark() {
    if (macro_playing() || !pointer_stack_empty(&prompt_stack)) return;
    if (status_line.shown_mode == no_mode_shown) return;  // row 0 holds something else
    // Three blanks, so that the mark of a file shown earlier is wiped when this one has none.
    const char* mark = "   ";
    if (current_text_state.view != plain_text_view())
        mark = current_text_state.view == text_view_cp437 ? "437" : "UTF";
    if (win_move(terminal.terminal_window, status_line.mode_column + view_mark_offset, 0) != win_ok)
        return;
    win_put_string(terminal.terminal_window, mark);
    restore_text_cursor();
}
