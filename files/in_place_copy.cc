// The in-place copy of a saved text over a target with several links.  The
// target is not truncated first: its old bytes are written over and cut to
// the new size at the end, so it is never shorter than the text copied.
#include "files/in_place_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include "files/file_io.h"
#include "text/memory.h"

namespace {

constexpr size_t copy_block = 256 * 1024;

// Copies every byte of in to out from the start; false on any failure.
// *copied counts the bytes that reached out.
bool copy_bytes_of(int in, int out, off_t* copied) {
    char* block = static_cast<char*>(alloc_or_quit(copy_block));
    bool ok = true;
    for (;;) {
        ssize_t got = file_read_some(in, block, copy_block);
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (!file_write_all(out, block, static_cast<size_t>(got), copied)) {
            ok = false;
            break;
        }
    }
    memory_free(block);
    return ok;
}

}  // namespace

in_place_result copy_in_place(const char* from, const char* to) {
    int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return target_left_as_was;
    int out = ::open(to, O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return target_left_as_was;
    }
    off_t copied = 0;
    bool ok = copy_bytes_of(in, out, &copied);
    ::close(in);
    if (ok && ::ftruncate(out, copied) != 0) ok = false;
    if (ok && file_io.fsync(out) != 0) ok = false;
    if (file_io.close(out) != 0) ok = false;
    if (ok) return copied_in_place;
    return copied > 0 ? target_left_partial : target_left_as_was;
}
