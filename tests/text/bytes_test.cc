// Byte utilities and the tab utilities.
#include "text/bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/line_pool.h"

namespace {

TEST(bytes, find_fill_copy_compare) {
    const char text[] = "  ab  b";
    // The searches return an index, or -1 when the given length holds no match: the 'b' at index 3
    // is found within 7 bytes but not within 3.
    EXPECT_EQ(find_byte(text, 7, 'b'), 3);
    EXPECT_EQ(find_byte(text, 3, 'b'), -1);
    EXPECT_EQ(find_byte(text, 0, ' '), -1);
    EXPECT_EQ(find_other_byte(text, 7, ' '), 2);
    EXPECT_EQ(find_other_byte(text, 2, ' '), -1);
    char area[8] = "xxxxxxx";
    // Filling three bytes from index 1 must leave index 0 and index 4 alone, so a fill that starts
    // early or runs long shows up.
    fill_bytes(area + 1, 3, '-');
    EXPECT_STREQ(area, "x---xxx");
    copy_bytes(area, "abcdefg", 7);
    EXPECT_STREQ(area, "abcdefg");
    copy_bytes(area + 1, area, 4);  // front to back: a forward overlap repeats
    EXPECT_STREQ(area, "aaaaafg");
    // compare_bytes returns the index of the first difference, or -1 when there is none within the
    // length. "abXd" differs at 2, which a length of 2 does not reach.
    EXPECT_EQ(compare_bytes("abcd", "abcd", 4), -1);
    EXPECT_EQ(compare_bytes("abcd", "abXd", 4), 2);
    EXPECT_EQ(compare_bytes("abcd", "abXd", 2), -1);
    EXPECT_EQ(compare_bytes("\x80", "\x7f", 1), 0);
}

TEST(bytes, sum_words_wraps_and_reads_unaligned) {
    // One byte of offset and three words of four bytes make 13. The offset means the words need
    // not lie on an int32_t boundary, which is why memcpy places them.
    unsigned char area[13] = {};
    int32_t words[3] = {INT32_MAX, 1, -5};
    std::memcpy(area + 1, words, sizeof words);
    // INT32_MAX + 1 wraps to INT32_MIN.
    EXPECT_EQ(sum_words(reinterpret_cast<char*>(area + 1), 2), INT32_MIN);
    // INT32_MIN - 5 wraps round to INT32_MAX - 4.
    EXPECT_EQ(sum_words(reinterpret_cast<char*>(area + 1), 3), INT32_MAX - 4);
    EXPECT_EQ(sum_words(reinterpret_cast<char*>(area + 1), 0), 0);
}

TEST(bytes, whitespace_is_exactly_six_characters) {
    // Running through all 256 values also covers 0 and the high bytes, such as 0xa0, which must
    // not count as blanks.
    for (int c = 0; c < 256; ++c) {
        bool expected = c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        EXPECT_EQ(is_blank_char(static_cast<unsigned char>(c)), expected) << c;
    }
}

TEST(bytes, next_tab_stop_is_strictly_greater) {
    // Each case is a column, a tab width and the expected stop. Column 8 already stands on a stop
    // and still moves on to 16; widths of 1, 0 and -3 all advance by one column.
    const int32_t cases[][3] = {{0, 8, 8}, {7, 8, 8}, {8, 8, 16}, {3, 4, 4},
                                {5, 1, 6}, {5, 0, 6}, {5, -3, 6}};
    for (const auto& c : cases) EXPECT_EQ(next_tab_stop(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

// Expansion happens in place, so the area must be larger than the text, and in must fit in
// capacity because the copy does not test it. The '#' filling makes the check for '\0' meaningful:
// only expand_tabs can have put it there.
std::string expand(const std::string& in, int32_t w, int32_t capacity = 1024) {
    std::string area(static_cast<size_t>(capacity), '#');
    std::memcpy(area.data(), in.data(), in.size());
    int32_t length = expand_tabs(area.data(), static_cast<int32_t>(in.size()), w, capacity);
    EXPECT_EQ(area[static_cast<size_t>(length)], '\0') << in;
    return area.substr(0, static_cast<size_t>(length));
}

std::string compress(const std::string& in, int32_t w) {
    // The spare bytes leave a place for the terminator when nothing gets shorter: "a  b" keeps its
    // 4 characters and the '\0' lands on the first '#'.
    std::string area = in + std::string(4, '#');
    int32_t length = compress_tabs(area.data(), static_cast<int32_t>(in.size()), w);
    EXPECT_EQ(area[static_cast<size_t>(length)], '\0') << in;
    return area.substr(0, static_cast<size_t>(length));
}

TEST(bytes, expand_tabs_cases) {
    struct tab_case {
        const char* in;
        int32_t w;
        std::string out;
    };
    // A TAB fills up to the next stop, so the number of blanks depends on its column: after
    // "abcdefg" it is one blank, from 7 to 8. In "a\t\tb" at width 4 the two TABs go from 1 to 4
    // and from 4 to 8.
    const tab_case cases[] = {
        {"a\tb", 8, "a       b"},   {"\t", 8, "        "}, {"abcdefg\tx", 8, "abcdefg x"},
        {"a\t\tb", 4, "a       b"}, {"ab\tc", 1, "ab c"},  {"ab\tc", 0, "ab c"},
        {"no tabs", 8, "no tabs"},  {"", 8, ""},
    };
    for (const tab_case& c : cases) EXPECT_EQ(expand(c.in, c.w), c.out) << c.in << " w" << c.w;
}

TEST(bytes, expand_tabs_leaves_tabs_at_the_column_limit) {
    // Width 8: columns below 246 are expanded, later TABs stay.
    std::string in = std::string(245, 'x') + "\t\t" + "y";
    std::string out = expand(in, 8);
    EXPECT_EQ(out, std::string(245, 'x') + "   \t" + "y");
}

TEST(bytes, expand_tabs_stops_at_the_capacity_and_keeps_the_text) {
    // Room for 12 characters: the second TAB would need 16.
    EXPECT_EQ(expand("a\tb\tc", 8, 13), "a       b\tc");
    // The capacity includes the terminator. The expanded text has 9 characters, so 10 is just
    // enough, and with 9 the TAB stays as it was.
    EXPECT_EQ(expand("a\tb", 8, 10), "a       b");
    EXPECT_EQ(expand("a\tb", 8, 9), "a\tb");
}

TEST(bytes, compress_tabs_cases) {
    struct tab_case {
        const char* in;
        int32_t w;
        std::string out;
    };
    // Blanks that reach a stop become a TAB, even a single one: in "abc d" at width 4 the blank
    // goes from column 3 to 4. Blanks at the end of the text are dropped, and so is a text made
    // only of whitespace.
    const tab_case cases[] = {
        {"a       b", 8, "a\tb"},
        {"x    ", 8, "x"},
        {"abc d", 4, "abc\td"},
        {"a  b", 8, "a  b"},  // runs short of a tab stop stay blanks
        {"        x", 8, "\tx"},
        {"            x", 4, "\t\t\tx"},
        {"a\t   b", 4, "a\t   b"},  // a TAB moves the column to the stop
        {"a\t    b", 4, "a\t\tb"},
        {"ab  \t c", 4, "ab\t\t c"},
        {" \r\n\t\v\f", 8, ""},
        {"x \x80  y", 4, "x \x80\t y"},  // 0x80 is no blank; the run stops at the stop
        {"", 8, ""},
    };
    for (const tab_case& c : cases) EXPECT_EQ(compress(c.in, c.w), c.out) << c.in << " w" << c.w;
}

TEST(bytes, compress_then_expand_round_trips_blank_text) {
    // The round trip holds because these texts contain no TABs, which expansion would replace, and
    // no trailing blanks, which compress_tabs drops.
    const std::string texts[] = {"int  main()   {", "        return 0;", "a b  c   d    e     f"};
    for (const std::string& t : texts)
        for (int32_t w : {2, 4, 8}) EXPECT_EQ(expand(compress(t, w), w), t) << t << " w" << w;
}

TEST(bytes, count_leading_blanks_of_a_record) {
    struct blank_case {
        const char* text;
        int32_t expected;
    };
    const blank_case cases[] = {{" \t x", 3}, {"x  ", 0},   {"   ", 3},
                                {"", 0},      {"\xa0x", 0}, {"\r\n\v\fy", 4}};
    for (const blank_case& c : cases) {
        int32_t length = static_cast<int32_t>(std::strlen(c.text));
        // The spare room keeps text[length] inside the record even for the empty text. A scan that
        // ignored the length would count the blank put there and return 1 for "" and 4 for three
        // blanks.
        line_record* r = line_record_new(length + 4);
        std::memcpy(r->text, c.text, static_cast<size_t>(length));
        r->text[length] = ' ';  // beyond the length: not part of the line
        r->length = length;
        EXPECT_EQ(count_leading_blanks(r), c.expected) << c.text;
        line_record_free(r);
    }
}

}  // namespace
