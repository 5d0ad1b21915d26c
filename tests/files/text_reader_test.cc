// Reading text files: line ends and the format, Ctrl-Z, zero bytes and
// other bytes that are not text, long lines split into records of at most
// 382 characters, TAB expansion, the figures, and the reader's independence
// of how the bytes are cut into chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_fixture.h"
#include "storage/text_reader.h"
#include "support/screen_text.h"
#include "text/original_bytes.h"
#include "text_file_fixture.h"

namespace {

using lines = std::vector<std::string>;

// Checks the reader by two routes against one table of byte strings: through a real file with
// read_file, and by feeding a text_reader directly. The direct route goes start, feed as often as
// wanted, finish, and the figures and format are there only after finish. The file route takes its
// tab rules from the global options, so a test sets those before it reads; the fixture puts the
// defaults back for each test. Later tests compare the expansion of whole lines with the
// byte-by-byte path, down to the bytes written back.
std::string rep(char c, size_t n) { return std::string(n, c); }

// One input with everything the reader should report for it. A split line appears in expected as
// several records, and the status is 8 when the bytes are not text.
struct read_case {
    const char* name;
    std::string bytes;
    int expand;  // Input xlate
    lines expected;
    int status;
    char format;
    // The length of the records plus a line end for each record, 1 in format 'u' and 2 in 'd'. The
    // end is counted for split pieces too: 383 characters become two records and give 382 + 1 + 1
    // + 1 = 385.
    int32_t characters;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the case's name rather
// than a dump of its bytes.
void PrintTo(const read_case& c, std::ostream* out) { *out << c.name; }

// Ctrl-Z ends the text and is accepted as the last byte; with bytes after it the status is 8, and
// the lines before it are still delivered. A line that is not text is itself kept, but nothing
// after it. Inputs with a zero byte need an explicit length, and one literal is broken after \x1a
// because the following "ef" would otherwise be read as more hex digits of the escape.
const std::vector<read_case> read_cases = {
    {"empty_file", "", 0, {""}, 0, 'u', 1},
    {"ctrl_z_first", "\x1a", 0, {""}, 0, 'u', 1},
    {"ctrl_z_last_ends_text", "ab\n\x1a", 0, {"ab"}, 0, 'u', 3},
    {"no_line_end", "abc", 0, {"abc"}, 0, 'u', 4},
    {"lf_lines", "a\nb\n", 0, {"a", "b"}, 0, 'u', 4},
    {"crlf_lines", "a\r\nb\r\n", 0, {"a", "b"}, 0, 'd', 6},
    {"first_line_end_decides", "a\nb\r\n", 0, {"a", "b"}, 0, 'u', 4},
    {"crlf_first_then_lf", "a\r\nb\n", 0, {"a", "b"}, 0, 'd', 6},
    {"cr_before_crlf_stays", "x\r\r\n", 0, {"x\r"}, 0, 'd', 4},
    {"lone_cr_stays", "x\ry\n", 0, {"x\ry"}, 0, 'u', 4},
    {"two_lone_crs_stay", "a\r\rb\n", 0, {"a\r\rb"}, 0, 'u', 5},
    {"cr_only_line_ends_are_one_line", "a\rb\rc\r", 0, {"a\rb\rc\r"}, 0, 'u', 7},
    {"lone_cr_before_ctrl_z", "ab\r\x1a", 0, {"ab\r"}, 0, 'u', 4},
    {"lone_cr_after_crlf_lines", "a\r\nb\rc\r\n", 0, {"a", "b\rc"}, 0, 'd', 8},
    {"empty_lines", "\n\n", 0, {"", ""}, 0, 'u', 2},
    {"form_feed_is_text", "\x0c\n", 0, {"\x0c"}, 0, 'u', 2},
    {"high_bytes_are_text", "\x80\xe9\xfe\n", 0, {"\x80\xe9\xfe"}, 0, 'u', 4},
    {"line_of_382", rep('a', 382) + "\n", 0, {rep('a', 382)}, 0, 'u', 383},
    {"line_of_382_crlf", rep('a', 382) + "\r\n", 0, {rep('a', 382)}, 0, 'd', 384},
    {"line_of_382_then_lone_cr", rep('a', 382) + "\r\r\n", 0, {rep('a', 382), "\r"}, 0, 'd', 387},
    {"line_of_383", rep('a', 383) + "\n", 0, {rep('a', 382), "a"}, 0, 'u', 385},
    {"line_of_384", rep('a', 384) + "\n", 0, {rep('a', 382), "aa"}, 0, 'u', 386},
    {"line_of_764", rep('a', 764) + "\n", 0, {rep('a', 382), rep('a', 382)}, 0, 'u', 766},
    {"line_of_1000",
     rep('b', 1000),
     0,
     {rep('b', 382), rep('b', 382), rep('b', 236)},
     0,
     'u',
     1003},
    {"tab_kept", "a\tb\n", 0, {"a\tb"}, 0, 'u', 4},
    {"tab_expanded", "a\tb\n", 1, {"a   b"}, 0, 'u', 6},
    {"tab_at_column_5", "abcde\tf\n", 1, {"abcde   f"}, 0, 'u', 10},
    {"del_not_text", "ab\x7f\n", 0, {"ab\x7f"}, 8, 'u', 4},
    {"ff_byte_not_text", "\xff", 0, {"\xff"}, 8, 'u', 2},
    {"zero_byte_not_text", std::string("ab\0cd\n", 6), 0, {std::string("ab\0cd", 5)}, 8, 'u', 6},
    {"bytes_after_ctrl_z", "ab\x1a\n", 0, {"ab"}, 8, 'u', 3},
    {"text_after_ctrl_z",
     "ab\ncd\x1a"
     "ef\n",
     0,
     {"ab", "cd"},
     8,
     'u',
     6},
    {"nothing_after_bad_line", "ok\nbad\x01line\nafter\n", 0, {"ok", "bad\x01line"}, 8, 'u', 12},
};

struct read_cases_test : text_file_test, ::testing::WithParamInterface<read_case> {};

TEST_P(read_cases_test, lines_status_format_and_figures) {
    const read_case& c = GetParam();
    // Must be set before read_file, which asks for the tab rules at the call. The expanding cases
    // expect stops every 4 columns: a TAB at column 1 fills up to 4, and one at column 5 up to 8.
    options.input_xlate = c.expand;
    write("f.txt", c.bytes);
    read_result r = read_file(path("f.txt"));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.lines, c.expected);
    EXPECT_EQ(r.format, c.format);
    EXPECT_EQ(r.characters, c.characters);
    EXPECT_EQ(r.line_count, static_cast<int32_t>(c.expected.size()));
    // The file's checksum is the sum of its records' checksums, line ends left out. The addition
    // is done unsigned because it may wrap, which is undefined for signed integers.
    int32_t sum = 0;
    for (const std::string& l : c.expected)
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) +
                                   static_cast<uint32_t>(line_checksum(l.data(), l.size())));
    EXPECT_EQ(r.checksum, sum);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so the names in the table have to keep to that.
