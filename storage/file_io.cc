// The interrupted-call loops around read(2) and the file_io write.
#include "storage/file_io.h"

#include <unistd.h>

#include <cerrno>

ssize_t file_read_some(int fd, void* bytes, size_t n) {
    for (;;) {
        ssize_t got = ::read(fd, bytes, n);
        // May return fewer than n bytes; callers loop until 0.
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool file_write_all(int fd, const char* bytes, size_t n, off_t* written) {
    while (n > 0) {
        ssize_t done = file_io.write(fd, bytes, n);
        if (done < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, since repeating it might never end. *written still
        // holds the bytes that went out before.
        if (done <= 0) return false;
        bytes += done;
        n -= static_cast<size_t>(done);
        if (written != nullptr) *written += done;
    }
    return true;
}
