// Reading the command line: names, "name -l N", "-h"/"--help" and "-b".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

command_line parse(std::vector<std::string> words) {
    words.insert(words.begin(), "trel");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return command_line_parse(static_cast<int>(words.size()), argv.data());
}

TEST(command_line_test, options_and_start_line) {
    const struct {
        std::vector<std::string> words;
        int argument_count;
        int32_t start_line;
        bool help, browse;
    } cases[] = {
        {{}, 1, 1, false, false},
        {{"a"}, 2, 1, false, false},
        {{"a", "b", "c"}, 4, 1, false, false},
        {{"a", "-l", "40"}, 2, 40, false, false},
        {{"a", "-l", "0"}, 2, 1, false, false},
        {{"a", "-l", "-7"}, 2, 1, false, false},
        {{"a", "-l", "x"}, 2, 1, false, false},
        {{"a", "-l", ""}, 2, 1, false, false},
        {{"a", "-l", "12x"}, 2, 12, false, false},
        {{"a", "-l", "99999999999999"}, 2, INT32_MAX, false, false},
        // "-l" anywhere else is left to the file opening, which stops there.
        {{"a", "b", "-l", "5"}, 5, 1, false, false},
        {{"a", "-l"}, 3, 1, false, false},
        {{"-h", "a", "b"}, 1, 1, true, false},
        {{"--help"}, 1, 1, true, false},
        {{"-b", "a"}, 1, 1, false, true},
        // Only the first argument is looked at for an option.
        {{"a", "-h"}, 3, 1, false, false},
        {{"a", "-b"}, 3, 1, false, false},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        SCOPED_TRACE(shown);
        command_line got = parse(c.words);
        EXPECT_EQ(got.argument_count, c.argument_count);
        EXPECT_EQ(got.start_line, c.start_line);
        EXPECT_EQ(got.show_help, c.help);
        EXPECT_EQ(got.browse, c.browse);
    }
}

}  // namespace
