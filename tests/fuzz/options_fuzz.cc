// Arbitrary bytes as the options file: loading must not crash, and must
// leave a record whose every value the program can use.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "options/options.h"
#include "screen/window.h"

namespace {

std::string home_folder;  // a fresh HOME, removed when the run ends
std::string options_path;

// Runs as an exit handler, so it takes the error_code form of remove_all, which reports a failure
// without an exception. std::abort runs no exit handlers, so the folder of a run that ends in a
// failed check stays on disk.
void remove_home_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(home_folder, ignored);
}

bool flag_ok(int32_t f) { return f == 0 || f == 1; }

bool record_usable(const options_record& r) {
    return tabstop_usable(r.tabstop) && margins_usable(r.left_margin, r.right_margin) &&
           colours_usable(r.foreground, r.background) &&
           match_character_usable(r.start_of_line_match) &&
           match_character_usable(r.end_of_line_match) && flag_ok(r.input_xlate) &&
           flag_ok(r.output_xlate) && flag_ok(r.auto_indent) && flag_ok(r.text_wrapping) &&
           flag_ok(r.right_justify);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "trel-options-fuzz-XXXXXX");
    // mkdtemp overwrites the six X characters in the buffer it is given, so afterwards pattern
    // holds the real folder name.
    if (error || !mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    home_folder = pattern;
    std::atexit(remove_home_folder);
    setenv("HOME", home_folder.c_str(), 1);
    win_init();  // the options file name
    options_path = home_folder + "/" + options_file_name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int fd = open(options_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    size_t done = 0;
    // write may take fewer bytes than it is offered. An empty input skips the loop and leaves an
    // empty file.
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    close(fd);

    options_set_defaults();
    if (load_options() != 0) std::abort();
    if (!record_usable(options)) std::abort();
    // Bytes that were usable as they stood are kept.
    options_record in_file = default_options();
    // The expected record is the input laid over the defaults: 6 bytes of input replace the first
    // 6 bytes and leave the rest at their defaults, and bytes past the record's size are ignored.
    // The loaded options must then equal what options_make_usable makes of it, byte for byte.
    std::memcpy(&in_file, data, size < sizeof in_file ? size : sizeof in_file);
    options_record repaired = in_file;
    options_make_usable(&repaired);
    if (std::memcmp(&repaired, &options, sizeof options) != 0) std::abort();
    if (record_usable(in_file) && std::memcmp(&in_file, &options, sizeof options) != 0)
        std::abort();
    return 0;
}
