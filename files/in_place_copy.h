// Saving a file that has more than one name (hard links): a rename would
// give only the saved name the new text, so the finished temporary file is
// copied over the target in place, keeping its inode and every name of it.
#pragma once

enum in_place_result {
    copied_in_place = 0,      // the target holds the new text, synced
    target_left_as_was = 1,   // nothing was written to the target
    target_left_partial = 2,  // the copy stopped part-way: the temporary file is the whole text
};

// Copies the file from over the file to (same size afterwards) through the
// file_io calls, then syncs and closes it.  from is left in place.
in_place_result copy_in_place(const char* from, const char* to);
