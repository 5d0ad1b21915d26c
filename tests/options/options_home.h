// A temporary HOME directory for the options tests: made fresh for each
// test, with HOME pointing at it; everything is removed and HOME restored
// afterwards.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/options_record.h"
#include "screen/window.h"

class temporary_home {
  public:
    temporary_home() {
        const char* home = std::getenv("HOME");
        had_home_ = home != nullptr;
        if (home) saved_home_ = home;
        std::string pattern =
            std::filesystem::temp_directory_path().string() + "/trel-options-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = name.data();
        setenv("HOME", dir_.c_str(), 1);
        // The options file name is one of the display's global texts.
        win_init();
    }
    ~temporary_home() {
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir_, ignored);
        if (had_home_)
            setenv("HOME", saved_home_.c_str(), 1);
        else
            unsetenv("HOME");
    }
    temporary_home(const temporary_home&) = delete;
    temporary_home& operator=(const temporary_home&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string options_path() const { return path("trel386.opt"); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The file's bytes, "" when missing.
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the directory, sorted, separated by blanks.
    std::string listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    }

  private:
    std::string dir_;
    std::string saved_home_;
    bool had_home_ = false;
};

// The record's 52 bytes.
inline std::string record_bytes(const options_record& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
