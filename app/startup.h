// Start-up in its fixed order and the main loop.
#pragma once

// Runs the editor on the command line; never returns (the program ends
// through process_exit).  The platform backend must be started first, except
// that trel_main starts the terminal backend when none is.
int trel_main(int argc, char** argv);
