// Lines written back as they were read: TABs that reading expanded come
// back as TABs, wherever edits before them moved them, as long as their
// blanks are untouched, and the parts of a long line are one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/original_bytes.h"
#include "text_file_fixture.h"

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

std::string letters(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// The lines are the current text's, so that edits go through the line
// buffer as editing does.
struct verbatim_test : text_file_test {
    line_list& list = current_text_state.lines;
    char format = '?';
    int32_t characters = 0, line_count = 0, checksum = 0;

    void SetUp() override {
        text_file_test::SetUp();
        current_text_state = {};
        line_buffer.length = 0;
    }
    void TearDown() override {
        line_list_free(&list);
        current_text_state = {};
        current_line = nullptr;
        line_buffer.length = 0;
        text_file_init_globals();
        text_file_test::TearDown();
    }
    void read(const std::string& bytes) {
        write("in.txt", bytes);
        line_list_free(&list);
        ASSERT_EQ(read_text_file(path("in.txt").c_str(), &list, &characters, &line_count, &checksum,
                                 &format, reading_tabs()),
                  0);
    }
    // Writes the list (or first through last) and gives what is on disk.
    std::string written(line_record* first = nullptr, line_record* last = nullptr) {
        int32_t c, n, s;
        if (first == nullptr) first = at(0);
        EXPECT_EQ(write_text_file(path("out.txt").c_str(), nullptr, format, first, last, &c, &n, &s,
                                  writing_tabs()),
                  0);
        return contents("out.txt");
    }
    line_record* at(int i) const {
        line_record* n = list.first;
        while (i-- > 0) n = next_line(n);
        return n;
    }
    // Changes line i the way editing does: through the line buffer.
    void edit(int i, const std::string& text) {
        current_line = at(i);
        line_load();
        std::memcpy(line_buffer.text, text.data(), text.size());
        line_buffer.length = static_cast<int32_t>(text.size());
        line_commit();
        current_line = nullptr;
    }
    std::string text_of(int i) const { return std::string(at(i)->text, at(i)->length); }
};

struct file_case {
    const char* name;
    std::string bytes;
    int32_t tabstop;
};

const std::vector<file_case> real_files = {
    {"makefile", "all: trel\n\ntrel: main.o\n\t$(CXX) -o $@ $^\n\nclean:\n\trm -f *.o trel\n", 4},
    {"tab_indented_c",
     "int main(void)\n{\n\tif (x) {\n\t\tputs(\"a\");\n\t}\t/* done */\n\treturn 0;\n}\n", 8},
    {"tab_separated_table", "name\tsize\tkind\nmain.cc\t1234\tsource\nREADME\t88\ttext\n", 4},
    {"tab_inside_quotes", "printf(\"a\tb\\n\");\n\techo \"x\ty\"\n", 4},
    {"tabs_beyond_column_250", std::string(248, 'x') + "\t1\t2\t3\tend\n" + "\t\n", 4},
    {"crlf_with_tabs", "key\tvalue\r\n\tindented\r\nplain\r\n", 4},
    {"tab_width_one", "a\tb\t\tc\n", 1},
    {"blanks_before_a_tab", "  \tx \t y\n", 4},
    {"long_line", "first\n" + letters(1000) + "\nlast\n", 4},
    {"long_line_with_tabs", repeated("ab\tcd\t", 150) + "\n", 4},
    {"long_crlf_lines", letters(764) + "\r\n" + letters(383) + "\r\n", 4},
    {"line_of_exactly_382", letters(382) + "\n" + letters(382) + "x\n", 4},
};

void PrintTo(const file_case& c, std::ostream* out) { *out << c.name; }

class real_files_test : public verbatim_test, public ::testing::WithParamInterface<file_case> {};

TEST_P(real_files_test, unchanged_file_is_written_back_byte_for_byte) {
    const file_case& c = GetParam();
    options.tabstop = c.tabstop;
    for (int xlate : {1, 0}) {
        options.input_xlate = xlate;
        read(c.bytes);
        EXPECT_EQ(written(), c.bytes) << "input xlate " << xlate;
    }
}

TEST_P(real_files_test, an_edit_elsewhere_changes_only_the_edited_line) {
    const file_case& c = GetParam();
    options.tabstop = c.tabstop;
    size_t first_end = c.bytes.find('\n');
    std::string line_end = first_end > 0 && c.bytes[first_end - 1] == '\r' ? "\r\n" : "\n";
    read("edited" + line_end + c.bytes);
    edit(0, "changed");
    EXPECT_EQ(written(), "changed" + line_end + c.bytes);
}

INSTANTIATE_TEST_SUITE_P(verbatim, real_files_test, ::testing::ValuesIn(real_files),
                         [](const auto& test) { return std::string(test.param.name); });

// An edit keeps the spans before and after it (those after move with the
// text), and those it touched are written as blanks.
TEST_F(verbatim_test, an_edit_keeps_the_tabs_around_it) {
    // Line 2 reads as "    ab  end".
    struct edit_case {
        const char* what;
        const char* text;  // line 2 after the edit
        const char* written;
    } cases[] = {
        {"after the spans", "    ab  end!", "\tab\tend!"},
        {"before them", "x    ab  end", "x\tab\tend"},
        {"between them", "    abc  end", "\tabc\tend"},
        {"inside the first", "  x  ab  end", "  x  ab\tend"},
        {"a blank of the second deleted", "    ab end", "\tab end"},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.what);
        read("\tone\n\tab\tend\n\tthree\n");
        edit(1, c.text);
        EXPECT_EQ(written(), std::string("\tone\n") + c.written + "\n\tthree\n");
    }
}

