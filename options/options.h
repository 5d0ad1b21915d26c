// The options file and the options menu.  The record itself is in
// screen/options_record.h; the menus that change it are declared in
// options/options_menus.h.
#pragma once
#include "screen/options_record.h"

// The options file's path: HOME, a '/' unless HOME ends in one, and the
// options file name.  Returns 0, or 3 when HOME is unset or empty or the
// path does not fit in size bytes.
int options_file_path(char* out, int size);
// Reads up to 52 bytes of the options file over the options record, then
// replaces unusable values by their defaults.  Returns 0, or 3 when HOME is
// unset or the file cannot be opened or read (the record is then unchanged).
int load_options();
// Writes the 52 bytes of the options record to the options file through a
// temporary file that replaces it only once everything is on disk (the
// safe write of storage/text_file.h); a symbolic link is written through, one
// that leads nowhere is refused.  Returns 0, or 3 (the old file stays).
int save_options();

// The command 'o': the options menu.
void options_menu();
