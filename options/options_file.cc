// The options file "trel386.opt" in the HOME directory: reading it over the
// options record at start-up and writing the record back from the menu.
#include <limits.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "options/options.h"
#include "screen/window.h"
#include "storage/plain_file.h"
#include "storage/text_file.h"

namespace {

constexpr int status_ok = 0;
constexpr int status_failed = 3;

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
    options_record read_in;
    ssize_t n = read_plain_file(path, &read_in, sizeof read_in);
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
    write_stream* stream = open_for_write(path, nullptr, &status);
    if (!stream) return status_failed;
    if (stream_write(stream, &options, sizeof options) != file_ok) {
        abandon_write(stream);
        return status_failed;
    }
    return commit_write(stream, path) == file_ok ? status_ok : status_failed;
}
