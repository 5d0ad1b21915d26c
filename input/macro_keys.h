// The macro key source: the macro records, whether keys come from the
// keyboard, are being recorded or are played, and the record being recorded
// or played.  The keyboard (input/keyboard.cc) records and plays the keys;
// the macro list and the commands are macros/'.
#pragma once
#include <cstdint>

#include "text/list.h"

constexpr int macro_key_slots = 512;
constexpr int macro_recorded_keys = macro_key_slots - 1;  // the recorder stores at most 511
constexpr int macro_name_size = 20;                       // with the terminator
constexpr uint32_t macro_magic1 = 0x55AA, macro_magic2 = 0xAA55;

struct macro_record : list_node {
    char version[4];                // stamped when written to a file
    uint32_t magic1;                // macro_magic1 in a file
    uint32_t magic2;                // macro_magic2 in a file
    int32_t key_count;              // 0..macro_key_slots
    char name[macro_name_size];     // zero-terminated, zero-filled
    int32_t keys[macro_key_slots];  // raw key values
};

// 0 keyboard, 1 recording, 2 playing.
constexpr int read_keyboard = 0, read_recording = 1, read_playing = 2;
struct macro_key_state {
    int read_state = read_keyboard;
    // Recording: the record in the macro list.  Playing: playing_macro, a
    // copy, so that nothing done to the list while it plays can free what is
    // read.
    macro_record* current_macro = nullptr;
    int32_t play_index = 0;
    int32_t macro_repeats_left = 0;
    macro_record playing_macro = {};
    // The key count of the macro being recorded when the command now running
    // began (its first key not yet read); cutting back to it drops that
    // command's keys.
    int32_t macro_command_mark = 0;
    // Set when the user asked a replacing execution to stop: playback ends at
    // the next key.
    bool macro_stop_pending = false;
};
extern macro_key_state macro_keys;

// The byte the user presses to stop a playing macro (Ctrl-C), noticed
// between passes.
constexpr int macro_stop_key = 3;
// A recorded macro keeps a paste as its bytes between these two raw
// values, so that playing it pastes the same text.
constexpr int32_t macro_paste_begin = 0x10000, macro_paste_end = 0x10001;

// Stores raw key k into the macro being recorded (nothing otherwise, or
// once the macro holds 511 keys).  Every key a recording keeps goes through
// here.
void macro_record_key(int32_t k);
// Notes the start of a command for the recorder (from the main loop).
void macro_note_command_start();
// Drops the keys recorded since the current command began.
void macro_drop_command_keys();

// Reads keys from the keyboard again: no recording, no playback.
void macro_keys_init_globals();
