// Shared pieces of the storage tests: a scratch directory, reading a file
// into plain strings, and line lists built from strings.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "storage/file_io.h"
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "text/line_pool.h"
#include "text/lines.h"

namespace fs = std::filesystem;

// What read_text_file gave.
struct read_result {
    int status = -1;
    std::vector<std::string> lines;
    int32_t characters = -1, line_count = -1, checksum = -1;
    char format = '?';
};

inline std::vector<std::string> list_strings(const line_list* list) {
    std::vector<std::string> out;
    for (const line_record* r = list->count > 0 ? list->first : nullptr; r; r = next_line(r)) {
        out.emplace_back(r->text, static_cast<size_t>(r->length));
    }
    return out;
}

// The tab rules of a read that keeps TABs and of a write that keeps blanks,
// at stops of 4.
constexpr tab_reading tabs_kept_on_read{false, 4};
constexpr tab_writing blanks_kept_on_write{false, 4};

inline read_result read_file(const std::string& path, tab_reading tabs) {
    read_result out;
    line_list list{};
    out.status = read_text_file(path.c_str(), &list, &out.characters, &out.line_count,
                                &out.checksum, &out.format, tabs);
    out.lines = list_strings(&list);
    line_list_free(&list);
    return out;
}

// A line list holding the strings, freed with the object.
struct owned_lines {
    line_list header{};
    explicit owned_lines(const std::vector<std::string>& lines) {
        for (const std::string& text : lines) {
            line_record* r = line_record_of(text.data(), static_cast<int32_t>(text.size()));
            list_append(&header, r);
        }
    }
    ~owned_lines() { line_list_free(&header); }
    owned_lines(const owned_lines&) = delete;
    owned_lines& operator=(const owned_lines&) = delete;
    line_record* first() const { return header.first; }
    line_record* at(int i) const {
        line_record* n = header.first;
        while (i-- > 0) n = next_line(n);
        return n;
    }
};

// A fresh directory per test, removed afterwards; the file-system calls the
// system's own.
struct storage_test : ::testing::Test {
    fs::path dir;
    std::string state;  // XDG_STATE_HOME: the recovery folder's parent

    void SetUp() override {
        text_file_init_globals();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("trel_files_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A save in place notes its safety copy in the recovery folder: the
        // test's own, beside its directory.
        state = dir.string() + "-state";
        fs::remove_all(state);
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        recovery_folder_start();
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        text_file_init_globals();
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
        fs::remove_all(state, ignored);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string contents(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every name in the directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};
