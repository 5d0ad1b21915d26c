// Row 0: the file-name field, the flags field, the message area and the
// mode text; the message table; messages, notices and the position message.
// The prompt stack that keeps menu lines on row 0 is in screen/prompts.h.
#pragma once
#include <string>

constexpr int message_width = 40;  // columns of the message area

constexpr int no_mode_shown = 99;  // shown_mode before any mode text is drawn
// The name shown on the status line for the current file (set by the open
// files layer) holds 256 bytes.
constexpr int current_file_name_size = 256;

// Error codes: the numbers of the error texts (status_line.error_code, report).
constexpr int error_none = 0, error_unknown_command = 1, error_no_memory = 2, error_cannot_open = 3,
              error_name_too_large = 4, error_list = 5, error_end_of_list = 6,
              error_no_current_file = 7, error_not_text = 8, error_not_regular = 9;

struct status_line_state {
    char message_text[message_width + 1] = " ";  // always message_width long once drawn
    int message_pending = 1;         // message area holds a message to replace on the next key
    int shown_mode = no_mode_shown;  // mode whose text was drawn last
    // Geometry from the screen width W (compute_status_geometry):
    int mode_column = 0;     // W - 9: mode text and scroll indicator
    int name_width = 0;      // t - 48, t = W - 9 - (W - 81) / 2; names get name_width - 1
    int message_column = 0;  // t - 46
    char current_file_name[current_file_name_size] = "";
    int error_code = error_none;  // error text number raised by the current key
    int first_key_pending = 0;    // the first key redraws the whole status line
};
extern status_line_state status_line;

void compute_status_geometry();

// The message table.  Message 7 is the resting text of the message area.
constexpr int message_count = 12, error_count = 10, mode_count = 3;
constexpr int msg_no_file_write = 0, msg_no_file_read = 1, msg_no_file_open = 2,
              msg_select_write = 3, msg_select_read = 4, msg_select_open = 5, msg_panel_footer = 6,
              msg_resting = 7, msg_invalid_menu = 8, msg_file_prompt = 9, msg_find_prompt = 10,
              msg_replace_prompt = 11;
extern const char* const message_texts[message_count];
extern const char* const error_texts[error_count];  // by error code
extern const char* const mode_texts[mode_count];    // by input mode

// Stores text (cut or padded to 40) as the pending message and draws it,
// unless a menu is up or a macro is playing.
void show_message(const char* text);
// Writes text at column 0 of row 0 and blanks the rest of the row (not while
// a macro plays); the message area is left as it is.  shown_mode becomes
// no_mode_shown.
void show_notice(const char* text);
// How much of row 0 report draws: only what changed, or the whole row.
enum status_redraw { redraw_changes, redraw_row };
// Sets input_modes.input_mode to mode and brings row 0 up to date: the whole row when
// asked, error text code (unless error_none), the mode text on a change.
void report(status_redraw redraw, int code, int mode);
// After every key: the resting text goes back into a pending message area.
void clear_message();
// Pushes a menu line on the prompt stack and shows it with show_notice.
void push_message(const char* text);
// Drops the top menu line; shows the one below, or the full status line.
void pop_message();
// Row 0 as it stands once a question on it is answered: the menu line on top
// of the prompt stack, or else the whole status line.  The input mode stays.
void redraw_status_row();
// Copies the last width characters of text into out (out holds width + 1
// bytes); when text was longer, the copy starts with three full stops.
void shorten_left(const char* text, char* out, int width);
// The same for a text that is shown in width cells (term_print_text): in a
// UTF-8 terminal the last whole characters that take at most width cells,
// after three full stops when some were left out; else shorten_left's.
std::string shorten_left_to_cells(const char* text, int width);
// The cells text takes when term_print_text shows it.
int text_cells(const char* text);
// "ln:12 col:5  50% (24 lines)" for the cached line number and the cursor's
// display column.
void show_position();
// "<-" at the mode column while view_left is above 0, else two blanks.
void draw_scroll_indicator();
// "(miw)" at mode_column - 5 when at least one of the flags is on.
void draw_flags_field();
// Between the scroll indicator and the mode's name: "437" for a file in the
// code page 437 view in a UTF-8 terminal, "UTF" for one in the UTF-8 view
// in another (a view other than a plain text gets); nothing otherwise.
constexpr int view_mark_offset = 2;  // from mode_column
void draw_view_mark();

void status_line_init_globals();
