// The file selector: the file-name prompt with its directory browser, and
// the open-file selector.  Not built yet: both answer as if the user chose
// nothing.
#pragma once

// The file-name prompt: leaves the chosen or typed name in name (at most
// max_length characters with the terminator), or an empty name.
void select_file_name(const char* title, char* name, int max_length, int redraw);
// The open-file selector: the index of the chosen open file (the current
// index when nothing is chosen), or -1 with an empty name when no file is open.
int select_open_file(const char* title, char* name, int redraw);
