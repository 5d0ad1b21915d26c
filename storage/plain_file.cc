/*
 * Looks at and reads files by name while refusing anything but regular files. Both functions open
 * without blocking and then check the open descriptor, so the answer concerns the file actually
 * opened, whatever the name stands for by then.
 */
#include "storage/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/file_io.h"
#include "storage/text_file.h"

int plain_file_status(const char* path) {
    // stat first: opening a FIFO for reading could wait for a writer.
    struct stat st;
    // A failed stat is not reported here; the open below then decides.
    if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return file_not_regular;
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return file_cannot_open;
    // It may have been replaced since.
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? file_ok : file_not_regular;
}

ssize_t read_plain_file(const char* path, void* buffer, size_t size) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    char* p = static_cast<char*>(buffer);
    size_t total = 0;
    // Stops at a full buffer, so a longer file is silently cut to size bytes.
    while (total < size) {
        ssize_t got = file_read_some(fd, p + total, size - total);
        if (got < 0) {
            close(fd);
            return -1;
        }
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    close(fd);
    return static_cast<ssize_t>(total);
}
