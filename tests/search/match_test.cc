// Matching one line: the anchors with their start-column rules, and the
// unanchored search checked against a plain byte-by-byte reference on lines
// of every length around the sixteen-column blocks it tests at a time.
#include "search/match.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "screen/options_record.h"
#include "support/utf8_texts.h"

namespace {

// A pattern of n bytes (n >= 1) prepared and matched as Find does it: 1 and
// the column in *position when it occurs at or after *position, else 0.
int match_in_line(const char* pattern, const char* line, int32_t n, int32_t length,
                  int32_t* position) {
    // The plan is built anew on every call, so it follows whatever options and settings the test
    // has just set. The caller's *position is both the start column and the result, and has to be
    // set again before another call.
    return match_plan_find(match_plan_make(pattern, n), line, length, position) ? 1 : 0;
}

// One row gives a pattern, a line and a start column; the expected column counts only when found
// is 1.
struct anchored_case {
    const char* pattern;
    const char* line;
    int32_t from;
    int found;
    int32_t column;
};

TEST(match_in_line, anchors) {
    // The options are global and the tests share one process, so each test here sets the defaults
    // itself rather than rely on the one before.
    options = default_options();
    // '^' holds only at column 0, so a start at column 1 finds nothing even for "^" alone. '$'
    // alone matches at the line's length: column 3 of "abc", still found from 3 but not from 4.
    // Away from its end of the pattern an anchor is plain text, as in "a^b", and so is the '$' of
    // "^ab$".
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
        // A copy, since the call overwrites it with the column found.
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
    // With '#' and '%' as anchors, "^a" is two ordinary characters, found at column 1 of "x^a",
    // while "a%" now asks for an "a" at the end of the line.
    options.start_of_line_match = '#';
    options.end_of_line_match = '%';
    int32_t position = 0;
    EXPECT_EQ(match_in_line("^a", "x^a", 2, 3, &position), 1);
    EXPECT_EQ(position, 1);
    // The call before left 1 here, and the second search is meant to start from column 0.
    position = 0;
    EXPECT_EQ(match_in_line("a%", "ba", 2, 2, &position), 1);
    EXPECT_EQ(position, 1);
    // Put back for the tests that run later; the checks above are EXPECTs, so a failing one does
    // not skip this line.
    options = default_options();
}

// count letters drawn at random from alphabet.
std::string drawn(std::mt19937& random, const std::string& alphabet, size_t count) {
    // The alphabet must not be empty, because its size is the divisor of the remainder below.
    std::string text;
    for (size_t i = 0; i < count; ++i) text += alphabet[random() % alphabet.size()];
    return text;
}

// The first column at or after from where the pattern's bytes stand.
int reference(const std::string& pattern, const std::string& line, int32_t from,
              int32_t* position) {
    // Written as a sum because the sizes are unsigned: line.size() - pattern.size() would wrap
    // round to a huge number for a line shorter than the pattern. A start beyond the end skips the
    // loop, and *position is then left as it was.
    for (size_t c = static_cast<size_t>(from); c + pattern.size() <= line.size(); ++c)
        if (line.compare(c, pattern.size(), pattern) == 0) {
            *position = static_cast<int32_t>(c);
            return 1;
        }
    return 0;
}

TEST(match_in_line, agrees_with_a_plain_search) {
    options = default_options();
    // The fixed seed gives the same lines and patterns on every run, so a failing round can be
    // repeated.
    std::mt19937 random(11);
    const std::string alphabet = "ab";  // two letters: many near misses
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 89, so empty lines and lines shorter than the pattern come up too.
        size_t length = random() % 90;
        std::string line = drawn(random, alphabet, length);
        std::string pattern = drawn(random, alphabet, 1 + random() % 6);
        if (random() % 4 == 0 && length > pattern.size()) {  // plant it near a block edge
            // The place is between 12 and 19, so a pattern of 6 put at 12 covers columns 12 to 17
            // and crosses the edge at 16. The minimum keeps it inside a short line: for length 10
            // it goes to column 4 at most. The length check above keeps the subtraction from going
            // below zero.
            size_t at = std::min(length - pattern.size(), size_t{12} + random() % 8);
            line.replace(at, pattern.size(), pattern);
        }
        // From 0 to length + 1, so some searches start at the end of the line or one past it.
        int32_t from = static_cast<int32_t>(random() % (length + 2));
        int32_t want = -1, got = from;
        int expected = reference(pattern, line, from, &want);
        // An exact copy, so that a read past the line's end is caught.
        std::vector<char> exact(line.begin(), line.end());
        // The vector has no terminating zero, and for an empty line its data() may be null, with a
        // length of 0.
        int found =
            match_in_line(pattern.data(), exact.data(), static_cast<int32_t>(pattern.size()),
                          static_cast<int32_t>(line.size()), &got);
        // ASSERT stops at the first disagreement instead of reporting thousands of rounds.
        ASSERT_EQ(found, expected) << pattern << " in " << line << " from " << from;
        if (found) {
            ASSERT_EQ(got, want) << pattern << " in " << line << " from " << from;
        }
    }
}

