// Saving edited lines through the keyboard: what the user did not touch
// stays as it was on disk.  TABs read as blanks come back as TABs around an
// edit and after its undo, a pasted TAB is a TAB, a long line stays one line
// whatever part of it is edited, a lone CR is a character, and naming an
// unnamed file never overwrites another one without a question.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/open_files.h"
#include "screen/status_line.h"
#include "storage/text_file.h"
#include "support/harness.h"
#include "text/file_list.h"

namespace {

// The lines of a text, each without its LF.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fields of a tab-separated row, as cut -f gives them.
std::vector<std::string> fields_of(const std::string& row) {
    std::vector<std::string> fields(1);
    for (char c : row) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The offsets where two texts of one length differ, as cmp -l lists them.
std::vector<size_t> differing_bytes(const std::string& a, const std::string& b) {
    std::vector<size_t> at;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) at.push_back(i);
    return at;
}

// Letters and blanks, never a blank at a multiple of 382: the parts of a
// long line begin and end inside words.
std::string words_line(size_t n) {
    std::string s;
    for (size_t i = 0; s.size() < n; ++i)
        s += (i % 7 == 6 && s.size() % 382 != 381) ? ' ' : 'a' + i % 26;
    return s;
}

// ---- TABs ------------------------------------------------------------------

TEST(edited_lines, a_makefile_recipe_edited_at_its_end_keeps_its_tab) {
    trel_harness h;
    const std::string makefile = "all:\n\t$(MAKE) -C sub\n";
    h.write_file("Makefile", makefile);
    h.run({"Makefile"}, "<down><end> V=1<F11>");
    EXPECT_EQ(h.read_file("Makefile"), "all:\n\t$(MAKE) -C sub V=1\n");
    // Undone, the line is as it was read.
    h.run({"Makefile"}, "<down><end> V=1<esc>4u<F11>");
    EXPECT_EQ(h.read_file("Makefile"), "all:\n\t$(MAKE) -C sub V=1\n");
    h.write_file("Makefile", makefile);
    h.run({"Makefile"}, "<down><end> V=1<esc>4u<F11>");
    EXPECT_EQ(h.read_file("Makefile"), makefile);
}

TEST(edited_lines, a_corrected_field_leaves_a_row_its_columns) {
    trel_harness h;
    h.write_file("t.tsv", "id\tname\tsize\n1\tapple\t3\n22\tbanana\t5\n");
    // "banana" (from column 4) becomes "cherry", typed over.
    h.run({"t.tsv"}, "<down><down><right><right><right><right><ins>cherry<F11>");
    std::vector<std::string> rows = lines_of(h.read_file("t.tsv"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(fields_of(rows[2]), (std::vector<std::string>{"22", "cherry", "5"}));
    EXPECT_EQ(rows[0], "id\tname\tsize");
    EXPECT_EQ(rows[1], "1\tapple\t3");
}

TEST(edited_lines, an_edit_on_line_58_of_glob_h_keeps_its_tabs) {
    std::ifstream in("/usr/include/glob.h", std::ios::binary);
    if (!in) GTEST_SKIP() << "/usr/include/glob.h is not there";
    std::stringstream content;
    content << in.rdbuf();
    const std::string header = content.str();
    std::vector<std::string> lines = lines_of(header);
    if (lines.size() < 58 || lines[57].find('\t') == std::string::npos)
        GTEST_SKIP() << "line 58 of this glob.h holds no TAB";
    trel_harness h;
    h.write_file("glob.h", header);
    h.run({"glob.h"}, "<F4>L58<ret><end><left><left> <F11>");
    std::vector<std::string> saved = lines_of(h.read_file("glob.h"));
    ASSERT_EQ(saved.size(), lines.size());
    std::string edited = lines[57];
    edited.insert(edited.size() - 2, " ");
    EXPECT_EQ(saved[57], edited);
    saved.erase(saved.begin() + 57);
    lines.erase(lines.begin() + 57);
    EXPECT_EQ(saved, lines) << "every other line as it was";
}

// Each edit goes before, inside or after the TAB of "a\tb" (columns 1 to 3
// with Tabstop 4); undone, the line is written as read.
TEST(edited_lines, edits_around_a_tab_and_their_undo) {
    struct edit_case {
        const char* what;
        const char* keys;
        const char* saved;
    } cases[] = {
        {"typed before it", "x", "xa\tb\n"},
        {"typed inside it", "<right><right>x", "a x  b\n"},
        {"typed after it", "<end>x", "a\tbx\n"},
        {"deleted before it", "<del>", "\tb\n"},
        {"a blank of it deleted", "<right><del>", "a  b\n"},
        {"deleted after it", "<end><bs>", "a\t\n"},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("f.txt", "a\tb\n");
        h.run({"f.txt"}, std::string(c.keys) + "<F11>");
        EXPECT_EQ(h.read_file("f.txt"), c.saved);
        h.write_file("f.txt", "a\tb\n");
        h.run({"f.txt"}, std::string(c.keys) + "<esc>u<F11>");
        EXPECT_EQ(h.read_file("f.txt"), "a\tb\n") << "undone";
    }
}

// The file name as saved after the keys, Trel started on it with options o.
std::string saved_with(const options_record& o, const char* name, const std::string& content,
                       const std::string& keys) {
    trel_harness h;
    h.write_options(o);
    h.write_file(name, content);
    h.run({name}, keys + "<F11>");
    return h.read_file(name);
}

TEST(edited_lines, a_pasted_tab_is_a_tab_on_disk) {
    for (int xlate : {1, 0}) {
        SCOPED_TRACE(xlate ? "Input xlate on" : "Input xlate off");
        options_record o = default_options();
        o.input_xlate = xlate;
        EXPECT_EQ(saved_with(o, "Makefile", "all:\n",
                             "<end><paste><ret>\ttouch x<ret>\t@echo \"a\tb\"</paste>"),
                  "all:\n\ttouch x\n\t@echo \"a\tb\"\n");
    }
}

TEST(edited_lines, output_xlate_compresses_around_the_tabs_kept) {
    for (int xlate : {0, 1}) {
        SCOPED_TRACE(xlate ? "Output xlate on" : "Output xlate off");
        options_record o = default_options();
        o.output_xlate = xlate;
        // Four blanks typed before "key": blanks with Output xlate off, a
        // TAB where they reach a tab stop with it on.
        EXPECT_EQ(saved_with(o, "f.txt", "\tkey\n", "<right><right><right><right>    "),
                  xlate ? "\t\tkey\n" : "\t    key\n");
    }
}

// ---- long lines ------------------------------------------------------------

// A line of 800 characters is read as parts of 382, 382 and 36.
struct long_line : ::testing::Test {
    trel_harness h;
    std::string line = words_line(800);
    std::string file = "{\n" + line + "\n}\n";
    void SetUp() override { h.write_file("data.json", file); }
    std::string saved() const { return h.read_file("data.json"); }
};

TEST_F(long_line, one_letter_typed_over_in_any_part_changes_that_byte_alone) {
    // The part's first column, from the line above: down 1, 2 or 3 rows.
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(part);
        h.write_file("data.json", file);
        std::string keys;
        for (int i = 0; i <= part; ++i) keys += "<down>";
        h.run({"data.json"}, keys + "<right><ins>#<F11>");
        ASSERT_EQ(saved().size(), file.size());
        EXPECT_EQ(differing_bytes(saved(), file),
                  std::vector<size_t>{static_cast<size_t>(2 + 382 * part + 1)});
        h.write_file("data.json", file);
        h.run({"data.json"}, keys + "<right><ins>#<esc>u<F11>");
        EXPECT_EQ(saved(), file) << "undone";
    }
}

TEST_F(long_line, enter_inside_a_part_ends_the_line_there_alone) {
    h.run({"data.json"}, "<down><down><right><right><right><ret><F11>");
    std::string want = file;
    want.insert(2 + 382 + 3, "\n");
    EXPECT_EQ(saved(), want);
    h.write_file("data.json", file);
    h.run({"data.json"}, "<down><down><right><right><right><ret><esc>u<F11>");
    EXPECT_EQ(saved(), file);
}

TEST_F(long_line, enter_at_a_part_start_or_end_gives_one_line_end) {
    std::string want = file;
    want.insert(2 + 382, "\n");
    h.run({"data.json"}, "<down><down><ret><F11>");
    EXPECT_EQ(saved(), want) << "at the start of the second part";
    h.write_file("data.json", file);
    h.run({"data.json"}, "<down><end><ret><F11>");
    EXPECT_EQ(saved(), want) << "at the end of the first";
    h.write_file("data.json", file);
    h.run({"data.json"}, "<down><end><ret><esc>u<F11>");
    EXPECT_EQ(saved(), file) << "undone";
}

TEST_F(long_line, a_join_at_a_part_end_keeps_the_line_one_line) {
    // The second part loses its last 60 characters; DelChar at its end then
    // joins it with the third part, which ends the line.
    std::string keys = "<down><down><end>";
    for (int i = 0; i < 60; ++i) keys += "<left>";
    keys += "<F10><del>";
    h.run({"data.json"}, keys + "<F11>");
    std::string want = file;
    want.erase(2 + 382 + 322, 60);
    EXPECT_EQ(saved(), want);
    EXPECT_EQ(current_text_state.lines.count, 4);
    h.write_file("data.json", file);
    h.run({"data.json"}, keys + "<esc>u<esc>u<F11>");
    EXPECT_EQ(saved(), file) << "undone";
}

TEST_F(long_line, line_blocks_of_its_parts) {
    struct block_case {
        const char* what;
        const char* keys;
        std::string saved;
    } cases[] = {
        // The middle part killed: the rest of the line stays one line.
        {"middle part killed", "<down><down><F2>K",
         "{\n" + line.substr(0, 382) + line.substr(764) + "\n}\n"},
        // The last part killed: the line ends with the part before.
        {"last part killed", "<down><down><down><F2>K", "{\n" + line.substr(0, 764) + "\n}\n"},
        // All its parts copied and pasted after the last line: one line again.
        {"copied whole", "<down><F2><down><down>C<down><down><down><down><F7>",
         "{\n" + line + "\n}\n" + line + "\n"},
        // A part copied and pasted elsewhere is a line of its own.
        {"a part copied", "<down><down><F2>C<up><up><F7>",
         line.substr(382, 382) + "\n{\n" + line + "\n}\n"},
        // Lines pasted between two parts end the line before them.
        {"pasted between parts", "<F2>C<down><down><F7>",
         "{\n" + line.substr(0, 382) + "\n{\n" + line.substr(382) + "\n}\n"},
    };
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.what);
        h.write_file("data.json", file);
        h.run({"data.json"}, std::string(c.keys) + "<F11>");
        EXPECT_EQ(saved(), c.saved);
        h.write_file("data.json", file);
        h.run({"data.json"}, std::string(c.keys) + "<esc>u<F11>");
        EXPECT_EQ(saved(), file) << "undone";
    }
}

