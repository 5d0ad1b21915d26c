// Reading a small file whole: the options file, a macro file; and the look
// at a name that every reader of a file the user names takes first.
#pragma once
#include <sys/types.h>

#include <cstddef>

// Reads up to size bytes of the plain file at path into buffer, without
// blocking on a FIFO or reading anything but a plain file.  The number of
// bytes read, or -1 when it cannot be opened or read.
ssize_t read_plain_file(const char* path, void* buffer, size_t size);

// Whether path names a plain file that opens for reading, found without
// waiting on a FIFO or a device: file_ok, file_not_regular (a FIFO, a
// socket, a device, a directory) or file_cannot_open.
int plain_file_status(const char* path);
