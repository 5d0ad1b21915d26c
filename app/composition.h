// init_globals: every global of every subsystem to its initial value.
#pragma once

// Gives every global its initial value and reads the options file.
void init_globals();
