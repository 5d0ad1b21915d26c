// Row 0: the file name, the flags field, the message area and the mode
// text, and the message table.
#pragma once

constexpr int message_width = 40;

extern char message_text[message_width + 1];
extern int message_pending;
extern int shown_mode;  // 99: none

// Status-line geometry, from the screen width.
extern int mode_column;
extern int name_width;
extern int message_column;
void compute_status_geometry();

// The message table.
extern const char* const message_texts[12];
extern const char* const error_texts[9];
extern const char* const mode_texts[3];

void show_message(const char* text);
void show_notice(const char* text);
void report(int redraw, int code, int mode);
void clear_message();
void push_message(const char* text);
void pop_message();
// Copies the last width characters of text into out (with "..." in front
// when shortened); out holds width + 1 bytes.
void shorten_left(const char* text, char* out, int width);
void show_position();
void draw_scroll_indicator();
void draw_flags_field();

// The name shown on the status line for the current file; set by the open
// files layer.  Holds at least 256 bytes.
extern char current_file_name[];

void status_line_init_globals();
