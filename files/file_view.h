// Which view a file gets.  In a terminal that is not UTF-8 every file has
// the code page 437 view.  In a UTF-8 terminal a new file gets the UTF-8
// view, and so does a file read whose bytes the view scan takes for UTF-8
// (text/utf8_scan.h: no more invalid bytes than valid sequences above
// ASCII); any other keeps the code page 437 view.  The command line's
// --utf8 or --cp437 gives the files it names that view instead, in any
// terminal.
#pragma once
#include "text/lines.h"
#include "text/utf8_scan.h"

// The view the command line asks for.
enum class view_choice { by_content, cp437, utf8 };
// While the command line's files are opened: the view they are given.
extern view_choice forced_view;
// Files opened from now on take the view of their bytes.
void file_view_init_globals();

// switch_current_view, which the options menu's view switch runs, is in
// screen/view.h.

// The view of a file whose bytes were tallied so.
text_view view_for_bytes(const utf8_tally& tally);
// The view of a new, empty file.
text_view view_for_new_file();
