// The output diff: exact bytes for small changes, colours, glyphs, erases
// and frame brackets, on 16- and 8-colour terminals.
#include "platform/terminal_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

// Draws small edits of a cell grid through terminal_output_frame and compares the bytes it
// produces with exact strings. The fixture holds the grid, the wanted cursor and the output state,
// which remembers from frame to frame what the terminal shows. A test therefore calls start, edits
// cells, may send a frame just to set up a known state, and checks the bytes of the next one.
// Three tables drive the same steps for whole frames, for cursor moves and for the mapping of
// attributes to colours.
constexpr uint8_t white_on_blue = 0x17;

class TerminalOutput : public ::testing::Test {
  protected:
    int columns = 80;
    int rows = 25;
    std::vector<video_cell> grid;
    terminal_output out;
    int cursor_column = 0;
    int cursor_row = 0;
    bool bright = true;

    // Sends the blank first frame itself, so that a test sees only the bytes of its own changes.
    // Capabilities have to be passed here because terminal_output_start takes them before anything
    // is drawn.
    void start(terminal_caps caps = {}) {
        grid.assign(columns * rows, video_cell{' ', white_on_blue});
        terminal_output_start(out, caps, columns, rows);
        frame();
    }
    // The result refers to out.bytes, which the next frame replaces rather than extends, so a
    // caller must finish with it before drawing again.
    const std::string& frame() {
        terminal_output_frame(out, grid.data(), cursor_column, cursor_row, bright);
        return out.bytes;
    }
    video_cell& at(int column, int row) { return grid[row * columns + column]; }
    void put(int column, int row, const std::string& text, uint8_t attribute = white_on_blue) {
        for (char c : text) at(column++, row) = {static_cast<uint8_t>(c), attribute};
    }
    void cursor(int column, int row) {
        cursor_column = column;
        cursor_row = row;
    }
};

TEST_F(TerminalOutput, FirstFrameOfABlankScreenIsOneErase) {
    start();
    // Fresh terminal: position and colours unknown, so both are set once.
    terminal_output_start(out, {}, columns, rows);
    // Home, then a reset with white on blue, then an erase to the screen end, which fills all 25
    // rows with the blue just set.
    EXPECT_EQ(frame(), "\033[H\033[0;37;44m\033[J");
    EXPECT_EQ(frame(), "") << "nothing changed, nothing sent";
}

TEST_F(TerminalOutput, TypingOnNeedsNoMove) {
    start();
    cursor(11, 5);
    frame();
    put(11, 5, "ab");
    cursor(13, 5);
    EXPECT_EQ(frame(), "ab");
}

TEST_F(TerminalOutput, ColourIsSentOnlyWhereItChanges) {
    start();
    put(10, 5, "x", 0x1E);  // yellow on blue: only the foreground changes
    put(11, 5, "y", 0x1E);
    cursor(12, 5);
    // Positions on the wire count from 1, so column 10 of row 5 is 6;11. Of 0x1E only the low
    // digit differs from 0x17, hence 93 alone, and y follows in the same colours without another
    // sequence.
    EXPECT_EQ(frame(), "\033[6;11H\033[93mxy");
    put(12, 5, "z", 0x47);  // white on red
    cursor(13, 5);
    EXPECT_EQ(frame(), "\033[37;41mz");
}

// One frame on the blank start: texts put in white on blue, the cursor placed.
struct text_at {
    int column, row;
    const char* text;
};
struct frame_case {
    const char* name;
    std::vector<text_at> texts;
    int cursor_column, cursor_row;
    std::string bytes;  // expected frame
};
std::ostream& operator<<(std::ostream& os, const frame_case& c) { return os << c.name; }

// TerminalOutput is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TerminalFrame : public TerminalOutput, public ::testing::WithParamInterface<frame_case> {};

TEST_P(TerminalFrame, SendsTheChange) {
    const frame_case& c = GetParam();
    start();
    for (const text_at& t : c.texts) put(t.column, t.row, t.text);
    cursor(c.cursor_column, c.cursor_row);
    EXPECT_EQ(frame(), c.bytes);
}

