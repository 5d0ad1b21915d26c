// The in-place copy of a saved text over its target.  The target is not
// truncated first: the room for the new text is reserved, its old bytes
// are written over and it is cut to the new size at the end, so it is
// never shorter than the text copied.
#include "storage/in_place_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/file_io.h"

namespace {

// Copies the bytes of in from where it stands to out from its start;
// false on any failure.  *copied counts the bytes that reached out.
bool copy_bytes_of(int in, int out, char* block, size_t n, off_t* copied) {
    for (;;) {
        ssize_t got = file_read_some(in, block, n);
        if (got < 0) return false;
        if (got == 0) return true;
        if (!file_write_all(out, block, static_cast<size_t>(got), copied)) return false;
    }
}

// Reserves the blocks for size bytes of out (old_size now): without
// changing its size where the file system can, else by growing it.
// *grown tells that the size changed.  False when there is no room.
bool reserve_room(int out, off_t old_size, off_t size, bool* grown) {
    *grown = false;
    if (file_io.fallocate(out, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
    if (size <= old_size) return true;  // the old blocks hold the new text
    *grown = true;
    return ::posix_fallocate(out, old_size, size - old_size) == 0;
}

}  // namespace

in_place_result copy_in_place(const char* from, off_t skip, const char* to, char* block, size_t n) {
    int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return target_left_as_was;
    struct stat copy, target;
    int out = ::open(to, O_WRONLY | O_CLOEXEC);
    if (out < 0 || ::fstat(in, &copy) != 0 || ::fstat(out, &target) != 0 ||
        ::lseek(in, skip, SEEK_SET) != skip) {
        ::close(in);
        if (out >= 0) ::close(out);
        return target_left_as_was;
    }
    off_t size = copy.st_size - skip;
    bool grown = false;
    bool ok = reserve_room(out, target.st_size, size, &grown);
    off_t copied = 0;
    if (ok) ok = copy_bytes_of(in, out, block, n, &copied);
    ::close(in);
    bool cut = false;  // the size changed to the new one
    if (ok) {
        ok = file_io.ftruncate(out, size) == 0;
        cut = ok && size != target.st_size;
    }
    if (ok && file_io.fsync(out) != 0) ok = false;
    bool touched = copied > 0 || cut;
    if (!ok && !touched && grown) (void)!::ftruncate(out, target.st_size);
    if (file_io.close(out) != 0) ok = false;
    if (ok) return copied_in_place;
    return touched ? target_left_partial : target_left_as_was;
}
