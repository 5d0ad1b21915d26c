// Leaving the program.
#pragma once

// Discards every open file without writing, releases the memory reserve,
// clears the lower screen rows, gives the screen back and ends the process
// with the status.
[[noreturn]] void quit_program(int status);