INSTANTIATE_TEST_SUITE_P(text_reader, read_cases_test, ::testing::ValuesIn(read_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// Feeding the bytes one at a time, or cut anywhere, gives what one piece gives.
TEST(text_reader_chunks, any_cut_gives_the_same_records) {
    for (const read_case& c : read_cases) {
        // Both ends are included, so one of the two pieces may be empty. In "a\r\nb\r\n" a cut at
        // 2 parts the first CR from its LF, which the reader must still join into one line end.
        for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            for (int one_by_one = 0; one_by_one < 2; ++one_by_one) {
                line_list list{};
                text_reader r;
                text_reader_start(&r, &list, c.expand, 4);
                if (one_by_one) {
                    for (char b : c.bytes) text_reader_feed(&r, &b, 1);
                } else {
                    text_reader_feed(&r, c.bytes.data(), cut);
                    text_reader_feed(&r, c.bytes.data() + cut, c.bytes.size() - cut);
                }
                int32_t characters, line_count, sum;
                char format;
                int status = text_reader_finish(&r, &characters, &line_count, &sum, &format);
                EXPECT_EQ(status, c.status) << c.name << " cut " << cut;
                EXPECT_EQ(list_strings(&list), c.expected) << c.name << " cut " << cut;
                EXPECT_EQ(format, c.format) << c.name << " cut " << cut;
                EXPECT_EQ(characters, c.characters) << c.name << " cut " << cut;
                line_list_free(&list);
                if (one_by_one) break;
            }
        }
    }
}

struct text_reader_test : text_file_test {};

TEST_F(text_reader_test, checksum_adds_words_then_signed_bytes) {
    // The first four bytes count as a little-endian word, 0x64636261, and the left-over 'e' adds
    // 0x65, giving 0x646362C6. Left-over bytes are signed, so 0xE9 counts as 233 - 256 = -23.
    EXPECT_EQ(static_cast<uint32_t>(line_checksum("abcde", 5)), 0x646362C6u);
    EXPECT_EQ(line_checksum("\xe9", 1), -23);
    EXPECT_EQ(line_checksum("", 0), 0);
}

TEST_F(text_reader_test, missing_file_or_directory_gives_3_and_leaves_list) {
    owned_lines before({"kept"});
    for (const std::string& name : {path("missing.txt"), dir.string()}) {
        // Starting values that no correct result has, so the checks below prove that a failed read
        // sets the figures to 0 and the format to 'u' instead of leaving them alone.
        int32_t characters = 9, line_count = 9, sum = 9;
        char format = 'x';
        EXPECT_EQ(read_text_file(name.c_str(), &before.header, &characters, &line_count, &sum,
                                 &format, reading_tabs()),
                  3)
            << name;
        EXPECT_EQ(list_strings(&before.header), lines{"kept"});
        EXPECT_EQ(characters, 0);
        EXPECT_EQ(line_count, 0);
        EXPECT_EQ(sum, 0);
        EXPECT_EQ(format, 'u');
    }
}

TEST_F(text_reader_test, appends_to_a_list_that_holds_lines) {
    owned_lines block({"old"});
    write("f.txt", "new\n");
    int32_t characters, line_count, sum;
    char format;
    ASSERT_EQ(read_text_file(path("f.txt").c_str(), &block.header, &characters, &line_count, &sum,
                             &format, reading_tabs()),
              0);
    EXPECT_EQ(list_strings(&block.header), (lines{"old", "new"}));
    // The count covers only the lines this read added, not the one already in the list.
    EXPECT_EQ(line_count, 1);
}

TEST_F(text_reader_test, split_lines_are_counted_once_each) {
    write("f.txt", rep('a', 800) + "\nshort\n" + rep('b', 383) + "\n");
    read_result r = read_file(path("f.txt"));
    // 800 characters make records of 382, 382 and 36, "short" makes one, and 383 make 382 and 1:
    // six records from three lines. The split counter counts lines, not extra records, so it is 2,
    // and the next read starts it again from 0.
    EXPECT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(lines_split_on_read, 2);
    write("g.txt", rep('a', 382) + "\n");
    read_file(path("g.txt"));
    EXPECT_EQ(lines_split_on_read, 0);
}

// Expansion stops at column 254 - Tabstop; a continuation record starts at
// column 0 again and no record exceeds 382 characters.
TEST_F(text_reader_test, tab_heavy_line_expands_within_the_limit) {
    options.input_xlate = 1;
    options.tabstop = 8;
    // With Tabstop 8 expansion ends at column 246. The TAB at column 240 still expands, to 248, so
    // 31 TABs become 248 blanks and 134 more are kept to fill the 382 characters. That uses 165
    // TABs; of the other 135, again 31 expand and 104 stay, followed by the x.
    write("f.txt", rep('\t', 300) + "x\n");
    read_result r = read_file(path("f.txt"));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], rep(' ', 248) + rep('\t', 134));
    EXPECT_EQ(r.lines[1], rep(' ', 248) + rep('\t', 104) + "x");
}

