// Matching one line: the anchors with their start-column rules, and the
// unanchored search checked against a plain byte-by-byte reference on lines
// of every length around the sixteen-column blocks it tests at a time.
#include "search/match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "screen/options_record.h"

namespace {

// A pattern of n bytes (n >= 1) prepared and matched as Find does it: 1 and
// the column in *position when it occurs at or after *position, else 0.
int match_in_line(const char* pattern, const char* line, int32_t n, int32_t length,
                  int32_t* position) {
    return match_plan_find(match_plan_make(pattern, n), line, length, position) ? 1 : 0;
}

struct anchored_case {
    const char* pattern;
    const char* line;
    int32_t from;
    int found;
    int32_t column;
};

TEST(match_in_line, anchors) {
    options = default_options();
    const anchored_case cases[] = {
        {"^", "abc", 0, 1, 0},       {"^", "", 0, 1, 0},      {"^", "abc", 1, 0, 0},
        {"^ab", "abc", 0, 1, 0},     {"^ab", "xab", 0, 0, 0}, {"^ab", "a", 0, 0, 0},
        {"^ab$", "ab$c", 0, 1, 0},   {"^ab$", "ab", 0, 0, 0}, {"$", "abc", 0, 1, 3},
        {"$", "abc", 3, 1, 3},       {"$", "abc", 4, 0, 0},   {"$", "", 0, 1, 0},
        {"bc$", "abc", 0, 1, 1},     {"bc$", "abc", 1, 1, 1}, {"bc$", "abc", 2, 0, 0},
        {"bc$", "bcx", 0, 0, 0},     {"abc$", "bc", 0, 0, 0}, {"a^b", "xa^b", 0, 1, 1},
        {"abc", "ABC abc", 0, 1, 4}, {"abc", "abc", 1, 0, 0}, {"abc", "ab", 0, 0, 0},
    };
    for (const anchored_case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.line);
        int32_t position = c.from;
        int found = match_in_line(c.pattern, c.line, static_cast<int32_t>(std::strlen(c.pattern)),
                                  static_cast<int32_t>(std::strlen(c.line)), &position);
        EXPECT_EQ(found, c.found);
        if (found) {
            EXPECT_EQ(position, c.column);
        }
    }
}

TEST(match_in_line, anchors_come_from_the_options) {
    options = default_options();
    options.start_of_line_match = '#';
    options.end_of_line_match = '%';
    int32_t position = 0;
    EXPECT_EQ(match_in_line("^a", "x^a", 2, 3, &position), 1);
    EXPECT_EQ(position, 1);
    position = 0;
    EXPECT_EQ(match_in_line("a%", "ba", 2, 2, &position), 1);
    EXPECT_EQ(position, 1);
    options = default_options();
}

// The first column at or after from where the pattern's bytes stand.
int reference(const std::string& pattern, const std::string& line, int32_t from,
              int32_t* position) {
    for (size_t c = static_cast<size_t>(from); c + pattern.size() <= line.size(); ++c)
        if (line.compare(c, pattern.size(), pattern) == 0) {
            *position = static_cast<int32_t>(c);
            return 1;
        }
    return 0;
}

TEST(match_in_line, agrees_with_a_plain_search) {
    options = default_options();
    std::mt19937 random(11);
    const std::string alphabet = "ab";  // two letters: many near misses
    for (int round = 0; round < 20000; ++round) {
        size_t length = random() % 90;
        std::string line;
        for (size_t i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
        std::string pattern;
        for (size_t i = 0, n = 1 + random() % 6; i < n; ++i)
            pattern += alphabet[random() % alphabet.size()];
        if (random() % 4 == 0 && length > pattern.size()) {  // plant it near a block edge
            size_t at = std::min(length - pattern.size(), size_t{12} + random() % 8);
            line.replace(at, pattern.size(), pattern);
        }
        int32_t from = static_cast<int32_t>(random() % (length + 2));
        int32_t want = -1, got = from;
        int expected = reference(pattern, line, from, &want);
        // An exact copy, so that a read past the line's end is caught.
        std::vector<char> exact(line.begin(), line.end());
        int found =
            match_in_line(pattern.data(), exact.data(), static_cast<int32_t>(pattern.size()),
                          static_cast<int32_t>(line.size()), &got);
        ASSERT_EQ(found, expected) << pattern << " in " << line << " from " << from;
        if (found) {
            ASSERT_EQ(got, want) << pattern << " in " << line << " from " << from;
        }
    }
}

}  // namespace
