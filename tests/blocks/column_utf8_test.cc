// Column blocks in the UTF-8 view: the marked columns are display columns,
// an edge inside a character takes the whole character, a paste starts at
// its display column on every line, the line limit counts bytes, and undo
// gives back the bytes.  The marking moves only over ASCII, where a byte is
// a column whatever the motions do with the characters above it.
#include <gtest/gtest.h>

#include <string>

#include "blocks/column_fixture.h"
#include "support/utf8_texts.h"
#include "text/utf8_layout.h"

namespace {

using namespace utf8_text;

struct column_utf8_test : column_test {
    void SetUp() override {
        column_test::SetUp();
        current_text_state.view = text_view_utf8;
    }
    void TearDown() override {
        current_text_state.view = text_view_cp437;
        column_test::TearDown();
    }
};

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Display columns 1 to 4 of each kind of line, marked from an ASCII first
// line: what Copy takes, what Delete leaves, and undo back to the bytes.
TEST_F(column_utf8_test, an_area_takes_whole_characters) {
    const std::string marks4 = times(e_and_mark, 4);
    const struct {
        const char* kind;
        std::string line, taken, left;
    } rows[] = {
        {"ASCII", "0123456789", "1234", "056789"},
        {"CJK, both edges inside a character", std::string(nihongo) + "xyz", nihongo, "xyz"},
        {"Latin accents", std::string(cafe) + " na\xC3\xAFve", "af\xC3\xA9 ", "cna\xC3\xAFve"},
        {"combining marks go with their base", times(e_and_mark, 5), marks4, e_and_mark},
        {"emoji", times(grinning, 3) + "x", times(grinning, 3), "x"},
        {"an invalid byte is a column", std::string("a") + invalid + "bcdef",
         std::string(invalid) + "bcd", "aef"},
        {"a short line", "ab", "b", "a"},
    };
    lines start, taken, left;
    for (const auto& r : rows) {
        start.push_back(r.line);
        taken.push_back(r.taken);
        left.push_back(r.left);
    }
    const std::string downs = times("<down>", static_cast<int>(start.size()) - 1);

    load(start);
    at(1, 1);
    column(downs + "<right><right><right><right>c");
    EXPECT_EQ(buffer(), taken);
    EXPECT_EQ(text(), start);
    EXPECT_EQ(shown_message(), "4 columns x 7 lines copied");

    at(1, 1);
    column(downs + "<right><right><right><right>d");
    EXPECT_EQ(text(), left);
    EXPECT_EQ(buffer(), taken);
    EXPECT_EQ(shown_message(), "4 columns x 7 lines copied, deleted");
    expect_consistent();
    undo();
    EXPECT_EQ(text(), start);
    expect_consistent();
}

// A paste at display column 3: each line gets the text at that column,
// padded where the column is past the end or on the right half of a wide
// character; undo takes back the padding too.
TEST_F(column_utf8_test, a_paste_starts_at_its_display_column_on_every_line) {
    const struct {
        const char* kind;
        std::string line, pasted;
    } rows[] = {
        {"ASCII", "0123456789", "012XY3456789"},
        {"on the right half of a wide character", nihongo, std::string(nichi) + " XY" + hon + go},
        {"before an accented letter", cafe, "cafXY\xC3\xA9"},
        {"on the right half of an emoji", times(grinning, 2),
         std::string(grinning) + " XY" + grinning},
        {"after invalid bytes", std::string(invalid) + invalid + "abc",
         std::string(invalid) + invalid + "aXYbc"},
        {"past the end", "ab", "ab XY"},
    };
    lines start, pasted;
    for (const auto& r : rows) {
        start.push_back(r.line);
        pasted.push_back(r.pasted);
    }
    load(start);
    fill_buffer(lines(start.size(), "XY"));
    at(1, 3);
    column("p");
    EXPECT_EQ(text(), pasted);
    for (const std::string& line : text()) {
        auto at = static_cast<int32_t>(line.find("XY"));
        EXPECT_EQ(utf8_column_of(line.data(), static_cast<int32_t>(line.size()), at), 3) << line;
    }
    EXPECT_EQ(shown_message(), "2 columns x 6 lines pasted");
    EXPECT_EQ(view.cursor_column, 3);
    expect_consistent();
    undo();
    EXPECT_EQ(text(), start);
    expect_consistent();
}

// Insert puts blanks at the left column into the lines wider than it.
TEST_F(column_utf8_test, insert_counts_the_lines_in_display_columns) {
    const lines start = {"abcdef", std::string(nichi) + hon, e_acute, "ab"};
    load(start);
    at(1, 2);
    column("<down><down><down><right><right>i");
    EXPECT_EQ(text(), (lines{"ab  cdef", std::string(nichi) + "  " + hon, e_acute, "ab"}));
    undo();
    EXPECT_EQ(text(), start);
}

// The limit is 382 bytes: three-byte characters that leave no room for a
// two-byte one refuse the paste; one byte more of room takes it.
TEST_F(column_utf8_test, the_line_limit_counts_bytes) {
    const std::string full = times(nichi, 127);         // 381 bytes, 254 columns
    const std::string room = times(nichi, 126) + "xx";  // 380 bytes
    for (const auto& [line, refused] : {std::pair{full, true}, std::pair{room, false}}) {
        SCOPED_TRACE(refused ? "refused" : "taken");
        load({line});
        fill_buffer({e_acute});
        at(1, 0);
        column("p");
        EXPECT_EQ(text()[0], refused ? line : std::string(e_acute) + line);
        EXPECT_EQ(shown_message(),
                  refused ? "1+ pastes skipped - line too long" : "1 columns x 1 lines pasted");
        expect_consistent();
    }
}

// Marking counts display columns: End on a line of three wide characters
// ends at column 6, and a Copy there takes the line whole.
TEST_F(column_utf8_test, marking_shows_display_columns) {
    load({nihongo, "0123456789"});
    at(1, 0);
    headless_queue_keys(key_script("<right><end>"));
    EXPECT_THROW(run('c'), headless_keys_exhausted);
    EXPECT_EQ(screen_text(49, 0, 29), "[Start Col:  0, End Col :  6]");
    load({nihongo, "0123456789"});
    at(1, 0);
    column("<down><right><end>c");
    EXPECT_EQ(buffer(), (lines{nihongo, "0123456"}));
}

// The buffer keeps the bytes it took: pasted into a file of the code page
// 437 view they go in at a byte column.
TEST_F(column_utf8_test, the_buffer_pastes_its_bytes_into_a_code_page_437_file) {
    load({nihongo});
    at(1, 0);
    column("<right><end>c");
    EXPECT_EQ(buffer(), (lines{nihongo}));
    current_text_state.view = text_view_cp437;
    load({"ab"});
    at(1, 1);
    column("p");
    EXPECT_EQ(text()[0], std::string("a") + nihongo + "b");
    EXPECT_EQ(shown_message(), "9 columns x 1 lines pasted");
}

}  // namespace
