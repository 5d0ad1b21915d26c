// The machine as the editor sees it: a grid of character cells with a
// hardware cursor (the text video memory of a colour display), a source of
// key bytes (direct console input: one byte per read, extended keys as 0 then
// the scan code), and the end of the process.  Two backends present it: the
// terminal backend for the real program and the headless one for tests.
// Nothing here knows about files, lines or commands.
#pragma once
#include <cstdint>
#include <string>

// A cell's character.  Up to 255 it is a byte shown as its code page 437
// glyph: the DOS screen, and every cell that code writing a byte into
// `character` makes, whatever the cell held before.  Above 255 it holds a
// character as UTF-8 (a base with the marks that go with it, for the UTF-8
// view): one cell wide, or wide on the left of two cells whose right one
// is then video_continuation.  Make and read these with the routines below.
//
// The value packs text of up to 4 bytes as the bytes themselves, first
// byte lowest (a character of 2 to 4 bytes, or a base with a short mark:
// above 255 since the second byte is not 0; a fourth byte, when there is
// one, is a continuation byte); other text is kept once in a table and the
// value is 0xFF and its entry.  Bit 30, clear in both, marks a wide
// character; continuation is 0x100.
struct video_cell {
    uint32_t character;  // code page 437 byte, or a UTF-8 character (above 255)
    uint8_t attribute;   // background * 16 + foreground
};

enum video_form { video_byte, video_narrow, video_wide, video_continuation_form };
constexpr uint32_t video_continuation = 0x100;
constexpr uint32_t video_wide_bit = 1u << 30;
// The most UTF-8 bytes a cell holds: text beyond it is not shown.
constexpr int video_text_room = 32;

constexpr video_form video_form_of(uint32_t character) {
    if (character <= 0xFF) return video_byte;
    if (character == video_continuation) return video_continuation_form;
    return character & video_wide_bit ? video_wide : video_narrow;
}
// The character for the UTF-8 text of one character with the marks that go
// with it, one cell wide or wide.  Text past video_text_room bytes is left
// out at a character boundary; text that is not valid UTF-8 or that holds a
// control character gives the byte '?', so that no cell ever sends the
// terminal anything but printable characters.
uint32_t video_utf8_character(const char* text, int length, video_form form);
// The UTF-8 text of a character above 255 into text (video_text_room bytes
// of room); returns its length (0 for a byte or a continuation).
int video_character_text(uint32_t character, char* text);

// Sizes the grid may take; the terminal backend refuses anything else.
constexpr int video_min_columns = 80;
constexpr int video_min_rows = 20;
constexpr int video_max_columns = 400;
constexpr int video_max_rows = 200;

// The grid, row by row; written and read directly by the window layer.
extern video_cell* video_grid;
extern int video_columns;
extern int video_rows;
extern int video_cursor_column;  // hardware cursor
extern int video_cursor_row;
extern int video_border_colour;       // kept for the border operations only
extern bool video_bright_background;  // attribute bit 7 selects bright backgrounds

// Result of starting a backend: whether the display can hold the grid.
enum video_fit { video_fits = 0, video_too_small = 1, video_too_large = 2 };

// The cell at (column, row); the caller keeps inside the grid.
inline video_cell& video_at(int column, int row) {
    return video_grid[row * video_columns + column];
}
void video_set_cursor(int column, int row);

// The active backend.  Every routine the editor calls goes through it.
// What read_byte returns for pasted text instead of a key byte; take_paste
// then hands over the text, its bytes exactly as pasted.
constexpr int keyboard_paste = 256;

struct platform_backend {
    int (*read_byte)();                     // next key byte 0..255, or keyboard_paste; blocks
    bool (*key_waiting)();                  // a byte can be read without waiting
    void (*flush)();                        // show the grid as it is now
    void (*shutdown)();                     // give the display back; idempotent
    void (*exit)(int);                      // shutdown, then end with the status; never returns
    void (*take_paste)(std::string* text);  // the paste read_byte announced
    // Writes a clipboard sequence (platform/clipboard.h) to the terminal
    // beside the screen: the grid and what the terminal shows of it stay as
    // they are.
    void (*send_clipboard)(const std::string& sequence);
};
extern const platform_backend* platform;

// Keyboard: the next byte.  The terminal backend shows the changed cells
// before it waits.
inline int keyboard_read_byte() { return platform->read_byte(); }
inline void keyboard_take_paste(std::string* text) { platform->take_paste(text); }
inline bool keyboard_key_waiting() { return platform->key_waiting(); }
inline void video_flush() { platform->flush(); }

// Gives the display back and ends the process with the status.
[[noreturn]] inline void process_exit(int status) {
    platform->exit(status);
    __builtin_unreachable();
}

// Called by the terminal backend from its key reading, never from a signal
// handler, when the terminal is lost (its input ended or failed: signal 0)
// or SIGHUP or SIGTERM asked the program to end (the signal's number).  The
// hook saves what must not be lost and ends the process; should it return,
// or be null, the backend ends the process itself.  Signals that arrive
// while it runs are only noted.
extern void (*platform_lost_terminal)(int signal_number);

// Called from the key reading, never from a signal handler, once no key
// has come for platform_idle_wait milliseconds while it is set; it returns
// the milliseconds to wait before it is called again (-1: not before the
// next key).  Null: the key reading waits for keys alone.
extern int (*platform_idle)();
extern int platform_idle_wait;

// Called from the key reading, never from a signal handler, when the
// display has taken a new size that the grid can have: the hook makes the
// grid that size (video_resize) and draws the whole screen again before
// the read goes on.  While the display is smaller or larger than a grid can
// be, the backends hold the keys typed meanwhile and show the text below
// (set by the editor) instead; the keys are read once the size fits again.
extern void (*platform_resized)(int columns, int rows);
extern const char* platform_too_small_text;
extern const char* platform_too_large_text;
// Whether a grid can be columns x rows (video_fits, video_too_small, video_too_large).
int video_fit_for(int columns, int rows);

// Allocates a grid of columns x rows blank cells (attribute 7) and makes it
// current, the cursor at the top left, the border and the background mode
// at their defaults; used by both backends at start.
void video_allocate(int columns, int rows);
// As video_allocate for a display that changed size: the border and the
// background mode stay as they are.
void video_resize(int columns, int rows);
void video_release();