TEST_F(long_line, deleted_parts_and_their_undo) {
    h.run({"data.json"}, "<down><down><F9><F11>");
    EXPECT_EQ(saved(), "{\n" + line.substr(0, 382) + line.substr(764) + "\n}\n");
    h.write_file("data.json", file);
    h.run({"data.json"}, "<down><down><down><F9><F9><esc>u<esc>u<F11>");
    EXPECT_EQ(saved(), file);
}

TEST_F(long_line, parts_deleted_up_from_the_end_paste_as_lines_of_their_own) {
    // DelLine three times from the last line takes "}" and the last two
    // parts, the last one first; PasteLine puts them below the first part.
    // Each stays a line of its own, also once deleted and given back by undo.
    const std::string want = "{\n" + line.substr(0, 382) + "\n}\n" + line.substr(764) + "\n" +
                             line.substr(382, 382) + "\n";
    for (const char* then : {"", "<down><F9><esc>u", "<down><down><F9><esc>u"}) {
        SCOPED_TRACE(then);
        h.write_file("data.json", file);
        h.run({"data.json"}, std::string("<esc>~<esc>3l<c-v>") + then + "<F11>");
        EXPECT_EQ(saved(), want);
    }
}

TEST_F(long_line, each_part_but_the_last_shows_the_mark_after_its_text) {
    for (int columns : {80, 400}) {
        SCOPED_TRACE(columns);
        h.write_file("data.json", file);
        h.run({"data.json"}, "<down><end>", columns, 25);
        // The view shows the end of the first part: the mark follows it.
        std::string row = h.row(3);
        size_t mark = row.find('\x1a');
        ASSERT_NE(mark, std::string::npos) << row;
        EXPECT_EQ(h.cursor_column(), static_cast<int>(mark)) << "the cursor stands on it";
        EXPECT_EQ(h.row(5).find('\x1a'), std::string::npos) << "the last part has none";
    }
}

