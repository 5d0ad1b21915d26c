// Scrolled bands go out as delete and insert line.  Each frame is played on
// a small model terminal (cursor moves, erases, insert and delete line,
// colours, UTF-8 glyphs, no autowrap), which must end up showing the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_output.h"

namespace {

// Checks scrolling by its result: a frame's bytes are fed to a model terminal, and the model's
// cells are compared with the grid they came from. The fixture's frame does both drawing and
// playing, so model and output state advance together; a frame drawn without being played would
// leave them apart. Fixed bands are also checked for the line commands and the number of bytes,
// while a long random run checks cells and cursor after every frame.
constexpr uint8_t white_on_blue = 0x17;

// The character is kept as its code page 437 byte, not as UTF-8, so it compares directly with a
// video_cell.
struct model_cell {
    uint8_t character = ' ';
    terminal_pen pen{};
};

// A VT-style terminal with autowrap off, as the backend sets it up.  Erased
// and inserted cells take the current background where the terminal has
// background erase, the default colours otherwise.
class model_terminal {
  public:
    model_terminal(int columns, int rows, bool erase_background)
        : columns_(columns), rows_(rows), bce_(erase_background), cells_(columns * rows) {
        pen_ = default_pen();
        for (model_cell& c : cells_) c.pen = pen_;
    }

