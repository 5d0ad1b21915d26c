// The terminal's clipboard, set with OSC 52 so that a copy made in Trel can
// be pasted in any program of the user's desktop, over ssh too.  It is only
// ever set: no query is sent, as a terminal that does not answer would hang
// the read, and an answer would hand the user's clipboard to whatever runs
// here.  What a copy sends, the sequence and its wrapping for GNU screen,
// and the rules for when it is sent at all live here; the backend writes
// the sequence beside the screen, never into the cell grid.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// What the bytes of a copy are to the clipboard, which holds UTF-8: code
// page 437 glyphs, or UTF-8 text already.  (The caller knows how the file
// is shown; this layer knows only the bytes.)
enum class clipboard_bytes { code_page_437, utf8 };

// The clipboard's text for bytes: code page 437 bytes each become their
// glyph in UTF-8, except TAB and LF, which stay as they are; UTF-8 bytes go
// as they are.
std::string clipboard_text(std::string_view bytes, clipboard_bytes kind);

// A copy whose clipboard text is longer than this is not sent: terminals
// cut or drop long OSC 52 strings without a word.
constexpr size_t clipboard_limit = 100000;

// What stands between Trel and the terminal that owns the clipboard.  tmux
// (with `set-clipboard on`) takes the sequence as it is; GNU screen passes
// it on only inside its DCS passthrough, a short piece at a time.
enum class clipboard_route { direct, gnu_screen };
// The bytes that set the clipboard to text.
std::string clipboard_sequence(std::string_view text, clipboard_route route);
// Standard base64 with padding, on one line.
std::string base64_encode(std::string_view bytes);

// The command line's word on the clipboard: none, --clipboard or --no-clipboard.
enum class clipboard_choice { automatic, on, off };
// The environment the rules read (each null when unset).
struct clipboard_facts {
    const char* ssh_tty = nullptr;         // SSH_TTY
    const char* ssh_connection = nullptr;  // SSH_CONNECTION
    const char* tmux = nullptr;            // TMUX
    const char* sty = nullptr;             // STY: inside GNU screen
    const char* setting = nullptr;         // TREL_CLIPBOARD: "on" or "off"
};
clipboard_facts clipboard_facts_now();

struct clipboard_setting {
    bool on = false;
    clipboard_route route = clipboard_route::direct;
};
// On when the command line says so; else as TREL_CLIPBOARD says ("on" or
// "off"; other values count as unset); else on exactly when the session is
// remote (SSH_TTY or SSH_CONNECTION) or inside tmux or GNU screen, where a
// terminal's own selection cannot reach the clipboard.  Inside both
// multiplexers tmux's form is taken.
clipboard_setting clipboard_decide(clipboard_choice choice, const clipboard_facts& facts);

// The setting of this run, made at start-up.
extern clipboard_setting clipboard_in_use;

enum class clipboard_outcome { sent, switched_off, too_large };
// Sends text (the clipboard's UTF-8) through the backend when the clipboard
// is in use and the text is at most clipboard_limit bytes.
clipboard_outcome clipboard_send(std::string_view text);