TEST_F(long_line, the_mark_follows_the_parts_end_through_edits) {
    // On a screen wide enough for a whole part: the column of the mark on
    // the rows of the first and the second part (-1: none).
    std::string to_sixty_before_end = "<down><down><end>";
    for (int i = 0; i < 60; ++i) to_sixty_before_end += "<left>";
    const std::string killed_after_3 = "<down><right><right><right><F10>";
    struct mark_case {
        const char* what;
        std::string keys;
        int first, second;
    } cases[] = {
        {"as read", "", 382, 382},
        {"characters deleted", "<down><del><del>", 380, 382},
        {"one typed after them", "<down><del><del>x", 381, 382},
        {"the part's end killed", killed_after_3, 3, 382},
        {"typed past the end", killed_after_3 + "<right><right>x", 6, 382},
        {"typed over past the end", killed_after_3 + "<ins><right><right>x", 6, 382},
        {"typing past the end undone", killed_after_3 + "<right><right>x<esc>u", 3, 382},
        {"the last part deleted", "<down><down><down><F9>", 382, -1},
        {"its deletion undone", "<down><down><down><F9><esc>u", 382, 382},
        {"joined with the last part", to_sixty_before_end + "<F10><del>", 382, -1},
        {"the join undone", to_sixty_before_end + "<F10><del><esc>u", 382, 322},
        {"ENTER at the part's end", "<down><end><ret>", -1, 0},
    };
    for (const mark_case& c : cases) {
        SCOPED_TRACE(c.what);
        h.write_file("data.json", file);
        h.run({"data.json"}, c.keys, 400, 25);
        for (int row : {3, 4}) {
            std::string shown = h.row(row);
            int want = row == 3 ? c.first : c.second;
            EXPECT_EQ(shown.find('\x1a'), want < 0 ? std::string::npos : size_t(want)) << row;
            EXPECT_EQ(shown.find('\x1a'), shown.rfind('\x1a')) << "one mark on row " << row;
        }
    }
}

