// Keyboard input: the raw key source (preset keys, macro playback and
// recording, the keyboard), translation of raw values into plain or command
// characters, Read_Char, and the two small key readers that prompts use.
// The line input editor is screen/line_input.h.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "input/keys.h"
#include "input/macro_keys.h"

// What a line input makes of a character that the terminal sends as UTF-8:
// a text to be matched against the file (a find pattern, a replacement)
// takes it as the current file's view does (its bytes in the UTF-8 view,
// else its code page 437 byte); a name (of a file, of a macro) takes its
// bytes whenever the terminal is UTF-8.  A line input that takes UTF-8
// shows its text as UTF-8 characters and moves over whole characters.
enum class line_input_text { as_the_file, name };

constexpr int preset_key_slots = 3;
// A keyboard byte read ahead, or keyboard_paste with the text pasted.
struct held_key {
    int32_t key;
    std::string pasted;
};
struct keyboard_state {
    // Keys served before every other source; filled only by "-b".
    int32_t preset_keys[preset_key_slots] = {};
    int preset_keys_left = 0;
    int preset_key_index = 0;
    int bell_count = 0;  // bells rung since the reset; lets tests see refusals
    // Keyboard bytes read ahead while a macro played, looking for the stop
    // key; served, in order, before the keyboard's next ones.
    std::deque<held_key> held_keys;
    bool held_scan_code_next = false;   // the last held byte opened an extended key
    uint32_t memory_failures_seen = 0;  // memory_failures() when a key was last typed
    // Raw keys read after a byte that looked like the start of a UTF-8
    // character and turned out not to be one: served first, in order.
    std::deque<int32_t> unread_keys;
    line_input_text line_text = line_input_text::as_the_file;  // what the line inputs take now
};
extern keyboard_state keyboard;

// Queues three preset keys (ESC q r for "-b").
void queue_preset_keys(int32_t a, int32_t b, int32_t c);

// The next raw key value: a preset key, a key of the playing macro, or a
// keyboard byte (stored into the macro being recorded).  Ends playback when
// the macro and its repeats are used up.
int32_t read_raw_key();
// Translates raw value k into a plain or command character (as a signed
// value), reading further raw values for ESC and extended keys; sets the
// input mode to command for every command character.
int32_t translate_key(int32_t k);
// A character that a UTF-8 terminal sent as UTF-8, whole: 2 to 4 bytes.
struct typed_character {
    char bytes[4];
    int length;
};
// What read_key_or_character gives for such a character; no key is 256.
constexpr int key_utf8_character = 256;
// The next key as Read_Char reads it, except that in a UTF-8 terminal a
// character sent as UTF-8 (raw keys that make one valid character, from a
// macro as from the keyboard) comes whole: its bytes go into *c, the input
// mode stays as it is, and the result is key_utf8_character.  A byte above
// 127 that starts no valid character is a key of its own, as before.
int read_key_or_character(typed_character* c);
// The next key, 0..255.  The input mode is command unless the key is a
// printable character, TAB or ENTER.  A character from a UTF-8 terminal is
// typed as the code page 437 byte whose glyph it is; one that the code
// page does not have rings the bell, says so, and the next key is read.
int Read_Char();
constexpr char no_code_page_character_message[] = "No code page 437 character for that key";
// Read_Char for a reader that takes text: a UTF-8 character read in a text
// entry mode comes whole (key_utf8_character, its bytes in *c); one read in
// command mode (after a count prefix) is its code page 437 byte, as
// Read_Char gives it.
int read_typed_key(typed_character* c);
// Reads keys until ENTER, ringing the bell for every other one.
void wait_for_enter();
// Reads the keyboard bytes already waiting, holding them for later reads,
// until the stop key (which is taken) or none is left.  True when the user
// pressed the stop key; never waits.
bool keyboard_stop_requested();
// The same for a lone ESC (one with no byte waiting behind it): what stops a
// long read.
bool keyboard_escape_requested();
// Rings the bell (silent on this display).
void ring_bell();

// Where a paste goes: the receiver set around the key read that can take
// one (the main loop's gives it to the text, a line input's to its line);
// a read without one (a menu, a panel, a question) drops it, so that no
// byte of a paste ever runs a command.  The read goes on to the next key.
// The receiver gets the data it was set with (the line input's state, the
// selection), so that nothing else needs to remember who reads now.
using paste_receiver = void (*)(const std::string& text, void* data);
struct paste_target {
    paste_receiver receive = nullptr;
    void* data = nullptr;
};
extern paste_target current_paste_target;
// Sets the receiver for one scope and puts the previous one back.
struct paste_receiver_scope {
    paste_target saved;
    explicit paste_receiver_scope(paste_receiver receiver, void* data = nullptr)
        : saved(current_paste_target) {
        current_paste_target = {receiver, data};
    }
    ~paste_receiver_scope() { current_paste_target = saved; }
    paste_receiver_scope(const paste_receiver_scope&) = delete;
    paste_receiver_scope& operator=(const paste_receiver_scope&) = delete;
};

// Gives each character of a paste's first line to type, as typed keys in
// the text entry mode: what a one-line field takes of a paste.  The
// printable ASCII characters (32 to 126) go as keys, a valid UTF-8
// character of several bytes as a typed_character, every other byte not at
// all.
void paste_first_line(const std::string& pasted,
                      void (*type)(int key, const typed_character* c, void* data), void* data);

// What the keyboard reports up, set by the composition root: a message, the
// end of a macro's playback (its state already cleared; stopped by the user
// or by lack of memory), and the moment before it waits for the user.
struct input_report_hooks {
    void (*message)(const char* text) = nullptr;
    void (*playback_ended)(bool stopped) = nullptr;
    void (*before_wait)() = nullptr;
};
extern input_report_hooks input_reports;

void keyboard_init_globals();
