// Macro records and the playback state shared with the keyboard layer.
#pragma once
#include <cstdint>

#include "text/list.h"

constexpr int macro_key_slots = 512;

struct macro_record : list_node {
    char version[4];  // stamped when written to a file
    uint32_t magic1;  // 0x55AA in a file
    uint32_t magic2;  // 0xAA55 in a file
    int32_t key_count;
    char name[20];                  // zero-terminated, zero-filled
    int32_t keys[macro_key_slots];  // raw key values
};

// 0 keyboard, 1 recording, 2 playing.
constexpr int read_keyboard = 0, read_recording = 1, read_playing = 2;
extern int read_state;
extern macro_record* current_macro;
extern int32_t play_index;
extern int32_t macro_repeats_left;
extern macro_record* last_macro;
extern list_header macro_list;

void macros_init_globals();
