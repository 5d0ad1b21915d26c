// State of the start-up and command loop subsystem.
#pragma once

#include "screen/status_line.h"

constexpr int mode_insert = 0, mode_overwrite = 1, mode_command = 2;

struct app_state {
    int input_mode = mode_insert;       // 0 INS, 1 OVR, 2 CMD
    int text_entry_mode = mode_insert;  // 0 or 1: the mode every command returns to
    int error_code = error_none;        // error text number raised by the current key
    int starting_up = 0;                // 1 until the first screen is complete
    int first_key_pending = 0;          // the first key redraws the whole status line
};
extern app_state app;

void app_init_globals();
