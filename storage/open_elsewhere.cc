// The write-lease test of storage/open_elsewhere.h.
#include "storage/open_elsewhere.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

open_elsewhere_answer file_open_elsewhere(const char* path) {
    // O_NONBLOCK: an open that would wait for someone else's lease fails.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == EWOULDBLOCK ? open_elsewhere : cannot_tell;
    open_elsewhere_answer answer = not_open_elsewhere;
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
        (void)::fcntl(fd, F_SETLEASE, F_UNLCK);
    else
        answer = errno == EAGAIN || errno == EBUSY ? open_elsewhere : cannot_tell;
    ::close(fd);
    return answer;
}