TEST_F(verbatim_test, an_edit_typed_back_keeps_the_tabs_it_did_not_touch) {
    read("\tone\n\ttwo\n");
    edit(0, text_of(0));  // loaded and committed with the same text
    edit(1, text_of(1) + "  ");
    edit(1, text_of(1).substr(0, 7));  // changed after the TAB, then typed back
    EXPECT_EQ(written(), "\tone\n\ttwo\n");
}

TEST_F(verbatim_test, text_changed_in_place_is_written_as_it_stands) {
    read("a\tb\nc\td\ne\tf\na\tbcd\te\n");
    at(0)->text[0] = 'A';
    line_record_changed(at(0));
    // Without the call a changed text is still recognised by its checksum
    // or its length, or by a blank of a TAB that is no longer one (here
    // with the checksum kept: +1 and -1 at the same place of two words).
    at(1)->text[0] = 'C';
    at(2)->length = 2;
    at(3)->text[1] = '!';
    at(3)->text[5] = 'b';
    EXPECT_EQ(written(), "A   b\nC   d\ne \na!  bbd e\n");
}

TEST_F(verbatim_test, copies_carry_the_original_bytes_new_records_do_not) {
    read("\tx\n");
    line_record* copy = line_record_copy(at(0));
    line_record* fresh = line_record_new(at(0)->length);
    fresh->length = at(0)->length;
    std::memcpy(fresh->text, at(0)->text, static_cast<size_t>(at(0)->length));
    list_append(&list, copy);
    list_append(&list, fresh);
    EXPECT_EQ(written(), "\tx\n\tx\n    x\n");
}

TEST_F(verbatim_test, output_xlate_compresses_the_blanks_beside_the_tabs) {
    read("  \tx\n" + letters(300) + "\t\t" + letters(200) + "\n");
    edit(0, "      x   y");
    options.output_xlate = 1;
    // The TAB stays, the blanks typed after it become a TAB where they
    // reach a tab stop; the long line is one line, its TABs (past the
    // expansion limit) as they were.
    EXPECT_EQ(written(), "  \t  x\t  y\n" + letters(300) + "\t\t" + letters(200) + "\n");
}

// The long line "L" of 1000 characters is read as parts of 382, 382 and 236.
struct long_line_test : verbatim_test {
    std::string long_line = letters(1000);
    void SetUp() override {
        verbatim_test::SetUp();
        read("before\n" + long_line + "\nafter\n");
        ASSERT_EQ(list.count, 5);
    }
    std::string split() const {
        return long_line.substr(0, 382) + "\n" + long_line.substr(382, 382) + "\n" +
               long_line.substr(764) + "\n";
    }
    line_record* unlink(int i) {
        int status = list_ok;
        return list_unlink(&list, at(i), &status);
    }
    void insert_after(int i, line_record* r) {
        int status = list_ok;
        line_record* after = i < 0 ? nullptr : at(i);
        list_insert_after(&list, after, r, &status);
    }
};

