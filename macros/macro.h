// Macros: the macro records and the macro list, the playback state shared
// with the keyboard layer (app/keyboard.cc records and plays the keys), the
// macro menu ('m'), Execute ('x') and the macro file of 2092 bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "input/command_args.h"
#include "text/list.h"

constexpr int macro_key_slots = 512;
constexpr int macro_recorded_keys = macro_key_slots - 1;  // the recorder stores at most 511
constexpr int macro_name_size = 20;                       // with the terminator
constexpr int macro_name_limit = 18;                      // prompt limit: 17 characters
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
struct macro_state {
    int read_state = read_keyboard;
    // Recording: the record in the macro list.  Playing: playing_macro, a
    // copy, so that nothing done to the list while it plays can free what is
    // read.
    macro_record* current_macro = nullptr;
    int32_t play_index = 0;
    int32_t macro_repeats_left = 0;
    macro_record* last_macro = nullptr;  // in the macro list, or null
    list_header macro_list = {};
    macro_record playing_macro = {};
    // The key count of the macro being recorded when the command now running
    // began (its first key not yet read); cutting back to it drops that
    // command's keys.
    int32_t macro_command_mark = 0;
    // Set when the user asked a replacing execution to stop: playback ends at
    // the next key.
    bool macro_stop_pending = false;
};
extern macro_state macro_globals;

// The byte the user presses to stop a playing macro (Ctrl-C), noticed
// between passes.
constexpr int macro_stop_key = 3;

// Messages.
constexpr char macro_name_prompt[] = "Macro name: ";
constexpr char macro_menu_prompt[] = "Create  Stop  Delete  Write  Read  eXecute  List : ";
constexpr char no_such_macro[] = "No such macro       ";
constexpr char cannot_nest_macros[] = "Cannot nest macros";
constexpr char not_a_macro_file[] = "Not a Trel macro file";
constexpr char macro_stopped[] = "Macro stopped";

// Macro menu ('m'); its Execute ends a repetition of the menu.
repetition macro_menu(const command_args& a);
// Execute ('x'): commits the line buffer, runs macro_execute and brings the
// status line up to date.
repetition execute_macro_command(const command_args& a);
// Asks for a name (Again takes the last macro) and plays that macro
// a.count times as one undo step; refused while recording.  The count is
// the macro's passes, so the command runs once.
repetition macro_execute(const command_args& a);

// Asks "Macro name: " on row 0 into name (macro_name_size bytes, at most 17
// characters); returns its length.
int macro_ask_name(char* name);
// The first macro of the list named name, or null.
macro_record* macro_find(const char* name);
// A new zeroed record appended to the macro list.
macro_record* macro_append_new();
// A new record holding from's fields, appended to the macro list.
macro_record* macro_append_copy(const macro_record* from);
// Unlinks m from the macro list and frees it; macro_globals.last_macro forgets it.
void macro_remove(macro_record* m);
// List: the panel " - Available Macros".
void macro_list_panel();
// Starts playing m (copied to macro_globals.playing_macro) for passes passes, opening its
// undo group at the cursor; a macro already playing is replaced and its
// group goes on.
void macro_start_playback(macro_record* m, int32_t passes);

// Notes the start of a command for the recorder (from the main loop).
void macro_note_command_start();
// Drops the keys recorded since the current command began.
void macro_drop_command_keys();

// The macro file.
constexpr size_t macro_file_size = 2092;
constexpr int macro_file_ok = 0, macro_file_cannot_open = 3, macro_file_declined = 7,
              macro_file_invalid = 9;
// The file's bytes for m, stamped with the version characters and both magic
// numbers, the links as zero.
void macro_file_encode(const macro_record* m, unsigned char out[macro_file_size]);
// Fills m (links cleared, slots past the key count zero) from the first
// 2092 of n bytes.  Returns macro_file_ok, or macro_file_invalid for fewer
// bytes, a wrong magic number, a key count outside 0..512 or a name with no
// zero byte (m is then all zero).
int macro_file_decode(const unsigned char* bytes, size_t n, macro_record* m);
// Stamps m's version characters and magic numbers and writes it to name
// through the safe write (force 0 asks before replacing an existing file).
// Returns 0, 3 (cannot be written) or 7 (declined).
int macro_file_write(macro_record* m, const char* name, int force);
// Reads name into m: 0, 3 (cannot be read) or 9 (not a macro file).
int macro_file_read(const char* name, macro_record* m);

// Frees every macro and resets the playback state.
void macros_init_globals();