// In the long gap, 31G names column 30 absolutely. After the write in column 79, CR LF leads to
// column 0 of row 6 and three blanks are rewritten to reach column 3. The cursor at 80,30 is held
// to 79,24, sent as 25;80.
const frame_case frames[] = {
    // The cursor after the typed character.
    {"one_changed_cell_is_a_move_and_the_glyph", {{10, 5, "x"}}, 11, 5, "\033[6;11Hx"},
    // One unchanged blank between: a space is shorter than CSI C.
    {"short_gap_is_crossed_by_rewriting_its_cells",
     {{10, 5, "a"}, {12, 5, "b"}},
     13,
     5,
     "\033[6;11Ha b"},
    {"long_gap_is_crossed_by_cursor_forward",
     {{10, 5, "a"}, {30, 5, "b"}},
     31,
     5,
     "\033[6;11Ha\033[31Gb"},
    // The terminal may be waiting to wrap: CR finds column 0 either way.
    {"after_the_last_column_only_the_row_is_trusted",
     {{79, 5, "x"}, {3, 6, "y"}},
     4,
     6,
     "\033[6;80Hx\r\n   y"},
    {"cursor_beyond_the_edge_is_clamped", {}, 80, 30, "\033[25;80H"},
};
INSTANTIATE_TEST_SUITE_P(Frames, TerminalFrame, ::testing::ValuesIn(frames),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TerminalOutput, GapInAnotherColourIsNotRewritten) {
    start();
    put(11, 5, "-", 0x1E);
    frame();
    put(10, 5, "a");
    put(12, 5, "b");
    cursor(13, 5);
    // Rewriting the dash would cost two colour changes, so the three bytes of CSI C win. The 37 is
    // needed because the frame before left the foreground yellow.
    EXPECT_EQ(frame(), "\033[6;11H\033[37ma\033[Cb");
}

struct move_case {
    const char* name;
    int from_column, from_row;  // cursor before
    int column, row;            // the changed cell
    std::string move;           // expected bytes before the glyph
};
std::ostream& operator<<(std::ostream& os, const move_case& c) { return os << c.name; }

class TerminalMove : public TerminalOutput, public ::testing::WithParamInterface<move_case> {};

TEST_P(TerminalMove, TakesTheShortestMove) {
    const move_case& c = GetParam();
    start();
    // Lets the rewrite_from_start_of_row case reach column 2 by a CR and the cells "he", three
    // bytes in all.
    put(0, 3, "hello");  // known cells, same colours, to the left of the targets
    cursor(c.from_column, c.from_row);
    frame();
    put(c.column, c.row, "#");
    cursor(c.column + 1, c.row);
    EXPECT_EQ(frame(), c.move + "#");
}

// The byte count decides. From column 70 back to 65, 5D takes four bytes where 66G would take
// five; two columns back, two backspaces beat both. From row 20 to 18, 2A is shorter than 19d. A
// position in column 0 leaves the column out, as in 11H for row 10.
const move_case moves[] = {
    {"next_row_start", 5, 3, 0, 4, "\n\r"},
    {"same_row_back_two", 10, 5, 8, 5, "\b\b"},
    {"same_row_back_far", 40, 5, 8, 5, "\033[9G"},
    {"same_row_back_some", 70, 5, 65, 5, "\033[5D"},
    {"same_row_to_start", 40, 5, 0, 5, "\r"},
    {"row_below_same_column", 7, 5, 7, 6, "\n"},
    {"row_above_same_column", 7, 5, 7, 4, "\033M"},
    {"three_rows_up", 7, 5, 7, 2, "\033[3d"},
    {"two_rows_up_low", 7, 20, 7, 18, "\033[2A"},
    {"far_down", 7, 0, 7, 20, "\033[21d"},
    {"far_away", 70, 20, 3, 1, "\033[2;4H"},
    {"home", 70, 20, 0, 0, "\033[H"},
    {"column_1_by_row", 70, 20, 0, 10, "\033[11H"},
    {"rewrite_from_start_of_row", 40, 3, 2, 3, "\rhe"},
};
INSTANTIATE_TEST_SUITE_P(Moves, TerminalMove, ::testing::ValuesIn(moves),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TerminalOutput, GlyphsAreCodePage437InUtf8) {
    start();
    const uint8_t bytes[] = {0, 1, 3, 0x7F, 0xB0, 0xC9, 0xDB, 0xE1, 0xFF, 'A'};
    for (int i = 0; i < 10; ++i) at(i, 7) = {bytes[i], white_on_blue};
    cursor(10, 7);
    EXPECT_EQ(frame(), "\033[8H ☺♥⌂░╔█ß\u00a0A") << "NUL shows as a space";
    EXPECT_EQ(cp437_glyph(0).length, 1);
    EXPECT_EQ(std::string(cp437_glyph(0xFE).bytes), "■");
}

TEST_F(TerminalOutput, BlankRowEndIsErased) {
    start();
    put(0, 24, "last row keeps the screen end from being blank");
    put(0, 10, "some text on a row");
    cursor(0, 0);
    frame();
    put(0, 10, "short             ");
    // CSI K clears from the cursor to the row end without moving it, so the cursor still has to be
    // sent home. Text in row 24 rules out a single erase to the screen end.
    EXPECT_EQ(frame(), "\033[11dshort\033[K\033[H");
}

