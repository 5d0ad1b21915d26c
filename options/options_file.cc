// The options file "trel386.opt" in the HOME directory: reading it over the
// options record at start-up and writing the record back from the menu.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/text_file.h"
#include "options/options.h"
#include "screen/window.h"

namespace {

constexpr int status_ok = 0;
constexpr int status_failed = 3;

// Reads up to n bytes, fewer only at the end of the file; -1 on failure.
ssize_t read_up_to(int fd, void* data, size_t n) {
    char* p = static_cast<char*>(data);
    size_t total = 0;
    while (total < n) {
        ssize_t got = read(fd, p + total, n - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(total);
}

}  // namespace

int options_file_path(char* out, int size) {
    const char* home = std::getenv("HOME");
    if (!home || !*home || size <= 0) return status_failed;
    size_t length = std::strlen(home);
    const char* separator = home[length - 1] == '/' ? "" : "/";
    int n =
        std::snprintf(out, static_cast<size_t>(size), "%s%s%s", home, separator, options_file_name);
    if (n < 0 || n >= size) return status_failed;
    return status_ok;
}

int load_options() {
    char path[PATH_MAX];
    if (options_file_path(path, sizeof path) != status_ok) return status_failed;
    // Not blocking on a FIFO; only a plain file is read.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return status_failed;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return status_failed;
    }
    options_record read_in;
    ssize_t n = read_up_to(fd, &read_in, sizeof read_in);
    close(fd);
    if (n < 0) return status_failed;
    // A short file replaces only the bytes it has.
    std::memcpy(&options, &read_in, static_cast<size_t>(n));
    options_make_usable(&options);
    return status_ok;
}

int save_options() {
    char path[PATH_MAX];
    if (options_file_path(path, sizeof path) != status_ok) return status_failed;
    // A link that leads nowhere is left as it is, not given a target.
    struct stat st;
    if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && stat(path, &st) != 0) return status_failed;
    int status = file_ok;
    write_stream* stream = open_for_write(path, 1, &status);
    if (!stream) return status_failed;
    if (stream_write(stream, &options, sizeof options) != file_ok) {
        abandon_write(stream);
        return status_failed;
    }
    return commit_write(stream, path) == file_ok ? status_ok : status_failed;
}