// ---------------------------------------------------------------- characters and case

namespace utf8_matching {

using namespace utf8_text;

// One search with the settings it runs under. Columns and lengths are in bytes, so the "é" of
// "café" is at column 3 with 2 bytes matched.
struct view_case {
    const char* name;
    std::string pattern, line;
    text_view view;
    bool match_case;
    int32_t column;   // -1: no match
    // Can differ from the pattern's length when case is ignored: the 7 bytes of "straße" match 8,
    // because the capital sharp s takes one byte more.
    int32_t matched;  // bytes matched
};

// The view and Match case as a find sets them; both go back afterwards.
struct matching_in : ::testing::Test {
    void SetUp() override { options_set_defaults(); }
    void TearDown() override {
        options_set_defaults();
        // The view is set back separately from the options; tests outside this fixture do not set
        // it and would otherwise run in the last one used here.
        current_text_state.view = text_view_cp437;
    }
};

TEST_F(matching_in, whole_characters_and_either_case) {
    const std::string capital_sharp_s = "\xE1\xBA\x9E";  // ẞ: 3 bytes beside ß's 2
    // In the UTF-8 view a match must begin and end at whole characters, and a combining mark
    // belongs to the letter before it. So "e" passes over the marked letter in bytes 0 to 2 and is
    // found at byte 4, after the blank. The code page 437 view takes each byte by itself and finds
    // the same "e" at column 0.
    const view_case cases[] = {
        {"an accented letter", e_acute, cafe, text_view_utf8, true, 3, 2},
        {"a continuation byte starts nothing", "\xA9", cafe, text_view_utf8, true, -1, 0},
        {"a letter before its mark is not whole", "e", std::string(e_and_mark) + " e",
         text_view_utf8, true, 4, 1},
        {"a letter with its mark", e_and_mark, std::string("x") + e_and_mark, text_view_utf8, true,
         1, 3},
        {"a mark of the character before", combining_acute, e_and_mark, text_view_utf8, true, -1,
         0},
        {"a wide character", hon, nihongo, text_view_utf8, true, 3, 3},
        {"part of a wide character", "\x97\xA5", nihongo, text_view_utf8, true, -1, 0},
        {"an emoji", grinning, std::string("a") + grinning, text_view_utf8, true, 1, 4},
        {"an invalid byte is a character", invalid, std::string("a") + invalid + "b",
         text_view_utf8, true, 1, 1},
        {"bytes in the code page 437 view", "e", e_and_mark, text_view_cp437, true, 0, 1},
        {"case told apart", e_acute, "CAF\xC3\x89", text_view_utf8, true, -1, 0},
        {"ASCII either case", "abc", "xABC", text_view_utf8, false, 1, 3},
        {"ASCII either case, code page 437", "abc", "xABC", text_view_cp437, false, 1, 3},
        {"an accented capital", e_acute, "CAF\xC3\x89", text_view_utf8, false, 3, 2},
        {"only ASCII folds in code page 437", e_acute, "CAF\xC3\x89", text_view_cp437, false, -1,
         0},
        {"sharp s and its capital",
         "stra\xC3\x9F"
         "e",
         "STRA" + capital_sharp_s + "E", text_view_utf8, false, 0, 8},
        {"final sigma", "\xCF\x82", "\xCE\xA3", text_view_utf8, false, 0, 2},
        {"Cyrillic", "\xD0\xB4", "\xD0\x94\xD0\x9E\xD0\x9C", text_view_utf8, false, 0, 2},
        {"above ASCII meets only above ASCII", "k", "\xE2\x84\xAA", text_view_utf8, false, -1, 0},
        {"dotless i stays apart", "\xC4\xB1", "I", text_view_utf8, false, -1, 0},
        {"no normalising", e_acute, e_and_mark, text_view_utf8, false, -1, 0},
        {"start anchor, folded", std::string("^") + e_acute,
         "\xC3\x89"
         "a",
         text_view_utf8, false, 0, 2},
        {"end anchor, folded", std::string(e_acute) + "$", "a\xC3\x89", text_view_utf8, false, 1,
         2},
        {"end anchor before a mark", "e$", std::string("a") + e_and_mark, text_view_utf8, true, -1,
         0},
        {"end anchor after one", std::string(combining_acute) + "$", std::string("a") + e_and_mark,
         text_view_utf8, true, -1, 0},
    };
    for (const view_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither the plan nor the search takes the view or Match case as an argument, so both
        // globals have to be set before the plan is made.
        current_text_state.view = c.view;
        run_settings.match_case = c.match_case;
        int32_t position = 0, matched = -1;
        match_plan plan = match_plan_make(c.pattern.data(), static_cast<int32_t>(c.pattern.size()));
        bool found = match_plan_find(plan, c.line.data(), static_cast<int32_t>(c.line.size()),
                                     &position, &matched);
        // A miss is turned into -1, the table's mark for no match, whatever the call left in
        // position.
        EXPECT_EQ(found ? position : -1, c.column);
        if (found) {
            EXPECT_EQ(matched, c.matched);
        }
        // The scan over lines finds the same.
        line_list list{};
        list_append(&list, line_record_of(c.line.data(), static_cast<int32_t>(c.line.size())));
        line_record* line = list.first;
        int32_t column = -1;
        // Here 0 means found, the reverse of the bool that match_plan_find returns. The column
        // starts at -1 so that it cannot pass for a result by chance.
        bool scanned = match_plan_scan(plan, &line, 0, 1, &column) == 0;
        EXPECT_EQ(scanned ? column : -1, c.column);
        // The list holds the record made for this case and is freed on every turn; the checks
        // before it are EXPECTs, so a failure still gets here.
        line_list_free(&list);
    }
}

// Match case off agrees with a plain search that lowers ASCII letters, in
// both views, on lines of ASCII, around the blocks tested at a time.
TEST_F(matching_in, either_case_agrees_with_a_plain_search) {
    std::mt19937 random(5);
    const std::string alphabet = "aAbB";
    auto lower = [](std::string s) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    run_settings.match_case = false;
    for (text_view view : {text_view_cp437, text_view_utf8}) {
        // The loop ends in the UTF-8 view, and a failed ASSERT can leave it early; TearDown runs
        // in either case and sets the view back.
        current_text_state.view = view;
        for (int round = 0; round < 5000; ++round) {
            size_t length = random() % 60;
            std::string line = drawn(random, alphabet, length);
            std::string pattern = drawn(random, alphabet, 1 + random() % 5);
            int32_t from = static_cast<int32_t>(random() % (length + 2));
            int32_t want = -1, got = from;
            // Lowering changes no lengths, so a column in the lowered copy is the same column in
            // the line. For example "aB" is expected at column 1 of "bAb".
            int expected = reference(lower(pattern), lower(line), from, &want);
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
}

}  // namespace utf8_matching

}  // namespace
