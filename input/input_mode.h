// The input mode: whether a typed character is inserted or overwrites, or
// whether the keys are commands, and the mode every command returns to.
#pragma once

constexpr int mode_insert = 0, mode_overwrite = 1, mode_command = 2;

struct input_mode_state {
    int input_mode = mode_insert;       // 0 INS, 1 OVR, 2 CMD
    int text_entry_mode = mode_insert;  // 0 or 1: the mode every command returns to
};
extern input_mode_state input_modes;

void input_mode_init_globals();
