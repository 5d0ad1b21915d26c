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

#include "options/options.h"
#include "screen/window.h"

namespace {

constexpr int status_ok = 0;
constexpr int status_failed = 3;

// Writes all n bytes; false on any failure.
bool write_all(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t written = write(fd, p, n);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        p += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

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

// The permission bits a newly created file gets.
mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The file that saving must replace: the path itself, or, for a symbolic
// link, the file it leads to (so the link stays a link).  False when the
// link leads nowhere.
bool resolve_target(const char* path, char* target, size_t size) {
    struct stat st;
    if (lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) {
        if (std::strlen(path) >= size) return false;
        std::strcpy(target, path);
        return true;
    }
    char resolved[PATH_MAX];
    if (!realpath(path, resolved) || std::strlen(resolved) >= size) return false;
    std::strcpy(target, resolved);
    return true;
}

// The directory part of a path, for syncing the rename.
void sync_directory_of(const char* path) {
    char dir[PATH_MAX];
    std::snprintf(dir, sizeof dir, "%s", path);
    char* slash = std::strrchr(dir, '/');
    if (!slash) return;
    if (slash == dir) slash[1] = '\0';
    else *slash = '\0';
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

int options_file_path(char* out, int size) {
    const char* home = std::getenv("HOME");
    if (!home || !*home || size <= 0) return status_failed;
    size_t length = std::strlen(home);
    const char* separator = home[length - 1] == '/' ? "" : "/";
    int n = std::snprintf(out, static_cast<size_t>(size), "%s%s%s", home, separator,
                          options_file_name);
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
    char target[PATH_MAX];
    char temp[PATH_MAX + 8];
    if (options_file_path(path, sizeof path) != status_ok) return status_failed;
    if (!resolve_target(path, target, sizeof target)) return status_failed;
    if (std::snprintf(temp, sizeof temp, "%s.XXXXXX", target) >= static_cast<int>(sizeof temp))
        return status_failed;
    int fd = mkostemp(temp, O_CLOEXEC);
    if (fd < 0) return status_failed;

    struct stat old;
    mode_t mode = stat(target, &old) == 0 ? (old.st_mode & 07777) : new_file_mode();
    bool ok = write_all(fd, &options, sizeof options);
    ok = ok && fchmod(fd, mode) == 0;
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(temp, target) == 0;
    if (!ok) {
        unlink(temp);
        return status_failed;
    }
    sync_directory_of(target);
    return status_ok;
}
