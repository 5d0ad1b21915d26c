// The text file tests of files/: the storage fixture with the options at
// their defaults, reading by the options' tab rules.
#pragma once
#include <string>

#include "screen/options_record.h"
#include "storage/storage_fixture.h"

inline read_result read_file(const std::string& path) { return read_file(path, reading_tabs()); }

struct text_file_test : storage_test {
    void SetUp() override {
        options_set_defaults();
        storage_test::SetUp();
    }
};