TEST_F(text_reader_test, tab_width_one_expands_each_tab_to_one_blank) {
    options.input_xlate = 1;
    options.tabstop = 1;
    write("f.txt", "\t\ta\n");
    EXPECT_EQ(read_file(path("f.txt")).lines, lines{"  a"});
}

// A line of TABs read with room after it is expanded straight into its
// record; fed one byte at a time it goes through the byte rules.  Both give
// the same records: text, annex and the bytes written back.
TEST(text_reader_chunks, tab_lines_read_whole_give_what_the_byte_rules_give) {
    // The widths 253 and 254 put the end of expansion at columns 1 and 0, so the TAB in "a\tb"
    // stays a TAB there.
    const struct {
        int32_t width;
        std::string line;
    } cases[] = {
        {4, "a\tb"},
        {4, "\t"},
        {4, "abc\t"},
        {4, "\t\t\t"},
        {4, "000000001\tabcdefgh\tijklmnop\tqrstuvwx\tyz"},
        {4, rep('x', 249) + "\ty"},  // the last column whose TAB expands
        {4, rep('x', 250) + "\tz"},  // from here TABs stay
        {4, "\t" + rep('x', 378)},   // 382 characters: one record
        {4, "\t" + rep('x', 379)},   // 383: split
        {4, rep('\t', 300) + "x"},
        {4, "a\t\x01b"},  // not text
        {4, "a\tb\r"},    // CR LF
        {4, "a\tb\x1a"},  // Ctrl-Z
        {3, "ab\tc\t\td"},
        {1, "\t\ta"},
        {8, "int\tmain;\t// x\t"},
        {16, "a\tbcdefghijklmnopq\tr"},
        {253, "a\tb"},
        {254, "a\tb"},
    };
    const std::string after = "and some more text\n";  // room for the copies
    for (const auto& c : cases) {
        std::string bytes = c.line + "\n" + after;
        // Index 0 holds the records from the single feed, index 1 those fed byte by byte.
        line_list records[2] = {};
        for (int one_by_one = 0; one_by_one < 2; ++one_by_one) {
            text_reader r;
            text_reader_start(&r, &records[one_by_one], 1, c.width);
            if (one_by_one)
                for (char b : bytes) text_reader_feed(&r, &b, 1);
            else
                text_reader_feed(&r, bytes.data(), bytes.size());
            int32_t characters, line_count, sum;
            char format;
            text_reader_finish(&r, &characters, &line_count, &sum, &format);
        }
        // The equal counts must be asserted first: the loop below tests only the first list for
        // its end and steps through the second alongside it.
        ASSERT_EQ(records[0].count, records[1].count) << c.line;
        line_record* whole = records[0].first;
        line_record* bytewise = records[1].first;
        for (; whole != nullptr; whole = next_line(whole), bytewise = next_line(bytewise)) {
            ASSERT_EQ(std::string(whole->text, whole->length),
                      std::string(bytewise->text, bytewise->length))
                << c.line;
            EXPECT_EQ(whole->flags, bytewise->flags) << c.line;
            EXPECT_EQ(line_has_room_of_its_own(whole), line_has_room_of_its_own(bytewise))
                << c.line;
            int32_t annex = line_annex_bytes(whole);
            ASSERT_EQ(annex, line_annex_bytes(bytewise)) << c.line;
            // The annex lies at the very end of the record's capacity, not right after the text,
            // so it is found by counting back from there. One size serves both records, which is
            // why the sizes are asserted equal first.
            auto annex_of = [annex](const line_record* l) {
                return std::string(l->text + line_capacity(l) - annex, static_cast<size_t>(annex));
            };
            EXPECT_EQ(annex_of(whole), annex_of(bytewise)) << c.line;
            // One checksum will do for both calls, as the two texts have just been found equal.
            auto sum = static_cast<uint32_t>(line_checksum(whole->text, whole->length));
            char out[2][max_line_length + line_bytes_slack];
            int32_t n = line_bytes_on_disk(whole, sum, out[0]);
            ASSERT_EQ(n, line_bytes_on_disk(bytewise, sum, out[1])) << c.line;
            EXPECT_EQ(std::string(out[0], n), std::string(out[1], n)) << c.line;
        }
        line_list_free(&records[0]);
        line_list_free(&records[1]);
    }
}

