// Reading a small file whole: the options file, a macro file.
#pragma once
#include <sys/types.h>

#include <cstddef>

// Reads up to size bytes of the plain file at path into buffer, without
// blocking on a FIFO or reading anything but a plain file.  The number of
// bytes read, or -1 when it cannot be opened or read.
ssize_t read_plain_file(const char* path, void* buffer, size_t size);
