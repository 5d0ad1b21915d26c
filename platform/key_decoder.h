// Key decoder: turns the bytes a terminal sends for a key into the bytes
// DOS direct console input gives for it.  An extended key (function, cursor,
// editing or keypad key, with or without Shift, Ctrl or Alt) becomes 0 then
// its enhanced-keyboard scan code; everything else passes through as the byte
// it is, except that a NUL (Ctrl-@) becomes 0, 3 as on DOS and a UTF-8
// character becomes its code page 437 byte, or, from a UTF-8 terminal,
// passes as its bytes when it is valid (the keyboard layer puts them
// together again).  ESC followed by a byte that starts no
// sequence stays ESC and the byte (Alt with a letter, for the ESC prefix).
//
// One table holds every sequence: the common xterm (CSI and SS3, with the
// ;2 ;3 ;5 ... modifier forms), rxvt, screen/tmux and Linux console forms,
// plus the terminfo key strings the terminal backend adds at start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

// Standard wait for the rest of a sequence after ESC, in milliseconds.
constexpr int key_default_escape_delay = 25;

// What the decoder gives for a whole bracketed paste in place of key bytes:
// the backend hands it on as it stands.
constexpr int key_decoded_paste = keyboard_paste;
// A paste whose end marker does not come is ended as if it had: once no byte
// has come for this long, in milliseconds (the backend's watch), or once it
// holds this many bytes, far more than any real paste.
constexpr int key_paste_idle_limit = 1000;
constexpr size_t key_paste_size_limit = size_t{64} << 20;

struct key_decoder {
    bool pass_utf8 = false;          // a UTF-8 terminal: valid characters pass as their bytes
    std::string pending;             // a sequence or UTF-8 character begun, not finished
    std::deque<int> decoded;         // bytes ready for keyboard_read_byte, or key_decoded_paste
    bool in_paste = false;           // between the paste markers
    std::string paste;               // the paste being received, its bytes as they came
    std::deque<std::string> pastes;  // one for each key_decoded_paste in decoded
    size_t paste_limit = key_paste_size_limit;  // bytes a paste holds before it is ended
};

// Puts the table back to the built-in sequences only.
void key_table_reset();
// Adds (or redefines) a sequence that stands for the extended key 0, scan.
// Refuses, returning false, anything shorter than 3 bytes or not starting
// with ESC, so that no plain key or ESC-letter pair can be taken over.
bool key_table_add(const std::string& sequence, uint8_t scan);
// The terminfo capabilities the table can take (kf1..kf12, kcuu1, khome,
// kb2 ..., and xterm's modified forms kUP, kUP3 .. kUP8 and the like).
std::vector<std::string> key_terminfo_capabilities();
// Adds the terminal's string for one of those capabilities as the key it
// names; refuses, as key_table_add does, short or non-ESC strings.
bool key_table_add_capability(const std::string& capability, const std::string& sequence);
// The DOS bytes the table gives for a complete sequence, or "" when it holds
// no such sequence.
std::string key_table_lookup(const std::string& sequence);
// How `held` stands against the table: no entry starts with it, it starts a
// longer entry only, it is an entry (its DOS bytes into *dos) and starts none
// longer, or it is an entry and also starts a longer one.
enum key_table_fit { fits_nothing, starts_longer, whole_entry, entry_and_starts_longer };
key_table_fit key_table_match(const std::string& held, std::string* dos);

// Feeds one byte from the terminal; decoded bytes go to `decoded`.
void key_decoder_feed(key_decoder& decoder, uint8_t byte);
// The wait for the rest of a sequence ran out: what was held is delivered as
// it stands (a lone ESC becomes the byte 27).
void key_decoder_expire(key_decoder& decoder);
// True while the decoder holds the start of a sequence and waits for more.
bool key_decoder_incomplete(const key_decoder& decoder);
// True between a paste's start marker and its end.
bool key_decoder_in_paste(const key_decoder& decoder);
// Ends the paste being received as if its end marker had come: what came of
// it is handed on as the paste, and the bytes after it are keys again.
void key_decoder_end_paste(key_decoder& decoder);
// The next decoded byte, key_decoded_paste, or -1 when there is none.
int key_decoder_take(key_decoder& decoder);
// The text of the paste that key_decoder_take announced last.
void key_decoder_take_paste(key_decoder& decoder, std::string* text);
// Empties the decoder (pass_utf8 stays).
void key_decoder_clear(key_decoder& decoder);

// The wait in milliseconds: ESCDELAY's value when it is a number 0..10000,
// otherwise key_default_escape_delay.  Takes the variable's text, or null.
int key_escape_delay(const char* escdelay);
