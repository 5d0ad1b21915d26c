// The system calls through which the safe write reaches the disk.  They are
// plain function pointers so that tests can make a write, the sync, the
// close, the rename, the reservation of space or the cut to size fail the
// way a full disk or a lost device would.
#pragma once
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

struct file_io_calls {
    ssize_t (*write)(int fd, const void* bytes, size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*fallocate)(int fd, int mode, off_t offset, off_t length) = ::fallocate;
    int (*ftruncate)(int fd, off_t length) = ::ftruncate;
};
extern file_io_calls file_io;

// The calls of the system itself.
extern const file_io_calls system_file_io;

// Reads up to n bytes, again after an interruption: what read(2) gives
// otherwise (0 at the end, -1 on an error).
ssize_t file_read_some(int fd, void* bytes, size_t n);
// Writes all n bytes through file_io.write, again after an interruption;
// false when a write fails.  What reached the file is added to *written
// when it is given.
bool file_write_all(int fd, const char* bytes, size_t n, off_t* written = nullptr);