    // Position, colours and cells carry over from one call to the next, as on a real terminal. The
    // helpers take an index and return the one after what they consumed.
    void play(const std::string& bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1B) {
                i = escape(bytes, i + 1);
            } else if (b == '\r') {
                column_ = 0, ++i;
            } else if (b == '\n') {
                // A line feed keeps the column and stops at the last row; the model does not
                // scroll there.
                if (row_ < rows_ - 1) ++row_;
                ++i;
            } else if (b == '\b') {
                if (column_ > 0) --column_;
                ++i;
            } else {
                i = glyph(bytes, i);
            }
        }
    }

    const model_cell& at(int column, int row) const { return cells_[row * columns_ + column]; }
    int cursor_column() const { return column_; }
    int cursor_row() const { return row_; }

  private:
    // 39 and 49 are the SGR codes for default colours. They differ from the blue background 44, so
    // a blank left to an erase without background colour fails the comparison.
    static terminal_pen default_pen() { return {39, 49, false, false}; }

    model_cell blank() const {
        model_cell c;
        c.pen = bce_ ? pen_ : default_pen();
        return c;
    }

    // Finds the byte whose UTF-8 form stands at i by trying all 256. Byte 0 is drawn as a space
    // and is tried before 32, so a space matches it first and is stored as ' '. A glyph cut off at
    // the end of the string matches nothing.
    size_t glyph(const std::string& bytes, size_t i) {
        for (int b = 0; b < 256; ++b) {
            const cp437_utf8& g = cp437_glyph(static_cast<uint8_t>(b));
            if (bytes.compare(i, g.length, g.bytes, g.length) != 0) continue;
            cells_[row_ * columns_ + column_] = {static_cast<uint8_t>(b == 0 ? ' ' : b), pen_};
            // With autowrap off the cursor stays in the last column, and a further glyph would
            // overwrite that cell.
            if (column_ < columns_ - 1) ++column_;
            return i + g.length;
        }
        ADD_FAILURE() << "not a code page 437 glyph at byte " << i;
        // Returning the end stops play, so one bad byte does not set off a row of further
        // failures.
        return bytes.size();
    }

    // Takes the index after ESC. Numbers are collected up to the final byte, which then selects
    // the action.
    size_t escape(const std::string& bytes, size_t i) {
        if (i >= bytes.size()) return i;
        if (bytes[i] == 'M') {  // reverse index
            if (row_ > 0) --row_;
            return i + 1;
        }
        if (bytes[i] != '[') {
            ADD_FAILURE() << "unexpected ESC " << bytes[i];
            return i + 1;
        }
        ++i;
        bool is_private = i < bytes.size() && bytes[i] == '?';
        if (is_private) ++i;
        std::vector<int> args;
        // -1 means no digit seen yet, which tells an empty parameter from a written 0: "2;4" gives
        // 2 and 4, ";4" gives 0 and 4, and nothing at all leaves the list empty.
        int n = -1;
        while (i < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == ';')) {
            if (bytes[i] == ';') {
                args.push_back(n < 0 ? 0 : n);
                n = -1;
            } else {
                n = (n < 0 ? 0 : n * 10) + (bytes[i] - '0');
            }
            ++i;
        }
        if (n >= 0 || !args.empty()) args.push_back(n < 0 ? 0 : n);
        char final = bytes[i++];
        if (is_private) return i;  // synchronized output, cursor visibility
        // A missing or zero parameter takes the fallback, so "\033[H" is row 0, column 0 and
        // "\033[6H" is row 5, column 0.
        auto arg = [&](size_t k, int fallback) {
            return k < args.size() && args[k] > 0 ? args[k] : fallback;
        };
        switch (final) {
        case 'H': row_ = arg(0, 1) - 1, column_ = arg(1, 1) - 1; break;
        case 'A': row_ -= arg(0, 1); break;
        case 'B': row_ += arg(0, 1); break;
        case 'C': column_ += arg(0, 1); break;
        case 'D': column_ -= arg(0, 1); break;
        case 'G': column_ = arg(0, 1) - 1; break;
        case 'd': row_ = arg(0, 1) - 1; break;
        case 'K': erase(row_ * columns_ + column_, (row_ + 1) * columns_); break;
        case 'J': erase(row_ * columns_ + column_, rows_ * columns_); break;
        case 'L': insert_lines(arg(0, 1)); break;
        case 'M': delete_lines(arg(0, 1)); break;
        case 'm': colours(args); break;
        default: ADD_FAILURE() << "unexpected CSI " << final;
        }
        // Relative moves may overshoot; clamping after each sequence keeps the cursor inside
        // cells_, on which glyph and erase rely for their indexes.
        row_ = std::clamp(row_, 0, rows_ - 1);
        column_ = std::clamp(column_, 0, columns_ - 1);
        return i;
    }

    void erase(int from, int to) {
        for (int k = from; k < to; ++k) cells_[k] = blank();
    }

    void insert_lines(int n) {
        n = std::min(n, rows_ - row_);
        // Copies from the bottom up, because each row is read before it is overwritten. With 25
        // rows, the cursor in row 2 and n of 2, row 24 takes row 22 and so on until row 4 takes
        // row 2; rows 2 and 3 are then blanked.
        for (int r = rows_ - 1; r >= row_ + n; --r)
            std::copy_n(&cells_[(r - n) * columns_], columns_, &cells_[r * columns_]);
        erase(row_ * columns_, (row_ + n) * columns_);
        // Both line commands leave the cursor in column 0, so whatever is drawn next must start
        // from there.
        column_ = 0;
    }

    // The mirror image of insert_lines: rows move up, so copying runs from the top down. There is
    // no scroll region, so rows below a band move as well.
    void delete_lines(int n) {
        n = std::min(n, rows_ - row_);
        for (int r = row_; r < rows_ - n; ++r)
            std::copy_n(&cells_[(r + n) * columns_], columns_, &cells_[r * columns_]);
        erase((rows_ - n) * columns_, rows_ * columns_);
        column_ = 0;
    }

    // Codes apply from left to right, so the 0 in "0;37;44" resets first and the colours after it
    // hold. An empty list counts as 0.
    void colours(std::vector<int> args) {
        if (args.empty()) args.push_back(0);
        for (int a : args) {
            if (a == 0)
                pen_ = default_pen();
            else if (a == 1)
                pen_.bold = true;
            else if (a == 22)
                pen_.bold = false;
            else if (a == 5)
                pen_.blink = true;
            else if (a == 25)
                pen_.blink = false;
            else if ((a >= 30 && a <= 37) || (a >= 90 && a <= 97))
                pen_.foreground = static_cast<uint8_t>(a);
            else if ((a >= 40 && a <= 47) || (a >= 100 && a <= 107))
                pen_.background = static_cast<uint8_t>(a);
            else
                ADD_FAILURE() << "unexpected SGR " << a;
        }
    }

    int columns_, rows_;
    bool bce_;
    std::vector<model_cell> cells_;
    int column_ = 0, row_ = 0;
    terminal_pen pen_;
};

class TerminalScroll : public ::testing::Test {
  protected:
    int columns = 80;
    int rows = 25;
    terminal_caps caps;
    std::vector<video_cell> grid;
    terminal_output out;
    // Points into screens, whose element start replaces, so it is set again after each assign.
    model_terminal* screen = nullptr;
    std::vector<model_terminal> screens;

