// Characters, clusters, columns and the view scan of the UTF-8 view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.h"
#include "text/utf8_layout.h"
#include "text/utf8_scan.h"

namespace {

int32_t size_of(const std::string& s) { return static_cast<int32_t>(s.size()); }

// A sequence that does not decode uses up its first byte only, with that byte as code point and
// length 1, so decoding resumes at the very next byte. Of the valid ones, E6 97 A5 gives 6, 17 and
// 25 in hex from its three bytes, which join to 65E5.
TEST(utf8, characters_valid_and_invalid) {
    struct {
        std::string bytes;
        int32_t code_point, length;
        bool valid;
    } cases[] = {
        {"a", 'a', 1, true},
        {"\xC3\xA9", 0xE9, 2, true},
        {"\xE6\x97\xA5", 0x65E5, 3, true},
        {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
        {"\xC0\x80", 0xC0, 1, false},          // overlong NUL
        {"\xC1\xBF", 0xC1, 1, false},          // overlong
        {"\xE0\x80\xAF", 0xE0, 1, false},      // overlong slash
        {"\xF0\x8F\xBF\xBF", 0xF0, 1, false},  // overlong
        {"\xED\xA0\x80", 0xED, 1, false},      // surrogate
        {"\xF4\x90\x80\x80", 0xF4, 1, false},  // above U+10FFFF
        {"\xF5\x80\x80\x80", 0xF5, 1, false},  // no lead
        {"\x80", 0x80, 1, false},              // a lone continuation byte
        {"\xE6\x97", 0xE6, 1, false},          // cut off by the end of the range
        {"\xE6\x97x", 0xE6, 1, false},         // cut off by ASCII
        {"\xFF", 0xFF, 1, false},
    };
    for (const auto& c : cases) {
        utf8_char got = utf8_char_at(c.bytes.data(), size_of(c.bytes), 0);
        EXPECT_EQ(got.code_point, c.code_point) << c.bytes;
        EXPECT_EQ(got.length, c.length) << c.bytes;
        EXPECT_EQ(got.valid, c.valid) << c.bytes;
    }
}

// Widths of single characters, before any clustering: controls and invalid bytes still take one
// cell, so they stay visible, and a combining mark is 0. A mark with no base to join gets a cell
// only from utf8_cluster_width.
TEST(utf8, widths_of_characters) {
    struct {
        std::string bytes;
        int width;
    } cases[] = {
        {"a", 1},
        {"\x01", 1},
        {"\x7F", 1},
        {"\xC2\x85", 1},  // C1 control
        {"\xFF", 1},
        {"\xC3\xA9", 1},
        {"\xCC\x81", 0},      // combining acute
        {"\xE2\x80\x8B", 0},  // zero-width space
        {"\xE6\x97\xA5", 2},
        {"\xEF\xBC\x81", 2},  // full-width !
        {"\xF0\x9F\x98\x80", 2},
        {"\xE2\x94\x80", 1},  // box drawing, ambiguous
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8_char_width(utf8_char_at(c.bytes.data(), size_of(c.bytes), 0)), c.width)
            << c.bytes;
}

// Neighbours in the same Latin-1 range differ: ª, µ and ½ belong to words while «, ¿, × and ÷
// separate them, so a plain range check would not do. Invalid bytes count as word characters.
TEST(utf8, word_characters) {
    struct {
        std::string bytes;
        bool word;
    } cases[] = {
        {"\xC3\xA9", true},      {"\xC3\x9F", true},         {"\xCE\xB1", true},       // é ß α
        {"\xE6\x97\xA5", true},  {"\xF0\x9F\x98\x80", true},                           // 日 emoji
        {"\xC2\xAA", true},      {"\xC2\xB5", true},         {"\xC2\xBD", true},       // ª µ ½
        {"\xFF", true},                                                                // invalid
        {"\xC2\xA0", false},     {"\xC2\xAB", false},        {"\xC2\xBF", false},      // nbsp « ¿
        {"\xC3\x97", false},     {"\xC3\xB7", false},                                  // × ÷
        {"\xE2\x80\x94", false}, {"\xE2\x80\x9C", false},    {"\xE2\x80\xA6", false},  // — “ …
        {"\xE3\x80\x80", false}, {"\xE3\x80\x82", false},    {"\xEF\xBC\x8C", false},  // 　 。 ，
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8_is_word_char(utf8_char_at(c.bytes.data(), size_of(c.bytes), 0)), c.word)
            << c.bytes;
}

// The clusters of a line: the byte offset each starts at and its width.
struct laid_out {
    std::vector<int32_t> starts;
    // Runs parallel to starts: widths[k] is the width of the cluster that begins at starts[k].
    std::vector<int> widths;
};

// Each boundary found is the next cluster's start, and the walk ends when it reaches the length.
// It relies on utf8_next_boundary moving forward at each call; an empty string gives no clusters.
laid_out walk_forward(const std::string& s) {
    laid_out l;
    for (int32_t at = 0; at < size_of(s); at = utf8_next_boundary(s.data(), size_of(s), at)) {
        l.starts.push_back(at);
        l.widths.push_back(utf8_cluster_width(s.data(), size_of(s), at));
    }
    return l;
}

const std::string e_acute = "e\xCC\x81";               // e and a combining acute
const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";  // two wide characters
// Four regional indicators of four bytes each, with nothing between the two flags. They must be
// paired from the start of the run, giving clusters at 0 and 8 and none at 4 or 12.
const std::string flags = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";

TEST(utf8_layout, clusters_of_lines) {
    struct {
        const char* what;
        // Some lines are joined from two literals because a hex escape swallows the hex digits
        // that follow it: an a or b typed right after \x81 would become part of the escape.
        std::string line;
        std::vector<int32_t> starts;
        std::vector<int> widths;
    } cases[] = {
        {"ASCII", "ab c", {0, 1, 2, 3}, {1, 1, 1, 1}},
        {"a mark joins its base", e_acute + "x", {0, 3}, {1, 1}},
        {"two marks", "a\xCC\x81\xCC\xA7" + std::string("b"), {0, 5}, {1, 1}},
        {"wide", nihon + "a", {0, 3, 6}, {2, 2, 1}},
        {"emoji with a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", {0, 8}, {2, 1}},
        {"flags pair up", flags, {0, 8}, {2, 2}},
        {"emoji presentation selector",
         "\xE2\x9D\xA4\xEF\xB8\x8F" + std::string("x"),
         {0, 6},
         {2, 1}},
        {"a mark alone takes a cell", "\xCC\x81" + std::string("a"), {0, 2}, {1, 1}},
        {"an invalid byte stands alone, its mark too", "a\xFF\xCC\x81", {0, 1, 2}, {1, 1, 1}},
        {"a mark does not join a control", "\x01\xCC\x81", {0, 1}, {1, 1}},
        {"CR LF are two", "a\r\nb", {0, 1, 2, 3}, {1, 1, 1, 1}},
        {"a cut character is bytes", "\xE6\x97" + std::string("a"), {0, 1, 2}, {1, 1, 1}},
        {"a long ASCII run before a mark",
         "abcdefghij" + e_acute,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const char* t = c.line.data();
        int32_t n = size_of(c.line);
        laid_out l = walk_forward(c.line);
        EXPECT_EQ(l.starts, c.starts) << c.what;
        EXPECT_EQ(l.widths, c.widths) << c.what;
        // Backwards the same boundaries; every byte inside maps to its start.
        std::vector<int32_t> back;
        // Walk from the end to 0. Each result is both the next position to search from and a start
        // put in front of the others, so the list comes out ascending and can be compared
        // directly.
        for (int32_t at = n; at > 0;)
            back.insert(back.begin(), at = utf8_previous_boundary(t, n, at));
        EXPECT_EQ(back, c.starts) << c.what;
        for (size_t k = 0; k < c.starts.size(); ++k) {
            // The last cluster has no successor, so it ends at the line's length.
            int32_t end = k + 1 < c.starts.size() ? c.starts[k + 1] : n;
            EXPECT_EQ(utf8_cluster_end(t, n, c.starts[k]), end) << c.what;
            // Offsets inside a cluster count as well: in the flags line, bytes 8 to 15 must all
            // lead back to 8.
            for (int32_t at = c.starts[k]; at < end; ++at)
                EXPECT_EQ(utf8_cluster_start(t, n, at), c.starts[k]) << c.what << " at " << at;
        }
    }
}

TEST(utf8_layout, columns_and_offsets) {
    // a, 日 (columns 1-2), e with its mark (3), 本 (4-5), an invalid byte (6), b (7).
    const std::string line = "a\xE6\x97\xA5" + e_acute + "\xE6\x9C\xAC\xFF" + "b";
    const char* t = line.data();
    int32_t n = size_of(line);
    struct {
        // Each pair must convert both ways. Byte 12 is the line's end at column 8, and 15 lies
        // three blanks beyond it, at 8 + 3 = 11.
        int32_t offset, column;
    } starts[] = {{0, 0}, {1, 1}, {4, 3}, {7, 4}, {10, 6}, {11, 7}, {12, 8}, {15, 11}};
    for (const auto& c : starts) {
        EXPECT_EQ(utf8_column_of(t, n, c.offset), c.column) << c.offset;
        EXPECT_EQ(utf8_offset_of_column(t, n, c.column), c.offset) << c.column;
    }
    // A column in the middle of a wide character goes back to the character's first byte, so a
    // position never falls between its halves.
    EXPECT_EQ(utf8_offset_of_column(t, n, 2), 1);  // the right half of 日
    EXPECT_EQ(utf8_offset_of_column(t, n, 5), 7);  // the right half of 本
    EXPECT_EQ(utf8_column_of(t, n, 2), 1);         // inside 日
    EXPECT_EQ(utf8_column_of(t, n, 6), 3);         // the mark belongs to e
    // The widths add up as 1 + 2 + 1 + 2 + 1 + 1 = 8.
    EXPECT_EQ(utf8_range_width(t, n, 0, n), 8);
    // Bytes 1 to 6 are 日 with two cells and the marked e with one.
    EXPECT_EQ(utf8_range_width(t, n, 1, 7), 3);
    EXPECT_EQ(utf8_range_width(t, n, 0, n + 4), 12);  // blanks past the end
    // Columns left of the line are clamped to its start.
    EXPECT_EQ(utf8_offset_of_column(t, n, -3), 0);
}

// With one byte per cell, offsets and columns are equal, also at the end (100) and in the blanks
// past it (104).
TEST(utf8_layout, ascii_columns_are_offsets) {
    const std::string line(100, 'x');
    for (int32_t at : {0, 7, 8, 63, 99, 100, 104}) {
        EXPECT_EQ(utf8_column_of(line.data(), 100, at), at);
        EXPECT_EQ(utf8_offset_of_column(line.data(), 100, at), at);
    }
    // Past the end the boundaries go on one byte at a time, so a position can move through the
    // blanks there in both directions.
    EXPECT_EQ(utf8_next_boundary(line.data(), 100, 100), 101);
    EXPECT_EQ(utf8_previous_boundary(line.data(), 100, 102), 101);
}

// Feeds the bytes in pieces of the given size, the last one cut to what remains. Pieces of 1 split
// each multi-byte character, so the tally must carry an unfinished one from call to call. A piece
// of 0 would never advance.
utf8_tally tally_of(const std::string& bytes, size_t piece) {
    utf8_tally t{};
    for (size_t at = 0; at < bytes.size(); at += piece)
        utf8_tally_feed(&t, bytes.data() + at, std::min(piece, bytes.size() - at));
    // Only now is it known that no more bytes follow: a text ending in E6 97 has those two counted
    // as invalid here.
    utf8_tally_finish(&t);
    return t;
}

TEST(utf8_scan, tallies_do_not_depend_on_the_pieces) {
    struct {
        const char* what;
        std::string bytes;
        // Sequences are valid characters of more than one byte; ASCII adds to neither count. In
        // the box, C4 BF happens to form one valid character and the eight other high bytes are
        // invalid.
        uint64_t sequences, invalid;
        // Text passes as UTF-8 as long as invalid bytes do not outnumber sequences: 2 against 2
        // passes, 2 against 3 does not, and pure ASCII passes with 0 against 0.
        bool utf8;
    } cases[] = {
        {"empty", "", 0, 0, true},
        {"ASCII", std::string(200, 'a') + "\n", 0, 0, true},
        {"UTF-8 text", std::string(70, 'x') + "caf\xC3\xA9 " + nihon + " \xF0\x9F\x98\x80", 4, 0,
         true},
        {"as many invalid bytes as sequences", "\xC3\xA9\xC3\xA9 \xFF\xFE", 2, 2, true},
        {"one invalid byte more", "\xC3\xA9\xC3\xA9 \xFF\xFE\x80", 2, 3, false},
        {"Latin-1", "caf\xE9 na\xEFve", 0, 2, false},
        {"a code page 437 box", "\xDA\xC4\xC4\xBF\n\xB3  \xB3\n\xC0\xC4\xC4\xD9", 1, 8, false},
        {"overlong forms and surrogates", "\xC0\xAF\xE0\x80\xAF\xED\xA0\x80", 0, 8, false},
        {"a character cut off at the end", "\xC3\xA9\xE6\x97", 1, 2, false},
        {"a lead before ASCII", std::string(40, 'y') + "\xE6" + "abc", 0, 1, false},
    };
    for (const auto& c : cases) {
        // 4096 is longer than each of these texts, so that round feeds the whole text at once.
        for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{4096}}) {
            utf8_tally t = tally_of(c.bytes, piece);
            EXPECT_EQ(t.sequences, c.sequences) << c.what << ", pieces of " << piece;
            EXPECT_EQ(t.invalid_bytes, c.invalid) << c.what << ", pieces of " << piece;
            EXPECT_EQ(utf8_tally_says_utf8(t), c.utf8) << c.what;
        }
    }
}

// The scan takes 64 bytes at a time where it can: long valid text, with
// characters across every window boundary, and one bad byte put in at
// every place, must count as the character by character decoding does.
TEST(utf8_scan, long_text_counts_as_its_characters) {
    // Lengths from one to four bytes are mixed so that characters land at shifting offsets. ED 9F
    // BF and F4 8F BF BF are the last characters before the surrogates and at the top of the
    // range, next to bytes that are invalid.
    const std::string pieces[] = {"a",
                                  "\xC3\xA9",
                                  "\xE6\x97\xA5",
                                  "\xF0\x9F\x98\x80",
                                  "\xE0\xA4\x95",
                                  "\xED\x9F\xBF",
                                  "\xF4\x8F\xBF\xBF",
                                  "  "};
    std::string text;
    // A fixed seed gives the same text on each run, so a failure can be repeated. The choice uses
    // the upper bits because the low bits of such a generator repeat after a few steps.
    uint32_t seed = 7;
    while (text.size() < 700) {
        seed = seed * 1103515245u + 12345u;
        text += pieces[(seed >> 16) % 8];
    }
    // The reference count, taken one character at a time. An invalid byte has length 1, so each is
    // counted by itself, and ASCII adds nothing.
    auto decoded = [](const std::string& s) {
        utf8_tally t{};
        for (int32_t at = 0; at < size_of(s);) {
            utf8_char c = utf8_char_at(s.data(), size_of(s), at);
            t.sequences += c.valid && c.length > 1;
            t.invalid_bytes += !c.valid;
            at += c.length;
        }
        return t;
    };
    for (const char* bad : {"\x80", "\xC0", "\xE0\x80", "\xED\xA0", "\xF4\x90", "\xFF"}) {
        // From 1 on, the bad bytes go in at offset at - 1, so offsets 0 to 199 are covered, which
        // spans three whole windows of 64.
        for (size_t at = 0; at <= 200; ++at) {
            std::string s = text;
            if (at > 0) s.insert(at - 1, bad);  // at 0: the text as it is
            // The expected counts are decoded anew for each text, because an insertion can also
            // tear a character apart and leave its own bytes invalid.
            utf8_tally want = decoded(s), got = tally_of(s, 4096);
            // Stops at the first mismatch; with 6 times 201 texts, carrying on could flood the
            // output.
            ASSERT_EQ(got.sequences, want.sequences) << "bad bytes at " << at;
            ASSERT_EQ(got.invalid_bytes, want.invalid_bytes) << "bad bytes at " << at;
        }
    }
}

}  // namespace
