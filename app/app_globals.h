// State of the start-up and command loop subsystem.
#pragma once

constexpr int mode_insert = 0, mode_overwrite = 1, mode_command = 2;

extern int input_mode;         // 0 INS, 1 OVR, 2 CMD
extern int text_entry_mode;    // 0 or 1: the mode every command returns to
extern int error_code;         // error text number raised by the current key
extern int starting_up;        // 1 until the first screen is complete
extern int first_key_pending;  // the first key redraws the whole status line

void app_init_globals();
