// Every sequence the terminal backend sends, in one place, so the whole
// conversation with the terminal can be read here.  ESC [ is CSI.
#pragma once

namespace seq {

// Start and end.
constexpr const char alternate_screen_on[] =
    "\033[?1049h";  // save the screen, switch to the other one
constexpr const char alternate_screen_off[] = "\033[?1049l";  // back to the saved screen and cursor
constexpr const char autowrap_off[] = "\033[?7l";  // writing the last column does not wrap
constexpr const char autowrap_on[] = "\033[?7h";   // the terminal's usual wrap, given back
constexpr const char keypad_application[] =
    "\033=";  // keypad operators send SS3 forms (Alt-keypad keys)
constexpr const char keypad_numeric[] = "\033>";  // keypad back to plain characters
constexpr const char cancel[] = "\030";           // CAN: abandons a sequence cut off by a signal
constexpr const char bracketed_paste_on[] = "\033[?2004h";  // pasted text comes between markers
constexpr const char bracketed_paste_off[] = "\033[?2004l";
constexpr const char paste_begin[] = "\033[200~";  // sent by the terminal before pasted text...
constexpr const char paste_end[] = "\033[201~";    // ...and after it

// Drawing.
constexpr const char attributes_reset[] = "\033[m";     // SGR 0: default colours, no bold or blink
constexpr const char clear_screen[] = "\033[H\033[2J";  // home and erase the whole screen
constexpr const char erase_line_right[] =
    "\033[K";  // EL 0: erase to the end of the row (current background)
constexpr const char erase_below[] = "\033[J";  // ED 0: erase to the end of the screen
constexpr const char cursor_hide[] =
    "\033[?25l";  // during a large repaint without synchronized output
constexpr const char cursor_show[] = "\033[?25h";
constexpr const char sync_begin[] = "\033[?2026h";  // synchronized output: hold the display...
constexpr const char sync_end[] = "\033[?2026l";    // ...and show the whole frame at once
constexpr const char carriage_return[] = "\r";      // to column 0
constexpr const char line_feed[] = "\n";  // down one row, same column (output processing is off)
constexpr const char backspace[] = "\b";  // left one column
constexpr const char reverse_index[] = "\033M";  // up one row (never used on the top row)

// The clipboard (platform/clipboard.cc): set only, never asked for.
constexpr const char clipboard_set_begin[] =
    "\033]52;c;";  // OSC 52: the clipboard ("c") becomes the base64 text...
constexpr const char clipboard_set_end[] = "\a";     // ...up to BEL
constexpr const char passthrough_begin[] = "\033P";  // DCS: GNU screen hands the string on...
constexpr const char passthrough_end[] = "\033\\";   // ...up to ST to the terminal outside

// Parameterised, written by terminal_output.cc:
//   CSI r ; c H   CUP, cursor to row r, column c (1-based); CSI r H, CSI H when c or both are 1
//   CSI n A / B / C / D   CUU / CUD / CUF / CUB, up, down, right, left by n (no n when 1)
//   CSI n G   CHA, to column n of the row;  CSI n d   VPA, to row n, same column
//   CSI n L / M   IL / DL, insert / delete n lines at the cursor's row (a scrolled band)
//   CSI p ; ... m   SGR: 0 reset, 1 / 22 bold on / off (bright foreground on 8-colour
//                   terminals), 5 / 25 blink on / off, 30-37 and 90-97 foreground,
//                   40-47 and 100-107 background.

}  // namespace seq
