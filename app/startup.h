// Start-up in its fixed order and the main loop.
#pragma once

// Runs the editor on the command line; never returns (the program ends
// through process_exit).  Starts the terminal backend when no backend is
// active; tests start the headless one first.
int trel_main(int argc, char** argv);

// Reads keys and runs them for as long as the program runs: each key goes to
// the dispatcher in command mode, otherwise it is typed into the text.
[[noreturn]] void main_loop();
