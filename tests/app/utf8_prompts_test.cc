// Prompts in a UTF-8 terminal: a typed character goes in whole and the
// editing keys step over whole characters; a find pattern takes the bytes
// of the current file's view, a file name or a macro name UTF-8; the text
// shows as its characters.
#include <gtest/gtest.h>

#include <string>

#include "macros/macro.h"
#include "screen/view.h"
#include "support/harness.h"

namespace {

const std::string nichi = "\xE6\x97\xA5", hon = "\xE6\x9C\xAC", e_acute = "\xC3\xA9";
const std::string find_prompt = "Find (F10 to clear): ";

trel_harness& utf8(trel_harness& h) {
    h.set_locale("C.UTF-8");
    return h;
}

// The field on row 0 while the prompt waits, and where the cursor stands.
TEST(utf8_prompts, the_find_field_edits_whole_characters) {
    struct {
        const char* what;
        std::string keys, shown;
        int cursor;  // screen column
    } cases[] = {
        {"typed whole", nichi + "x" + hon, nichi + "x" + hon, 5},
        {"left over a wide character", nichi + "x" + hon + "<left>", nichi + "x" + hon, 3},
        {"backspace takes one character", nichi + "x" + hon + "<left><bs>", nichi + hon, 2},
        {"delete takes one character", nichi + hon + "<home><del>", hon, 0},
        {"a mark joins the character before it", "e\xCC\x81<left>", "e\xCC\x81", 0},
        {"a paste keeps its characters", "<paste>" + nichi + "a" + hon + "</paste>",
         nichi + "a" + hon, 5},
    };
    for (const auto& c : cases) {
        trel_harness h;
        utf8(h).write_file("f.txt", "text\n");
        h.run({"f.txt"}, "<esc>f" + c.keys);
        EXPECT_EQ(h.row_text(0), find_prompt + c.shown) << c.what;
        EXPECT_EQ(h.cursor_column(), static_cast<int>(find_prompt.size()) + c.cursor) << c.what;
    }
}

// The pattern is matched as the file's bytes: UTF-8 in the UTF-8 view, the
// code page 437 byte in the other.
TEST(utf8_prompts, a_find_pattern_takes_the_bytes_of_the_file_s_view) {
    struct {
        const char* what;
        std::string file;
        int32_t found;  // the cursor's byte after the search
    } cases[] = {
        {"UTF-8 view", "abc caf" + e_acute + "\n", 7},
        {"code page 437 view", "abc caf\x82\xB0\xB1\n", 7},
    };
    for (const auto& c : cases) {
        trel_harness h;
        utf8(h).write_file("f.txt", c.file);
        h.run({"f.txt"}, "<esc>f" + e_acute + "<ret>");
        EXPECT_EQ(view.cursor_column, c.found) << c.what;
    }
}

// A file name typed in the selector is UTF-8, also from a code page 437
// file (the line block saved under it).
TEST(utf8_prompts, a_typed_file_name_is_utf8) {
    trel_harness h;
    utf8(h).write_file("drawing.txt", "\xB0\xB1\xB2\n");
    const std::string name = "caf" + e_acute + ".txt";
    h.run({"drawing.txt"}, "<F2>S" + name + "<ret>");
    EXPECT_EQ(h.read_file(name), "\xB0\xB1\xB2\n");
}

TEST(utf8_prompts, a_macro_name_is_utf8) {
    trel_harness h;
    utf8(h).write_file("f.txt", "\xB0\n");
    const std::string name = nichi + hon;
    h.run({"f.txt"}, "<esc>mC" + name + "<ret>x<esc>mS");
    ASSERT_NE(macro_find(name.c_str()), nullptr);
}

}  // namespace
