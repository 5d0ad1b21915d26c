// UTF-8 cells: how a character is packed into a cell, and what the output
// sends for narrow and wide characters, for wide ones cut in half, and
// where the terminal might give a character another width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal_output.h"

namespace {

// Cells are packed by narrow() and wide(), unpacked by text_of(), and handed as a grid to
// terminal_output_frame, whose bytes are compared exactly. The fixture shares one grid and one
// output state, and a frame's bytes hold just what changed since the frame before it. So a test
// must change cells, then call frame() and check out.bytes, in that order. The cursor's place is
// part of that state too: it decides which moves come before and after the text.
constexpr uint8_t white_on_blue = 0x17;

uint32_t narrow(const std::string& s) {
    return video_utf8_character(s.data(), static_cast<int>(s.size()), video_narrow);
}
uint32_t wide(const std::string& s) {
    return video_utf8_character(s.data(), static_cast<int>(s.size()), video_wide);
}
// The length comes from the return value of video_character_text, so the buffer needs no
// terminating zero.
std::string text_of(uint32_t character) {
    char text[video_text_room];
    return std::string(text, static_cast<size_t>(video_character_text(character, text)));
}

// Refused input comes back as the plain byte '?', which has the form video_byte whatever form was
// asked for. Such rows compare the value itself, while the others turn it back into text, since a
// packed value tells nothing by itself.
TEST(video_utf8_character, packs_text_and_refuses_what_is_not_printable) {
    struct {
        const char* what;
        std::string text;
        video_form form;
        std::string shown;  // "?" for the byte '?'
        video_form got;
    } cases[] = {
        {"two bytes", "\xC3\xA9", video_narrow, "\xC3\xA9", video_narrow},
        {"three, wide", "\xE6\x97\xA5", video_wide, "\xE6\x97\xA5", video_wide},
        {"four, wide", "\xF0\x9F\x98\x80", video_wide, "\xF0\x9F\x98\x80", video_wide},
        {"a base with its mark", "e\xCC\x81", video_narrow, "e\xCC\x81", video_narrow},
        {"four ASCII bytes are not wide", "abcd", video_narrow, "abcd", video_narrow},
        {"long text, kept in the table", "a\xCC\x81\xCC\xA7\xCC\xA3", video_narrow,
         "a\xCC\x81\xCC\xA7\xCC\xA3", video_narrow},
        {"long text, wide", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", video_wide,
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", video_wide},
        {"invalid UTF-8", "\xC3(", video_narrow, "?", video_byte},
        {"an escape", "a\033[2J", video_narrow, "?", video_byte},
        {"a C1 control", "\xC2\x9B", video_narrow, "?", video_byte},
        {"nothing", "", video_narrow, "?", video_byte},
    };
    for (const auto& c : cases) {
        uint32_t v = video_utf8_character(c.text.data(), static_cast<int>(c.text.size()), c.form);
        EXPECT_EQ(video_form_of(v), c.got) << c.what;
        if (c.got == video_byte)
            EXPECT_EQ(v, static_cast<uint32_t>('?')) << c.what;
        else
            EXPECT_EQ(text_of(v), c.shown) << c.what;
    }
    EXPECT_EQ(narrow("a"), static_cast<uint32_t>('a')) << "ASCII is its byte";
    std::string marks = "a";
    for (int i = 0; i < 20; ++i) marks += "\xCC\x81";  // 41 bytes
    // "a" and 15 marks of two bytes make 31 bytes. A sixteenth mark would end at byte 33, so the
    // cut falls after a whole mark.
    EXPECT_EQ(text_of(narrow(marks)), marks.substr(0, 31)) << "cut at a character boundary";
    // 31 bytes do not fit into a 32-bit value, so equality here means that packing the text again
    // arrives at the same value rather than a fresh one.
    EXPECT_EQ(narrow(marks), narrow(marks)) << "the same text, the same value";
    // The form is read back from the value alone, so equal bytes in two forms must give two
    // values.
    EXPECT_NE(narrow("a\xCC\x81\xCC\xA7\xCC\xA3"), wide("a\xCC\x81\xCC\xA7\xCC\xA3"));
}

class TerminalUtf8 : public ::testing::Test {
  protected:
    int columns = 80;
    int rows = 25;
    std::vector<video_cell> grid;
    terminal_output out;

    // A blank screen already shown, the cursor at (10, 5).
    void SetUp() override {
        // Tests call SetUp again halfway through, so the grid and the output state are both reset
        // here. The frame that follows sends the blank screen, and its bytes are not looked at;
        // from then on a frame holds differences.
        grid.assign(columns * rows, video_cell{' ', white_on_blue});
        terminal_output_start(out, {}, columns, rows);
        frame(10, 5);
    }
    // The result refers to out.bytes, which the next call changes, so it must be checked before
    // another frame is made.
    const std::string& frame(int column, int row) {
        terminal_output_frame(out, grid.data(), column, row, true);
        return out.bytes;
    }
    // Columns and rows count from 0, and nothing checks them: (10, 5) is cell 410, and column 80
    // would land on the first cell of the next row.
    video_cell& at(int column, int row) { return grid[row * columns + column]; }
    // Takes two cells, so column may be 78 at most. It does not tidy up a wide character it half
    // covers; the overwriting test relies on that.
    void put_wide(int column, int row, const std::string& text) {
        at(column, row) = {wide(text), white_on_blue};
        at(column + 1, row) = {video_continuation, white_on_blue};
    }
};

// The frames build on one another. The cursor asked for is where the terminal's own advance leaves
// it, 10 to 11, then 13, then 14, so no move may appear in the bytes.
TEST_F(TerminalUtf8, CharactersOfSettledWidthNeedNoMove) {
    at(10, 5) = {narrow("\xC3\xA9"), white_on_blue};
    EXPECT_EQ(frame(11, 5), "\xC3\xA9") << "é: two bytes, as an ASCII key is one";
    put_wide(11, 5, "\xE6\x97\xA5");
    EXPECT_EQ(frame(13, 5), "\xE6\x97\xA5") << "日 takes the cursor two columns on";
    at(13, 5) = {'x', white_on_blue};
    EXPECT_EQ(frame(14, 5), "x");
}

// The escape counts columns from 1. A narrow character at column 10 is followed by column 11, sent
// as 12; a wide one is followed by column 12, sent as 13.
TEST_F(TerminalUtf8, AfterAnyOtherCharacterTheColumnIsSetAgain) {
    struct {
        const char* what;
        uint32_t character;
        bool is_wide;
        std::string bytes;
    } cases[] = {
        {"Greek", narrow("\xCE\xB1"), false, "\xCE\xB1\033[12Gb"},
        {"a base with a mark", narrow("e\xCC\x81"), false, "e\xCC\x81\033[12Gb"},
        {"an emoji", wide("\xF0\x9F\x98\x80"), true, "\xF0\x9F\x98\x80\033[13Gb"},
    };
    for (const auto& c : cases) {
        // Starts again from the blank screen with the cursor at (10, 5); otherwise the last case's
        // cells and cursor would add bytes of their own.
        SetUp();
        at(10, 5) = {c.character, white_on_blue};
        int after = c.is_wide ? 12 : 11;
        if (c.is_wide) at(11, 5) = {video_continuation, white_on_blue};
        at(after, 5) = {'b', white_on_blue};
        EXPECT_EQ(frame(after + 1, 5), c.bytes) << c.what;
    }
    // The cursor left right after such a character is placed explicitly.
    SetUp();
    at(10, 5) = {narrow("\xCE\xB1"), white_on_blue};
    EXPECT_EQ(frame(11, 5), "\xCE\xB1\033[12G");
}

TEST_F(TerminalUtf8, HalfAWideCharacterIsNeverSent) {
    // Cut by the right edge: its cell shows a blank.
    at(79, 5) = {'x', white_on_blue};
    // The x has to be on the terminal first. Over a cell already blank, the blank that stands for
    // the cut character would be no change, and nothing would be sent.
    frame(10, 5);
    at(79, 5) = {wide("\xE6\x97\xA5"), white_on_blue};
    EXPECT_EQ(frame(10, 5).find("\xE6\x97\xA5"), std::string::npos);
    EXPECT_NE(out.bytes.find(' '), std::string::npos);
    // A continuation with no wide character on its left is a blank too.
    SetUp();
    at(0, 6) = {'y', white_on_blue};
    at(1, 6) = {video_continuation, white_on_blue};
    // From (10, 5), the line feed goes down to row 6 and the return goes to column 0. After y the
    // cursor must reach column 2, and writing the blank of column 1 gets it there in one byte.
    EXPECT_EQ(frame(2, 6), "\n\ry ") << "the blank shown already, written again to move";
}

TEST_F(TerminalUtf8, OverwritingEitherHalfRedrawsTheOther) {
    put_wide(10, 5, "\xE6\x97\xA5");
    frame(12, 5);
    at(10, 5) = {'x', white_on_blue};
    // The cursor stood at column 12, so two backspaces reach column 10. The x and the blank for
    // the orphaned right half bring it back to 12.
    EXPECT_EQ(frame(12, 5), "\b\bx ") << "left half: the right one becomes a blank";
    put_wide(10, 5, "\xE6\x97\xA5");
    frame(12, 5);
    at(11, 5) = {'y', white_on_blue};
    EXPECT_EQ(frame(12, 5), "\b\b y") << "right half: the left one becomes a blank";
    put_wide(20, 5, "\xE6\x97\xA5");
    frame(22, 5);
    // The new character covers the right half of the one at column 20. Column 20 is left without
    // its continuation and becomes a blank, and the cursor ends at 23.
    put_wide(21, 5, "\xE6\x9C\xAC");
    EXPECT_EQ(frame(23, 5), "\b\b \xE6\x9C\xAC") << "moved on by a column";
}

// The wide pairs shift with n, and the letter changes too, so neighbouring lines differ and a
// match between rows can come from scrolling alone.
TEST_F(TerminalUtf8, RowsOfUtf8ScrollAsRowsOfBytes) {
    // Line n: pairs of cells, each a wide character or é and a letter.
    auto show_line = [this](int row, int n) {
        for (int column = 0; column + 1 < columns; column += 2) {
            if ((column / 2 + n) % 3 == 0) {
                put_wide(column, row, "\xE6\x97\xA5");
                continue;
            }
            at(column, row) = {narrow("\xC3\xA9"), white_on_blue};
            at(column + 1, row) = {static_cast<uint8_t>('a' + n % 26), white_on_blue};
        }
    };
    for (int row = 2; row < rows; ++row) show_line(row, row);
    frame(0, 2);
    for (int row = 2; row < rows; ++row) show_line(row, row + 1);
    const std::string& bytes = frame(0, 2);
    EXPECT_NE(bytes.find("\033[M"), std::string::npos) << "one delete line";
    // A row is 40 pairs of 3 bytes, 120 in all, since both kinds of pair need 3. Drawing the 23
    // rows afresh would take about 2760, so the limit tells a scroll from a redraw.
    EXPECT_LT(bytes.size(), 400u) << "and only the new bottom row drawn";
}

}  // namespace
