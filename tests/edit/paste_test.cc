// Bracketed pastes: the text goes in exactly as pasted (no Auto Indent), one
// undo takes it all back, a prompt takes its first line, a menu drops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/paste.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "support/harness.h"
#include "text/lines.h"

namespace {

TEST(paste_make_lines_test, line_ends_tabs_control_bytes_and_the_line_limit) {
    using lines = std::vector<std::string>;
    const std::string full(382, 'x');
    const struct {
        const char* what;
        std::string line;
        int32_t column;
        std::string pasted;
        bool expand_tabs;
        lines want;
        size_t cursor_line;
        int32_t cursor_column;
    } cases[] = {
        {"inside a line", "abcdef", 3, "XY", false, {"abcXYdef"}, 0, 5},
        {"LF, CR and CR LF end one line each",
         "ab",
         1,
         "1\n2\r3\r\n4",
         false,
         {"a1", "2", "3", "4b"},
         3,
         1},
        {"indentation kept", "", 0, "  a\n    b\n", false, {"  a", "    b", ""}, 2, 0},
        {"past the end: blanks fill the gap", "ab", 4, "z", false, {"ab  z"}, 0, 5},
        {"ESC and control bytes dropped",
         "",
         0,
         "a\033[1mb\x01\x7f\xff"
         "c",
         false,
         {"a[1mbc"},
         0,
         6},
        {"bytes above 127 as they came", "", 0, "caf\xc3\xa9", false, {"caf\xc3\xa9"}, 0, 5},
        {"TAB kept", "", 0, "\tx", false, {"\tx"}, 0, 2},
        {"TAB as blanks with Input xlate", "ab", 2, "\tx", true, {"ab  x"}, 0, 5},
        {"382 characters stay one line", "", 0, full + "\nn", false, {full, "n"}, 1, 1},
        {"the 383rd goes on in the next record", "", 0, full + "yz", false, {full, "yz"}, 1, 2},
        {"the rest of the line past the limit",
         full.substr(0, 380),
         380,
         "abc",
         false,
         {full.substr(0, 380) + "ab", "c"},
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pasted_lines got = paste_make_lines(c.line, c.column, c.pasted, c.expand_tabs, 4);
        EXPECT_EQ(got.lines, c.want);
        EXPECT_EQ(got.cursor_line, c.cursor_line);
        EXPECT_EQ(got.cursor_column, c.cursor_column);
    }
}

options_record auto_indent_on() {
    options_record o = default_options();
    o.auto_indent = 1;
    return o;
}

TEST(paste_test, an_indented_block_goes_in_unchanged_and_one_undo_takes_it_back) {
    trel_harness h;
    h.write_options(auto_indent_on());
    const std::string start = "    begin\nend\n";
    h.write_file("file.txt", start);
    const std::string block = "if (x) {<ret>    y();<ret>        z();<ret>}<ret>";
    // After "begin", at the end of its indented line.
    h.run({"file.txt"}, "<end><paste>" + block + "</paste><F11>");
    EXPECT_EQ(h.read_file("file.txt"), "    beginif (x) {\n    y();\n        z();\n}\n\nend\n");
    EXPECT_EQ(h.cursor_row(), 6);
    EXPECT_EQ(h.cursor_column(), 0);
    EXPECT_EQ(h.row_text(4), "        z();");

    for (const char* undo : {"<esc>u", "<c-z>"}) {
        h.write_file("file.txt", start);
        h.run({"file.txt"}, std::string("<paste>") + block + "</paste>" + undo + "<F11>");
        EXPECT_EQ(h.read_file("file.txt"), start) << undo;
    }
}

TEST(paste_test, ten_thousand_lines_are_one_undo_action) {
    trel_harness h;
    h.write_file("file.txt", "top\n");
    std::string many;
    for (int i = 0; i < 10000; ++i) many += "line " + std::to_string(i) + "<0x0a>";
    h.run({"file.txt"}, "<paste>" + many + "</paste>");
    EXPECT_EQ(current_text_state.lines.count, 10001);
    EXPECT_EQ(h.row_text(h.rows() - 1), "top");  // the cursor's line, at the bottom
    EXPECT_EQ(h.row_text(h.rows() - 2), "line 9999");
    h.run({"file.txt"}, "<paste>" + many + "</paste><esc>u<F11>");
    EXPECT_EQ(h.read_file("file.txt"), "top\n");
}

// Nothing of a paste runs a command: in a prompt it is text up to the first
// line end, in a menu it is dropped.
TEST(paste_test, a_prompt_takes_the_first_line_and_a_menu_drops_the_paste) {
    trel_harness h;
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
    h.write_file("file.txt", text);
    h.run({"file.txt"}, "<F4>L<paste>12<ret>30</paste><ret>");
    EXPECT_EQ(std::string(current_line->text, current_line->length), "line 12");

    // The file selector's name field takes it as a typed name.
    h.write_file("other.txt", "other\n");
    h.run({"file.txt"}, "<esc>eF<paste>other.txt<ret>more</paste><ret>");
    EXPECT_STREQ(status_line.current_file_name, "other.txt");

    // The quit menu's A would abandon everything; pasted, it is nothing.
    h.run({"file.txt"}, "<esc>q<paste>A<ret>Y</paste>");
    EXPECT_FALSE(h.exited());
    EXPECT_EQ(h.read_file("file.txt"), text);
    h.run({"file.txt"}, "<esc>q<paste>A</paste><ret>x<F11>");
    EXPECT_EQ(h.read_file("file.txt"), "x" + text);
}

// Recorded into a macro, a paste plays back as the same paste: no Auto
// Indent, the same bytes, one undo inside the macro's own.
TEST(paste_test, a_recorded_paste_plays_back_as_the_same_text) {
    trel_harness h;
    h.write_options(auto_indent_on());
    h.write_file("file.txt", "a\nb\n");
    h.run({"file.txt"},
          "<esc>mCp<ret><paste>  x<ret>    y<ret></paste><esc>mS<down><esc>xp<ret><F11>");
    EXPECT_EQ(h.read_file("file.txt"), "  x\n    y\na\n  x\n    y\nb\n");
}

}  // namespace