TEST_F(long_line, the_wrap_joins_the_parts_without_a_blank) {
    options_record o = default_options();
    o.right_margin = 72;
    o.right_justify = 0;
    h.write_options(o);
    h.write_file("data.json", line + "\n");
    h.run({"data.json"}, "<esc>w<F11>");
    std::string words, wrapped = saved();
    for (const std::string& l : lines_of(wrapped)) words += (words.empty() ? "" : " ") + l;
    // The words across the parts' ends stay whole.
    std::string spaced;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' || (i > 0 && line[i - 1] != ' ')) spaced += line[i];
    EXPECT_EQ(words, spaced);
    for (const std::string& l : lines_of(wrapped)) EXPECT_LE(l.size(), 72u);
}

// ---- lone CRs ----------------------------------------------------------------

TEST(edited_lines, lone_crs_are_written_back_byte_for_byte) {
    struct cr_case {
        const char* what;
        std::string bytes;
        std::string saved;
    } cases[] = {
        {"inside a line", "one\rtwo\r\nthree\r\n", "one\rtwo\r\nthree\r\n"},
        {"before a CR LF", "x\r\r\ny\r\n", "x\r\r\ny\r\n"},
        {"line ends of CRs alone", "a\rb\rc\r", "a\rb\rc\r\n"},
    };
    for (const cr_case& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("f.txt", c.bytes);
        h.run({"f.txt"}, "<F11>");
        EXPECT_EQ(h.read_file("f.txt"), c.saved);
    }
    // An edit beside a CR leaves it as it is, and so does its undo.
    trel_harness h;
    h.write_file("f.txt", "one\rtwo\n");
    h.run({"f.txt"}, "<end>!<F11>");
    EXPECT_EQ(h.read_file("f.txt"), "one\rtwo!\n");
    h.run({"f.txt"}, "<right><right><right><del><esc>u<F11>");
    EXPECT_EQ(h.read_file("f.txt"), "one\rtwo!\n");
}

// ---- naming an unnamed file ----------------------------------------------------

TEST(edited_lines, update_of_an_unnamed_file_asks_before_overwriting) {
    const std::string theirs(35149, 't');
    for (char answer : {'y', 'n'}) {
        SCOPED_TRACE(answer);
        trel_harness h;
        h.write_file("notes.txt", theirs);
        h.run({}, std::string("oops<F11>notes.txt<ret>") + answer);
        if (answer == 'y') {
            EXPECT_EQ(h.read_file("notes.txt"), "oops\n");
            EXPECT_STREQ(status_line.current_file_name, "notes.txt");
        } else {
            EXPECT_EQ(h.read_file("notes.txt"), theirs);
            EXPECT_NE(h.row_text(0).find("File not written"), std::string::npos) << h.row_text(0);
            EXPECT_EQ(h.row_text(0).rfind("Unnamed File", 0), 0u) << h.row_text(0);
            EXPECT_EQ(has_name, 0);
            EXPECT_STREQ(status_line.current_file_name, "Unnamed File");
            EXPECT_EQ(current_file_modified(), 1);
        }
    }
}

}  // namespace