TEST_F(long_line_test, parts_that_still_follow_each_other_are_one_line) {
    EXPECT_EQ(written(), "before\n" + long_line + "\nafter\n");
    edit(0, "BEFORE");
    EXPECT_EQ(written(), "BEFORE\n" + long_line + "\nafter\n");
}

TEST_F(long_line_test, every_part_but_the_last_continues_into_the_next) {
    EXPECT_EQ(at(1)->flags & line_continuation, line_continues);
    EXPECT_EQ(at(2)->flags & line_continuation, line_continuation);
    EXPECT_EQ(at(3)->flags & line_continuation, line_continued);
    EXPECT_EQ(at(0)->flags & line_continuation, 0);
}

TEST_F(long_line_test, a_changed_part_keeps_the_line_whole) {
    std::string middle = text_of(2);
    middle[0] = '#';
    edit(2, middle);
    std::string expected = long_line;
    expected[382] = '#';
    EXPECT_EQ(written(), "before\n" + expected + "\nafter\n");
}

// A record put between two parts without the rules of text/lines.h goes on
// from nothing: the line ends before it.
TEST_F(long_line_test, a_record_between_parts_that_does_not_continue_them_ends_the_line) {
    line_record* between = line_record_new(3);
    between->length = 3;
    std::memcpy(between->text, "new", 3);
    insert_after(1, between);
    EXPECT_EQ(written(), "before\n" + long_line.substr(0, 382) + "\nnew\n" + long_line.substr(382) +
                             "\nafter\n");
}

// The parts leave and come back through the rules: what is left of the
// line stays one line; a part put in among other lines is a line of its own.
TEST_F(long_line_test, parts_taken_away_leave_the_rest_one_line) {
    line_record* middle = at(2);
    line_run_leaving(&list, middle, middle);
    unlink(2);
    EXPECT_EQ(written(),
              "before\n" + long_line.substr(0, 382) + long_line.substr(764) + "\nafter\n");
    line_record* last_part = at(2);
    line_run_leaving(&list, last_part, last_part);
    unlink(2);
    EXPECT_EQ(written(), "before\n" + long_line.substr(0, 382) + "\nafter\n");
    insert_after(0, last_part);
    line_run_apart(last_part, last_part);
    line_run_entered(&list, last_part, last_part);
    EXPECT_EQ(written(),
              "before\n" + long_line.substr(764) + "\n" + long_line.substr(0, 382) + "\nafter\n");
    line_record_free(middle);
}

TEST_F(long_line_test, moved_or_copied_whole_it_stays_one_line) {
    // Cut and pasted after the last line.
    line_record* parts[3] = {unlink(1), unlink(1), unlink(1)};
    for (line_record* p : parts) list_append(&list, p);
    EXPECT_EQ(written(), "before\nafter\n" + long_line + "\n");
    // Copied twice more after the first line.
    for (int copy = 0; copy < 2; ++copy)
        for (int k = 2; k >= 0; --k) insert_after(0, line_record_copy(parts[k]));
    EXPECT_EQ(written(),
              "before\n" + long_line + "\n" + long_line + "\nafter\n" + long_line + "\n");
}

TEST_F(long_line_test, a_range_that_ends_inside_it_writes_the_parts_it_holds_as_a_line) {
    EXPECT_EQ(written(at(1), at(2)), long_line.substr(0, 764) + "\n");
    EXPECT_EQ(written(at(1), at(3)), long_line + "\n");
}

TEST_F(long_line_test, parts_of_another_long_line_are_not_joined_to_it) {
    read(long_line + "\n" + long_line + "\n");
    ASSERT_EQ(list.count, 6);
    // The second line's first part in place of the first line's.
    line_record* second_first = at(3);
    line_run_leaving(&list, second_first, second_first);
    unlink(3);
    line_run_leaving(&list, at(0), at(0));
    line_record_free(unlink(0));
    insert_after(-1, second_first);
    line_run_apart(second_first, second_first);
    line_run_entered(&list, second_first, second_first);
    EXPECT_EQ(written(), long_line.substr(0, 382) + "\n" + long_line.substr(382) + "\n" +
                             long_line.substr(382) + "\n");
}

}  // namespace
