// Arbitrary bytes as a file of the recovery folder: reading its header must
// not crash, must put the text after the header inside the file, and a
// header read must read back the same once written again.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "storage/recovery_folder.h"

namespace {

std::string folder;  // removed when the run ends
std::string copy_path;

void remove_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void write_file(const std::string& path, const void* data, size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, p + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    close(fd);
}

bool same(const recovery_header& a, const recovery_header& b) {
    return a.kind == b.kind && a.path == b.path && a.read_size == b.read_size &&
           a.read_modified == b.read_modified && a.read_modified_ns == b.read_modified_ns &&
           a.pid == b.pid && a.boot == b.boot && a.started == b.started && a.written == b.written &&
           a.copy == b.copy;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "trel-recovery-fuzz-XXXXXX");
    if (error || !mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    folder = pattern;
    std::atexit(remove_folder);
    copy_path = folder + "/copy.trel";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    write_file(copy_path, data, size);
    recovery_header h;
    off_t body = -1;
    if (!recovery_header_read(copy_path, &h, &body)) return 0;
    if (body < 0 || static_cast<size_t>(body) > size) std::abort();
    // What is written again reads back the same, unless it grew past what
    // a header may hold (missing fields added to a long one).
    std::string again = recovery_header_text(h);
    if (again.size() > recovery_header_room) return 0;
    write_file(copy_path, again.data(), again.size());
    recovery_header back;
    off_t back_body = -1;
    if (!recovery_header_read(copy_path, &back, &back_body)) std::abort();
    if (back_body != static_cast<off_t>(again.size()) || !same(h, back)) std::abort();
    return 0;
}
