// Measuring a text and the modified test: figures by format, the overhead
// estimate, edits typed back, lines swapped, and the count over open files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/open_files.h"
#include "screen/screen_fixture.h"
#include "text/file_list.h"
#include "text_file_fixture.h"

namespace {

// The checksum as defined: the little-endian 32-bit words of the text,
// then each byte after the last whole word, sign extended; all wrapping.
uint32_t plain_checksum(const char* text, int32_t length) {
    // Unsigned, so that the sum wraps by definition where a signed one would overflow.
    uint32_t sum = 0;
    int32_t i = 0;
    // The fourth byte is widened before its shift: left as an int, a byte of 0x80 or more moved up
    // by 24 would run into the sign bit.
    for (; i + 4 <= length; i += 4)
        sum += static_cast<uint8_t>(text[i]) | static_cast<uint8_t>(text[i + 1]) << 8 |
               static_cast<uint8_t>(text[i + 2]) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(text[i + 3])) << 24;
    // None to three bytes are left here. The cast to signed char fixes the sign whatever plain
    // char is: 0xFF adds 0xFFFFFFFF, which takes one off the sum.
    for (; i < length; ++i)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    return sum;
}

TEST(line_checksum, matches_the_plain_sum_for_every_length_and_alignment) {
    std::vector<char> bytes(200);
    uint32_t seed = 99;
    for (char& b : bytes) {
        // The fixed seed makes a failure repeatable; the top byte is taken because the low bits of
        // such a generator repeat after few steps.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 24);  // high bytes included
    }
    for (int offset = 0; offset < 4; ++offset)
        for (int32_t length = 0; length <= 100; ++length)
            ASSERT_EQ(static_cast<uint32_t>(line_checksum(bytes.data() + offset, length)),
                      plain_checksum(bytes.data() + offset, length))
                << "offset " << offset << " length " << length;
}

TEST(measure_text, counts_line_ends_by_format_and_overhead) {
    owned_lines l({"abcde", "", "xy"});
    text_state state{};
    state.lines = l.header;
    int32_t characters, line_count, checksum;
    state.format = 'u';
    measure_text(&state, 0, &characters, &line_count, &checksum);
    EXPECT_EQ(characters, 7 + 3);
    EXPECT_EQ(line_count, 3);
    // "abcd" is the word 0x64636261 and "e" adds 0x65; the empty line adds nothing. Line ends
    // count as characters but stay out of the checksum.
    EXPECT_EQ(static_cast<uint32_t>(checksum), 0x646362C6u + line_checksum("xy", 2));
    state.format = 'd';
    measure_text(&state, 0, &characters, &line_count, &checksum);
    EXPECT_EQ(characters, 7 + 6);
    measure_text(&state, 1, &characters, &line_count, &checksum);
    EXPECT_EQ(characters, 7 + 6 + 3 * line_record_overhead);
}

// The current file read from disk, as opening a file leaves it.
struct modified_test : screen_test {
    fs::path file;
    void SetUp() override {
        screen_test::SetUp();
        file = fs::temp_directory_path() / ("trel_modified_" + std::to_string(getpid()));
        // The stream is a temporary, so the file is flushed and closed before it is read below.
        std::ofstream(file, std::ios::binary) << "one\ntwo\nthree\n";
        text_state& t = current_text_state;
        // The figures read here are the baseline that current_file_modified compares with. A
        // failed read ends SetUp, and the test body is then not run.
        ASSERT_EQ(read_text_file(file.c_str(), &t.lines, &t.character_count, &t.line_count,
                                 &t.checksum, &t.format, reading_tabs()),
                  0);
        current_line = t.lines.first;
    }
    void TearDown() override {
        fs::remove(file);
        screen_test::TearDown();
    }
    void type_into_current(const std::string& text) {
        line_load();
        std::memcpy(line_buffer.text, text.data(), text.size());
        line_buffer.length = static_cast<int32_t>(text.size());
    }
};

TEST_F(modified_test, edit_and_typing_it_back) {
    EXPECT_EQ(current_file_modified(), 0);
    // As long as "one", so the character count stays the same and only the checksum can tell the
    // edit.
    type_into_current("onf");
    EXPECT_EQ(current_file_modified(), 1) << "the uncommitted buffer counts";
    type_into_current("one");
    EXPECT_EQ(current_file_modified(), 0);
}

// The checksum adds up line by line, so the order of lines leaves no trace in it: two, three, one
// measures the same as one, two, three.
TEST_F(modified_test, swapped_lines_are_not_a_change) {
    line_list& lines = current_text_state.lines;
    int status;
    line_record* first = list_unlink(&lines, lines.first, &status);
    list_append(&lines, first);
    EXPECT_EQ(current_file_modified(), 0);
}

TEST_F(modified_test, format_change_or_write_moves_the_baseline) {
    // The 11 characters of text count as 14 with one-byte line ends and as 17 in format 'd'.
    current_text_state.format = 'd';
    EXPECT_EQ(current_file_modified(), 1);
    text_state& t = current_text_state;
    ASSERT_EQ(write_text_file(file.c_str(), nullptr, t.format, t.lines.first, nullptr,
                              &t.character_count, &t.line_count, &t.checksum, writing_tabs()),
              0);
    EXPECT_EQ(current_file_modified(), 0);
    type_into_current("changed");
    EXPECT_EQ(current_file_modified(), 1);
}

TEST_F(modified_test, count_over_open_files) {
    // Two open files: the current one (index 0) and a second record.
    static file_record records[2];
    records[0] = file_record{};
    records[1] = file_record{};
    list_append(&file_list, &records[0]);
    list_append(&file_list, &records[1]);
    open_file_count = 2;
    current_file_index = 0;
    current_file_record = &records[0];
    owned_lines other({"other"});
    records[1].text.lines = other.header;
    records[1].text.format = 'u';
    records[1].text.character_count = 6;
    records[1].text.line_count = 1;
    records[1].text.checksum = line_checksum("other", 5);

    int32_t count = -1;
    // The result only tells whether a file is modified, 0 or 1; the number comes back through the
    // pointer.
    EXPECT_EQ(count_modified_files(&count), 0);
    EXPECT_EQ(count, 0);
    type_into_current("edited");
    // A baseline one off from its lines has the same effect as an edit in the second file.
    records[1].text.checksum += 1;
    EXPECT_EQ(count_modified_files(&count), 1);
    EXPECT_EQ(count, 2);
    // Counting has stored the current file's working state in its record.
    EXPECT_EQ(records[0].text.lines.first, current_text_state.lines.first);

    // Takes the lines of "other" out of the record before the file list is reset.
    records[1].text.lines = {};
    file_list_init_globals();
}

}  // namespace
