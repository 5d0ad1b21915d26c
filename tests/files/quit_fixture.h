// Shared pieces of the quit and recovery tests: going on with a run that
// ran out of keys, the message area, and directories that cannot be written
// or are full.  Tests run as root in CI, where permission bits do not stop a
// write: there a small tmpfs is mounted read-only or filled up (skipped when
// mounting is not allowed); as another user the permission bits are used.
#pragma once
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/headless.h"
#include "screen/status_line.h"
#include "support/harness.h"
#include "support/key_script.h"
#include "support/screen_text.h"
#include "text/lines.h"

namespace quit_fixture {

namespace fs = std::filesystem;

struct outcome {
    bool exited = false;
    int status = -1;
};

// Feeds more keys to the program a harness run left waiting for a key of
// the main loop (not inside a command: its frame is gone).
inline outcome resume(const std::string& script) {
    headless_queue_keys(key_script(script));
    outcome o;
    try {
        main_loop();
    } catch (const headless_exit& e) {
        o.exited = true;
        o.status = e.status;
    } catch (const headless_keys_exhausted&) {}
    return o;
}

// The message area of row 0 as the grid shows it now, trailing blanks cut.
inline std::string message_area() {
    std::string s = screen_text(status_line.message_column, 0, message_width);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The current line as the editor holds it (the line buffer first).
inline std::string current_line_text() {
    if (line_buffer.length > 0) return std::string(line_buffer.text, line_buffer.length);
    return std::string(current_line->text, static_cast<size_t>(current_line->length));
}

// Every name in a directory, sorted.
inline std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A directory under the harness's working directory that is made
// unwritable or full after its files are in place; undone on destruction.
// Declare it after the harness, so that it goes first.
class fault_directory {
  public:
    explicit fault_directory(const trel_harness& h, const std::string& name)
        : path_(h.work_dir() + "/" + name) {
        fs::create_directories(path_);
    }
    ~fault_directory() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (locked_) ::chmod(path_.c_str(), 0755);
    }
    fault_directory(const fault_directory&) = delete;
    fault_directory& operator=(const fault_directory&) = delete;

    const std::string& path() const { return path_; }
    // Before the files are written: a fresh tmpfs of the size, when root.
    // False when it cannot be mounted (the caller skips).
    bool mount_tmpfs(const char* size) {
        std::string options = std::string("size=") + size + ",mode=0755";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        mounted_ = true;
        options_ = options;
        return true;
    }
    // After the files are written: nothing can be created in the directory
    // any more.  False when that cannot be arranged.
    bool make_unwritable() {
        if (mounted_) {
            return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                           options_.c_str()) == 0;
        }
        if (::geteuid() == 0) return false;
        locked_ = ::chmod(path_.c_str(), 0555) == 0;
        return locked_;
    }
    // After the files are written: the tmpfs filled to the last byte.
    bool fill() {
        if (!mounted_) return false;
        std::string filler = path_ + "/filler";
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        if (f == nullptr) return false;
        std::vector<char> block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
        std::fclose(f);
        for (;;) {  // the last partial page
            f = std::fopen(filler.c_str(), "ab");
            if (f == nullptr) break;
            bool grew = std::fputc('f', f) != EOF && std::fflush(f) == 0;
            std::fclose(f);
            if (!grew) break;
        }
        return true;
    }

  private:
    std::string path_;
    std::string options_;
    bool mounted_ = false;
    bool locked_ = false;
};

// Makes dir unwritable with its files in place: on a read-only tmpfs when
// root, by its permission bits otherwise.  False when neither can be done.
inline bool prepare_unwritable(fault_directory& dir, const trel_harness& h,
                               const std::vector<std::pair<std::string, std::string>>& files) {
    bool root = ::geteuid() == 0;
    if (root && !dir.mount_tmpfs("1m")) return false;
    for (const auto& [name, text] : files) h.write_file(name, text);
    return dir.make_unwritable();
}

}  // namespace quit_fixture
