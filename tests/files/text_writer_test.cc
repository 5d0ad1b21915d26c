// Writing line records: line ends by format, the figures of the written
// text, shortening of over-long records, blank compression, and the
// overwrite question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/screen_fixture.h"
#include "text_file_fixture.h"

namespace {

using lines = std::vector<std::string>;

// The figures start at -1, a value no successful write gives, so a figure that a test compares
// must have been set by the writer.
struct text_writer_test : text_file_test {
    int32_t characters = -1, line_count = -1, checksum = -1;

    // A nonzero force passes a null callback, and the file is then replaced without a question. A
    // null last means the records from the first to the end of the list are written.
    int write_list(const std::string& name, const owned_lines& l, char format, int force = 1,
                   line_record* last = nullptr) {
        return write_text_file(path(name).c_str(), force ? nullptr : ask_before_replacing, format,
                               l.first(), last, &characters, &line_count, &checksum,
                               writing_tabs());
    }
};

TEST_F(text_writer_test, line_ends_and_figures_follow_the_format) {
    owned_lines l({"abc", "", "de"});
    ASSERT_EQ(write_list("d.txt", l, 'd'), 0);
    EXPECT_EQ(contents("d.txt"), "abc\r\n\r\nde\r\n");
    // Line ends count as characters: 3 + 0 + 2 of text plus three ends of 2 bytes make 11 here,
    // and three ends of 1 byte make 8 for 'u' below.
    EXPECT_EQ(characters, 11);
    EXPECT_EQ(line_count, 3);
    // The checksum is a sum over the lines' text; line ends and the empty line add nothing to it.
    EXPECT_EQ(checksum, line_checksum("abc", 3) + line_checksum("de", 2));
    ASSERT_EQ(write_list("u.txt", l, 'u'), 0);
    EXPECT_EQ(contents("u.txt"), "abc\n\nde\n");
    EXPECT_EQ(characters, 8);
    // The listing is compared whole, so a temporary file left behind by either write would fail
    // here.
    EXPECT_EQ(entries(), (lines{"d.txt", "u.txt"}));
}

TEST_F(text_writer_test, writes_first_through_last) {
    owned_lines l({"one", "two", "three", "four"});
    // Both ends of the range are included: records 1 and 2 are written, 0 and 3 are not.
    ASSERT_EQ(write_text_file(path("part.txt").c_str(), nullptr, 'u', l.at(1), l.at(2), &characters,
                              &line_count, &checksum, writing_tabs()),
              0);
    EXPECT_EQ(contents("part.txt"), "two\nthree\n");
    EXPECT_EQ(line_count, 2);
}

TEST_F(text_writer_test, linux_file_is_written_back_unchanged) {
    write("a.txt", "a\nb\n");
    read_result r = read_file(path("a.txt"));
    ASSERT_EQ(r.format, 'u');
    EXPECT_EQ(r.characters, 4);
    owned_lines l(r.lines);
    ASSERT_EQ(write_list("a.txt", l, r.format), 0);
    EXPECT_EQ(contents("a.txt"), "a\nb\n");
    EXPECT_EQ(characters, r.characters);
    EXPECT_EQ(checksum, r.checksum);
}

TEST_F(text_writer_test, lines_made_anew_are_written_as_records) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += static_cast<char>('a' + i % 26);
    write("long.txt", "dos\r\n" + text + "\r\n");
    read_result r = read_file(path("long.txt"));
    ASSERT_EQ(r.format, 'd');
    // Records built from plain strings do not know that they were parts of one long line, so each
    // of the three (382, 382 and 236 characters) gets its own line end. The file grows from 1007
    // to 1011 bytes.
    owned_lines l(r.lines);
    ASSERT_EQ(write_list("long.txt", l, r.format), 0);
    EXPECT_EQ(contents("long.txt"), "dos\r\n" + text.substr(0, 382) + "\r\n" +
                                        text.substr(382, 382) + "\r\n" + text.substr(764) + "\r\n");
    EXPECT_EQ(characters, r.characters);
}

