// Leaving the program.
#pragma once

// Discards every open file without writing, releases the memory reserve,
// clears the lower screen rows, gives the screen back and ends the process
// with the status.
[[noreturn]] void quit_program(int status);

struct line_record;

// Closes the current file: empties the line buffer, frees the file's lines
// from first on and, when first is not null, clears the current text state,
// the view state and the current file name (the cursor row goes to 2); with
// remove_record, unlinks the current file record from the file list and frees
// it.  Always lowers the open file count by one and leaves no current file.
void close_current_file(line_record* first, int remove_record);
