// The composition root: the program put together, and every global of every
// subsystem given its initial value.
#pragma once

// The window table and the terminal layer reset, then the screen opened on
// the platform's display (term_init); returns what term_init found.
int open_screen();
// Gives every global its initial value, installs every hook and follower,
// and reads the options file.
void init_globals();
// The start of the program: the screen opened (a display that cannot hold
// it is refused: the program ends), every global reset, the out-of-memory
// notices, the resize and recovery handlers, the memory reserve, and the
// empty screen with its rule.  fit is what the backend found when it
// started; on_terminal tells that the terminal backend was started for it.
void start_program(int fit, bool on_terminal);