    // Model and output must agree on background erase, so both get the same flag. No frame is sent
    // here; the first one a test draws paints the whole screen.
    void start(bool erase_background = true) {
        caps.erase_background = erase_background;
        grid.assign(columns * rows, video_cell{' ', white_on_blue});
        terminal_output_start(out, caps, columns, rows);
        screens.assign(1, model_terminal(columns, rows, erase_background));
        screen = &screens[0];
    }
    video_cell& at(int column, int row) { return grid[row * columns + column]; }
    // Fills the whole row: short text is padded with blanks in the same attribute, so nothing of
    // the old row stays, and longer text is cut at the last column.
    void put_line(int row, const std::string& text, uint8_t attribute = white_on_blue) {
        for (int column = 0; column < columns; ++column)
            at(column, row) = {
                static_cast<uint8_t>(column < static_cast<int>(text.size()) ? text[column] : ' '),
                attribute};
    }
    // Line n of a text: words that differ from one line to the next.
    static std::string text_of(int n) {
        static const char* const words[] = {"alpha", "brown", "cursor", "delta",
                                            "echo",  "field", "garden", "hotel",
                                            "index", "jump",  "kernel", "lemon"};
        std::string text = std::to_string(n);
        uint32_t seed = static_cast<uint32_t>(n) * 2654435761u;
        while (text.size() < 50) {
            seed = seed * 1103515245u + 12345u;
            text += ' ';
            text += words[(seed >> 16) % 12];
        }
        return text;
    }
    // Rows first..last show text lines from line n on.
    void show_lines(int first, int last, int n) {
        for (int row = first; row <= last; ++row) put_line(row, text_of(n++));
    }
    // Plays one frame on the model; returns its bytes.
    std::string frame(int cursor_column = 0, int cursor_row = 0) {
        terminal_output_frame(out, grid.data(), cursor_column, cursor_row, true);
        screen->play(out.bytes);
        return out.bytes;
    }
    // Every cell shows the grid's character in its colours (blanks: background only).
    void expect_screen_is_grid() {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const video_cell& want = at(column, row);
                const model_cell& got = screen->at(column, row);
                terminal_pen pen = terminal_pen_for(caps, want.attribute, true);
                bool blank = want.character == ' ' || want.character == 0;
                ASSERT_EQ(got.character, blank ? ' ' : want.character)
                    << "column " << column << " row " << row;
                if (blank)
                    ASSERT_EQ(got.pen.background, pen.background)
                        << "column " << column << " row " << row;
                else
                    ASSERT_TRUE(got.pen == pen) << "column " << column << " row " << row;
            }
    }
};

struct band_case {
    const char* name;
    int top, bottom;     // rows of the band
    int shift;           // below 0: the text moves up
    const char* first;   // the delete or insert line sent first
    const char* second;  // and the one after it, or ""
};

// A status row and a rule above the band, and with bottom < 24 a fixed row
// below it: only the band moves.
const band_case bands[] = {
    {"text_up_one_line", 2, 24, -1, "\033[M", ""},
    {"text_down_one_line", 2, 24, 1, "\033[L", ""},
    {"text_up_three_lines", 2, 24, -3, "\033[3M", ""},
    {"band_above_a_fixed_row_up", 2, 22, -1, "\033[M", "\033[L"},
    {"band_above_a_fixed_row_down", 2, 22, 2, "\033[2M", "\033[2L"},
};

class TerminalScrollBand : public TerminalScroll,
                           public ::testing::WithParamInterface<band_case> {};

TEST_P(TerminalScrollBand, MovesTheBandAndDrawsOnlyWhatItUncovers) {
    const band_case& c = GetParam();
    start();
    put_line(0, "status line", 0x1E);
    put_line(1, std::string(80, '-'));
    show_lines(c.top, c.bottom, 100);
    for (int row = c.bottom + 1; row < rows; ++row)
        put_line(row, "fixed row " + std::to_string(row), 0x4F);
    frame();
    expect_screen_is_grid();

    show_lines(c.top, c.bottom, 100 - c.shift);
    std::string bytes = frame(0, c.top);
    size_t first = bytes.find(c.first);
    EXPECT_NE(first, std::string::npos) << bytes;
    if (*c.second) {
        EXPECT_GT(bytes.find(c.second), first) << bytes;
    }
    int k = c.shift < 0 ? -c.shift : c.shift;
    // Allows 80 bytes for each uncovered row and 60 for moves and colours: 140 for a shift of one,
    // far less than redrawing the band.
    EXPECT_LT(bytes.size(), static_cast<size_t>(k * 80 + 60))
        << "only the uncovered rows are drawn";
    expect_screen_is_grid();
}