TEST_F(text_writer_test, record_over_381_is_shortened_to_382_in_memory) {
    // One record is over the limit and one exactly at it: 384 is cut to 382, while 382 stays
    // whole.
    owned_lines l({std::string(384, 'x'), std::string(382, 'y')});
    ASSERT_EQ(write_list("long.txt", l, 'u'), 0);
    EXPECT_EQ(contents("long.txt"), std::string(382, 'x') + "\n" + std::string(382, 'y') + "\n");
    // The cut changes the caller's record too, not just the bytes on disk.
    EXPECT_EQ(l.at(0)->length, 382);
    EXPECT_EQ(characters, 383 * 2);
}

TEST_F(text_writer_test, output_xlate_compresses_what_is_written_only) {
    options.output_xlate = 1;
    options.tabstop = 4;
    owned_lines l({"a    b", "x    ", "        y"});
    ASSERT_EQ(write_list("t.txt", l, 'u'), 0);
    // With stops every 4 columns, the blanks in columns 1 to 3 become one TAB and the one in
    // column 4 stays. Blanks at the end of a line are dropped, and eight leading blanks become two
    // TABs.
    EXPECT_EQ(contents("t.txt"), "a\t b\nx\n\t\ty\n");
    // The figures describe the text in memory, so the file is not modified.
    EXPECT_EQ(characters, 6 + 5 + 9 + 3);
    EXPECT_EQ(l.at(0)->length, 6);
}

TEST_F(text_writer_test, empty_list_writes_an_empty_file) {
    owned_lines l({});
    ASSERT_EQ(write_list("e.txt", l, 'd'), 0);
    EXPECT_EQ(contents("e.txt"), "");
    EXPECT_EQ(line_count, 0);
}

// The overwrite question needs the keyboard and the message line.
struct overwrite_test : screen_test {
    fs::path dir;
    void SetUp() override {
        // The screen comes up before the options and globals are set, and the folder is emptied in
        // case an earlier run with the same process id left files in it.
        screen_test::SetUp();
        options_set_defaults();
        text_file_init_globals();
        dir = fs::temp_directory_path() / ("trel_overwrite_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "old.txt", std::ios::binary) << "old\n";
    }
    void TearDown() override {
        fs::remove_all(dir);
        screen_test::TearDown();
    }
    int write_with_answer(const std::string& keys) {
        // The answer is queued first because the question is asked, and reads its key, inside
        // write_text_file.
        headless_queue_keys(keys);
        owned_lines l({"new"});
        int32_t c = -1, n = -1, s = -1;
        int result = write_text_file((dir / "old.txt").c_str(), ask_before_replacing, 'u',
                                     l.first(), nullptr, &c, &n, &s, writing_tabs());
        // A write that did not happen must leave the caller's figures alone.
        if (result != 0) {
            EXPECT_EQ(c, -1);
        }
        return result;
    }
    std::string old_contents() const {
        std::ifstream in(dir / "old.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    size_t entry_count() const {
        // Every entry counts, whatever its name, so a leftover temporary file shows up as well.
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
};

TEST_F(overwrite_test, any_answer_but_y_keeps_the_file) {
    for (const char* key : {"n", "N", "x", "\r"}) {
        EXPECT_EQ(write_with_answer(key), 3) << key;
        EXPECT_EQ(old_contents(), "old\n");
        EXPECT_EQ(entry_count(), 1u) << "no temporary file is left";
        EXPECT_EQ(headless_keys_left(), 0) << "the question took the answer";
    }
    EXPECT_EQ(screen_text(0, 0, 33), std::string(33, ' ')) << "the answered question is gone";
}

TEST_F(overwrite_test, y_or_Y_replaces_the_file) {
    for (const char* key : {"y", "Y"}) {
        // The pass before replaced the text, so the old one is put back; otherwise "Y" would be
        // tried on a file that already holds "new".
        std::ofstream(dir / "old.txt", std::ios::binary) << "old\n";
        EXPECT_EQ(write_with_answer(key), 0);
        EXPECT_EQ(old_contents(), "new\n");
        EXPECT_EQ(entry_count(), 1u);
    }
}

TEST_F(overwrite_test, new_file_is_written_without_a_question) {
    owned_lines l({"fresh"});
    int32_t c, n, s;
    EXPECT_EQ(write_text_file((dir / "fresh.txt").c_str(), ask_before_replacing, 'u', l.first(),
                              nullptr, &c, &n, &s, writing_tabs()),
              0);
    EXPECT_EQ(headless_keys_left(), 0);
    // The two entries are old.txt from SetUp and fresh.txt.
    EXPECT_EQ(entry_count(), 2u);
}

}  // namespace
