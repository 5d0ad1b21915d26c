// Noticing that another program changed a file since Trel read or wrote
// it: its device and inode, size and modification time are kept in the
// file record and looked at again before the file is overwritten.
#pragma once
#include <sys/stat.h>

#include "text/file_list.h"

// The identity of the file that the last read_text_file read (known 0 when
// it read none).
extern disk_identity last_read_identity;

disk_identity disk_identity_from(const struct stat& st);
// Fills *out for the file name stands for (links followed); false when it
// cannot be looked at (for instance, it is gone).
bool disk_identity_of(const char* name, disk_identity* out);
// Whether two known identities describe the same file in the same state.
bool disk_identity_same(const disk_identity& a, const disk_identity& b);
