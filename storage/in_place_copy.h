// Writing a saved text over its file in place, for a file that a rename
// would change (other hard links, an owner or attributes a new file cannot
// take, a folder that takes no new file, a caller holding it open): the
// finished and synced copy of the new text is copied over the file, which
// keeps its inode, its names, owner, mode and attributes.
#pragma once
#include <sys/types.h>

#include <cstddef>

enum in_place_result {
    copied_in_place = 0,      // the target holds the new text, synced
    target_left_as_was = 1,   // the target's text is as it was
    target_left_partial = 2,  // the copy stopped part-way: the copy is the whole text
};

// Copies the bytes of the file from after its first skip bytes over the
// file to (same size afterwards) through the file_io calls, using the n
// bytes at block, then syncs and closes it.  The room for the new text is
// reserved first, so that a full disk fails before a byte is overwritten;
// a failure before the first byte is written puts the old size back.
// from is left in place.
in_place_result copy_in_place(const char* from, off_t skip, const char* to, char* block, size_t n);
