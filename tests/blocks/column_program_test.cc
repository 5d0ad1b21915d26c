// The column command in the running program: Read and SaveAs through the
// file-name prompt, counts, Again after the area's file was switched away
// or closed, and the column buffer on the status panel.
#include <gtest/gtest.h>

#include <string>

#include "blocks/column_block.h"
#include "files/quit_fixture.h"
#include "support/harness.h"

namespace {

using quit_fixture::message_area;

struct file_case {
    const char* name;
    std::string keys;
    const char* written;  // cols.txt afterwards, or null for none
    const char* message;
};

// The area starts at column 1 of "abcdef" (the cursor is moved there first).
TEST(column_files, save_as_writes_a_linux_text_file) {
    const file_case cases[] = {
        {"an area", "<F3><down><down><right><right><right>scols.txt<ret>", "bcd\nBCD\ny\n",
         "cols.txt has been written"},
        {"chosen at once with an empty buffer: the character in column 0", "<F3>scols.txt<ret>",
         "a\n", "cols.txt has been written"},
        {"a one-cell area with a buffer: the buffer",
         "<F3><down><right><right>c<up><F3>scols.txt<ret>", "bc\nBC\n",
         "cols.txt has been written"},
        {"no name", "<F3>s<esc>q", nullptr, "No File Selected to Write"},
        {"a count asks once", "<esc>3<F3>scols.txt<ret>Z", "a\n", nullptr},
    };
    for (const file_case& c : cases) {
        SCOPED_TRACE(c.name);
        trel_harness h;
        h.write_file("a.txt", "abcdef\r\nABCDEF\r\nxy\r\n");
        h.run({"a.txt"}, "<right>" + c.keys);
        if (c.written != nullptr)
            EXPECT_EQ(h.read_file("cols.txt"), c.written);
        else
            EXPECT_FALSE(h.file_exists("cols.txt"));
        if (c.message != nullptr) {
            EXPECT_EQ(message_area(), c.message);
        }
    }
    // The count ran SaveAs once: the Z after the name was typed.
    trel_harness h;
    h.write_file("a.txt", "abcdef\n");
    h.run({"a.txt"}, "<esc>3<F3>scols.txt<ret>Z");
    EXPECT_EQ(h.row_text(2), "Zabcdef");
}

// Saving an area goes through a list of its own: the buffer stays.
TEST(column_files, save_as_of_an_area_keeps_the_column_buffer) {
    trel_harness h;
    h.write_file("a.txt", "abcdef\nABCDEF\n");
    h.run({"a.txt"}, "<F3><right><right>c<F3><down><right>scols.txt<ret>");
    EXPECT_EQ(h.read_file("cols.txt"), "a\nA\n");
    ASSERT_EQ(column_buffer.lines.count, 1);
    EXPECT_EQ(column_buffer.lines.first->length, 2);
}

TEST(column_files, save_as_asks_before_replacing_a_file) {
    for (const char* answer : {"n", "y"}) {
        SCOPED_TRACE(answer);
        trel_harness h;
        h.write_file("a.txt", "abcdef\n");
        h.write_file("cols.txt", "old\n");
        h.run({"a.txt"}, std::string("<F3>scols.txt<ret>") + answer);
        bool replaced = answer[0] == 'y';
        EXPECT_EQ(h.read_file("cols.txt"), replaced ? "a\n" : "old\n");
        EXPECT_EQ(message_area(),
                  replaced ? "cols.txt has been written" : "cols.txt failed to write");
    }
}

TEST(column_files, read_pastes_the_file_and_undo_takes_it_back) {
    trel_harness h;
    h.write_file("a.txt", "abcdef\nABCDEF\nxy\n");
    h.write_file("cols.txt", "12\r\n\r\n345\r\n");
    h.run({"a.txt"}, "<right><right><F3>rcols.txt<ret>");
    EXPECT_EQ(h.row_text(2), "ab12cdef");
    EXPECT_EQ(h.row_text(3), "ABCDEF");
    EXPECT_EQ(h.row_text(4), "xy345");
    EXPECT_EQ(message_area(), "3 columns x 3 lines pasted");
    EXPECT_EQ(column_buffer.lines.count, 3);

    h.run({"a.txt"}, "<right><right><F3>rcols.txt<ret><esc>u<F11>");
    EXPECT_EQ(h.read_file("a.txt"), "abcdef\nABCDEF\nxy\n");
}

TEST(column_files, read_failures) {
    const struct {
        const char* name;
        std::string keys;
        const char* message;
        int32_t buffer_lines;  // the buffer held one line before
    } cases[] = {
        {"a missing file empties the buffer", "<F3>rmissing.txt<ret>",
         "Could not open requested file", 0},
        {"not a text file", "<F3>rbinary.txt<ret>", "Could not open requested file", 0},
        {"no name", "<F3>r<esc>q", "No File Selected to Read", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trel_harness h;
        h.write_file("a.txt", "abcdef\n");
        h.write_file("binary.txt", std::string("ab\0cd\n", 6));
        h.run({"a.txt"}, "<F3><right><right>c" + c.keys);
        EXPECT_EQ(message_area(), c.message);
        EXPECT_EQ(h.row_text(2), "abcdef");
        EXPECT_EQ(column_buffer.lines.count, c.buffer_lines);
    }
}

// The area's lines belong to a file that is no longer current, or that was
// closed (and opened again, so that its new records may take the memory of
// the old ones): Again refuses.
TEST(column_again, refuses_the_area_of_another_or_a_closed_file) {
    const struct {
        const char* name;
        std::string keys;
    } ways[] = {
        {"another file is current", "<esc>n<F1>"},
        {"closed and opened again", "<F12>q<F8>fa.txt<ret><F1>"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        trel_harness h;
        h.write_file("a.txt", "abcdef\nABCDEF\n");
        h.write_file("b.txt", "ghijkl\nGHIJKL\n");
        h.run({"a.txt", "b.txt"}, "<F3><down><right><right>c" + way.keys);
        EXPECT_EQ(message_area(), "Must define new block to repeat Copy");
        EXPECT_EQ(h.row_text(2), way.name[0] == 'a' ? "ghijkl" : "abcdef");
    }
    // Back in the file, Again works on it again.
    trel_harness h;
    h.write_file("a.txt", "abcdef\nABCDEF\n");
    h.write_file("b.txt", "ghijkl\n");
    h.run({"a.txt", "b.txt"}, "<F3><down><right><right>k<esc>n<esc>n<F1>");
    EXPECT_EQ(h.row_text(2), "ef");
    EXPECT_EQ(h.row_text(3), "EF");
}

TEST(column_status, the_panel_shows_the_column_buffer) {
    trel_harness h;
    h.write_file("a.txt", "abcdef\nABCDEF\nxy\n");
    h.run({"a.txt"}, "<F3><down><down><right><right><right><right>c<esc>s");
    EXPECT_EQ(h.row_text(9), "Column Buf:      16 Chars, 3 Lines");
}

}  // namespace