TEST_F(TerminalOutput, BlankScreenEndIsErasedInOne) {
    start();
    for (int row = 5; row < rows; ++row) put(0, row, "text on every row");
    cursor(0, 5);
    frame();
    for (int row = 5; row < rows; ++row) put(0, row, "                 ");
    EXPECT_EQ(frame(), "\033[J");
}

TEST_F(TerminalOutput, WithoutBackgroundEraseBlanksAreWritten) {
    terminal_caps caps;
    caps.erase_background = false;
    start(caps);
    put(0, 10, "text");
    cursor(0, 10);
    frame();
    put(0, 10, "    ");
    // An erase would leave the default background instead of blue here, so the four blanks are
    // sent as spaces and CR takes the cursor back to column 0.
    EXPECT_EQ(frame(), "    \r");
}

struct colour_case {
    const char* name;
    bool sixteen;
    bool bright_background;
    uint8_t attribute;
    terminal_pen pen;
};
std::ostream& operator<<(std::ostream& os, const colour_case& c) { return os << c.name; }
class TerminalColour : public ::testing::TestWithParam<colour_case> {};

TEST_P(TerminalColour, MapsTheAttribute) {
    const colour_case& c = GetParam();
    terminal_caps caps;
    caps.sixteen_colours = c.sixteen;
    EXPECT_EQ(terminal_pen_for(caps, c.attribute, c.bright_background), c.pen);
}

// The pen reads foreground, background, bold, blink. Attributes have blue in bit 0 and red in bit
// 2, SGR the reverse: 0x34 has foreground 4, which becomes 31, and background 3, which becomes 46.
// Bit 7 of 0x9F gives background 104 when it means bright, and 44 with blink when it does not.
// With eight colours, bit 3 of the attribute turns into bold and a bright background falls back to
// the normal one.
const colour_case colours[] = {
    {"white_on_blue", true, true, 0x17, {37, 44, false, false}},
    {"yellow_on_blue", true, true, 0x1E, {93, 44, false, false}},
    {"red_on_cyan", true, true, 0x34, {31, 46, false, false}},
    {"brown_on_green", true, true, 0x26, {33, 42, false, false}},
    {"bright_white_on_bright_blue", true, true, 0x9F, {97, 104, false, false}},
    {"dark_grey_on_black", true, true, 0x08, {90, 40, false, false}},
    {"blink_when_bit7_blinks", true, false, 0x9F, {97, 44, false, true}},
    {"eight_yellow_is_bold_brown", false, true, 0x1E, {33, 44, true, false}},
    {"eight_bright_background_is_normal", false, true, 0x9F, {37, 44, true, false}},
    {"eight_plain", false, true, 0x17, {37, 44, false, false}},
};
INSTANTIATE_TEST_SUITE_P(Colours, TerminalColour, ::testing::ValuesIn(colours),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TerminalOutput, EightColourBrightnessIsBoldOnAndOff) {
    terminal_caps caps;
    caps.sixteen_colours = false;
    start(caps);
    put(0, 5, "a", 0x1E);
    put(1, 5, "b", 0x17);
    cursor(2, 5);
    // 22 ends bold without a full reset, so the blue background stays in force and need not be
    // sent again.
    EXPECT_EQ(frame(), "\033[6H\033[1;33ma\033[22;37mb");
}

TEST_F(TerminalOutput, LargeFramesAreSynchronized) {
    start();
    for (int row = 0; row < rows; ++row) put(0, row, std::string(60, 'a' + row % 26));
    const std::string& bytes = frame();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The end bracket is eight bytes long.
    EXPECT_EQ(bytes.rfind("\033[?2026h", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "\033[?2026l");
    put(0, 0, "b");
    EXPECT_EQ(frame().find("2026"), std::string::npos) << "a small change goes unbracketed";
}

TEST_F(TerminalOutput, LargeFramesHideTheCursorWithoutSynchronizedOutput) {
    terminal_caps caps;
    caps.synchronized = false;
    start(caps);
    for (int row = 0; row < rows; ++row) put(0, row, std::string(60, 'a' + row % 26));
    const std::string& bytes = frame();
    EXPECT_EQ(bytes.rfind("\033[?25l", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "\033[?25h");
}

TEST_F(TerminalOutput, ForgetRepaintsEveryCell) {
    start();
    put(0, 0, "top");
    frame();
    terminal_output_forget(out);
    cursor(0, 0);
    // After forgetting, position, colours and cells are all unknown: the text is drawn again, the
    // blank rest is erased, and CR returns the cursor from column 3.
    EXPECT_EQ(frame(), "\033[H\033[0;37;44mtop\033[J\r");
}

}  // namespace