INSTANTIATE_TEST_SUITE_P(Bands, TerminalScrollBand, ::testing::ValuesIn(bands),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TerminalScroll, BlankRowsAreNotScrolledButErased) {
    start();
    for (int row = 5; row < rows; ++row) put_line(row, "text on every row");
    frame();
    for (int row = 5; row < rows; ++row) put_line(row, "");
    EXPECT_EQ(frame(0, 5), "\033[6H\033[J");
    expect_screen_is_grid();
}

TEST_F(TerminalScroll, UnknownRowsAreDrawnNotMoved) {
    start();
    show_lines(0, 24, 1);
    frame();
    terminal_output_forget(out);
    // One line further on, this would be a plain scroll by one if the output still knew what the
    // rows showed.
    show_lines(0, 24, 2);
    std::string bytes = frame();
    EXPECT_EQ(bytes.find("\033[M"), std::string::npos);
    expect_screen_is_grid();
}

// Random frames of scrolled bands, edited rows, colour changes and blank
// stretches: the model terminal shows the grid after every one, with and
// without background erase.
TEST_F(TerminalScroll, RandomFramesLeaveTheTerminalShowingTheGrid) {
    for (bool erase_background : {true, false}) {
        start(erase_background);
        // Fixed seeds make a failing round come up again on the next run.
        std::mt19937 random(erase_background ? 7 : 11);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        int first_line = 1000, scrolled = 0;
        show_lines(2, 24, first_line);
        for (int round = 0; round < 300; ++round) {
            switch (pick(0, 5)) {
            case 0:
            case 1: {  // the text scrolls within a band
                int top = pick(0, 20), bottom = pick(top + 1, 24);
                // Keeps at least one row of the band: rows 3 to 10 are eight rows and move by at
                // most seven.
                int shift = pick(-(bottom - top), bottom - top);
                // Source and target rows overlap, so the rows are read from a copy.
                std::vector<video_cell> before(grid);
                for (int row = top; row <= bottom; ++row) {
                    // With a shift of -1, row 5 takes row 6. Rows whose source lies outside the
                    // band get new lines, numbered from 1000 up and so distinct from the 0 to 50
                    // used for single changed rows.
                    int from = row - shift;
                    if (from >= top && from <= bottom)
                        std::copy_n(&before[from * columns], columns, &at(0, row));
                    else
                        put_line(row, text_of(first_line++));
                }
                break;
            }
            case 2:  // a row changes
                put_line(pick(0, 24), text_of(pick(0, 50)), pick(0, 1) ? white_on_blue : 0x4E);
                break;
            case 3:  // a few cells change colour
                // Any attribute may come up, bright backgrounds included, and blanks can be hit as
                // well as text.
                for (int n = pick(1, 10); n > 0; --n)
                    at(pick(0, 79), pick(0, 24)).attribute = static_cast<uint8_t>(pick(0, 255));
                break;
            case 4:  // rows go blank
                for (int row = pick(0, 24), n = pick(1, 5); n > 0 && row < rows; --n, ++row)
                    put_line(row, "");
                break;
            case 5:  // the same frame again
                break;
            }
            int column = pick(0, 79), row = pick(0, 24);
            std::string bytes = frame(column, row);
            // Counts frames with a line insert or delete. Reverse index has no bracket after ESC
            // and does not match.
            scrolled += std::regex_search(bytes, std::regex("\033\\[[0-9]*[LM]"));
            ASSERT_NO_FATAL_FAILURE(expect_screen_is_grid()) << "round " << round;
            ASSERT_EQ(screen->cursor_column(), column) << "round " << round;
            ASSERT_EQ(screen->cursor_row(), row) << "round " << round;
        }
        // Without this the test would also pass if every frame were simply redrawn.
        EXPECT_GT(scrolled, 30) << "bands were moved by the terminal";
    }
}

}  // namespace