TEST_F(text_reader_test, chunk_boundaries_inside_crlf_and_long_lines) {
    // Larger than the reader's chunk, with CR LF pairs and long lines
    // falling across its boundaries.
    std::string bytes;
    lines expected;
    // Line lengths run from 0 to 899 and the letter changes from line to line, so boundaries fall
    // at many different places and a piece that is lost or out of order shows up.
    for (int i = 0; bytes.size() < 600 * 1024; ++i) {
        std::string text = rep(static_cast<char>('a' + i % 26), static_cast<size_t>(i % 900));
        bytes += text + "\r\n";
        // The "at == 0" part lets an empty line through once, as it too has a record. A line of
        // 800 is cut at 0, 382 and 764.
        for (size_t at = 0; at < text.size() || at == 0; at += 382) {
            expected.push_back(text.substr(at, 382));
            if (text.empty()) break;
        }
    }
    write("big.txt", bytes);
    read_result r = read_file(path("big.txt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.format, 'd');
    EXPECT_EQ(r.lines, expected);
}

struct reading_progress_test : screen_test {};

TEST_F(reading_progress_test, notice_every_524288_lines) {
    fs::path file = fs::temp_directory_path() / ("trel_progress_" + std::to_string(getpid()));
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before it is read. The process id in its name keeps runs side by side apart.
    std::ofstream(file, std::ios::binary) << std::string(524288 + 3, '\n');
    options_set_defaults();
    read_result r = read_file(file.string());
    fs::remove(file);
    EXPECT_EQ(r.line_count, 524291);
    EXPECT_EQ(screen_text(0, 0, 18), "DOS Trel-386 v3.5g");
    // The three lines after the 524288th bring no further notice, so this one is still on the
    // screen when the read is over.
    EXPECT_EQ(screen_text(10, screen_rows / 2 - 2, 32), "Reading file, now at line 524288");
}

}  // namespace
