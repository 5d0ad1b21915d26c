// The painter and the layout of a line into the cells of its row: what a
// text row shows of its line, which rows are drawn, and the rows a layer
// holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/damage.h"
#include "screen/line_layout.h"
#include "screen/options_record.h"
#include "screen/painter.h"
#include "screen/resize.h"
#include "screen/screen_fixture.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "support/screen_text.h"

namespace {

// Lines are laid into cell vectors and read back as strings, and then the painter is run on a
// screen of loaded lines. The painter tests follow one path: spoil a row with scribble(), mark
// damage or change the view, call paint_text_rows, and read the cells. Marks that survive show a
// row that was not drawn; text in their place shows one that was. The damage record carries the
// work from the marking calls to the painter, so marking has to come before painting.
std::string characters(const std::vector<video_cell>& cells) {
    std::string s;
    for (const video_cell& c : cells) s += static_cast<char>(c.character);
    return s;
}

TEST(line_layout, a_line_shows_one_byte_a_cell_from_the_first_column) {
    struct cas {
        const char* name;
        std::string text;
        int32_t first;
        std::string shown;
    };
    // The second text holds a 0 byte, so its length is given; its literal is split because the c
    // would otherwise be read as part of the hex escape. In the last case, 520 characters seen
    // from column 505 show 7, columns 505 to 511, so the line space ends at 512.
    const cas cases[] = {
        {"plain", "abc", 0, "abc       "},
        {"TAB and the bytes 0 and 1",
         std::string("a\tb\x01"
                     "c\0d",
                     7),
         0, "a?b c d   "},
        {"from a later column", "0123456789abcdef", 12, "cdef      "},
        {"ending left of the view", "short", 6, "          "},
        {"bytes above 127 as they are", "caf\xe9 \xb0", 0, "caf\xe9 \xb0    "},
        {"up to the line space's end", std::string(520, 'x'), 505, "xxxxxxx   "},
    };
    for (const cas& c : cases) {
        line_record* line = line_record_of(c.text.data(), static_cast<int32_t>(c.text.size()));
        std::vector<video_cell> cells(10);
        lay_out_line(line, c.first, cells.data(), 10, 0x2e);
        EXPECT_EQ(characters(cells), c.shown) << c.name;
        // The attribute must also reach the blank cells after the text, or the row's end would
        // keep old colours.
        for (const video_cell& cell : cells) EXPECT_EQ(cell.attribute, 0x2e) << c.name;
        line_record_free(line);
    }
    std::vector<video_cell> cells(4);
    lay_out_line(nullptr, 0, cells.data(), 4, 0x17);
    EXPECT_EQ(characters(cells), "    ") << "no line: a blank row";
}

// What a cell shows in the UTF-8 view, written out: a character's text, ">"
// for the right half of a wide one, "#" for a stand-in and "!XX" for a stray
// byte (both in the swapped colours), each followed by "|".
std::string utf8_cells(const std::vector<video_cell>& cells, uint8_t attribute) {
    std::string s;
    for (const video_cell& c : cells) {
        char text[video_text_room];
        char hex[8];
        const bool swapped = c.attribute == stray_byte_attribute(attribute);
        if (c.character == video_continuation) {
            s += ">";
        } else if (swapped && c.character == ' ') {
            s += "#";
        } else if (swapped) {
            std::snprintf(hex, sizeof hex, "!%02X", static_cast<unsigned>(c.character));
            s += hex;
        } else if (c.character > 0xFF) {
            // A value above 0xFF is a packed character and has to be unpacked; lower ones are
            // single bytes, such as the lone CR, and are copied as they are.
            s.append(text, static_cast<size_t>(video_character_text(c.character, text)));
        } else {
            s += static_cast<char>(c.character);
        }
        s += "|";
    }
    return s;
}

TEST(line_layout, the_utf8_view_shows_a_cluster_a_cell_or_two) {
    struct cas {
        const char* name;
        std::string text;
        int32_t first;
        std::string shown;  // six cells
    };
    const cas cases[] = {
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", 0, "\xC3\xA9|\xE2\x82\xAC| | | | |"},
        {"a base with its mark", "e\xCC\x81x", 0, "e\xCC\x81|x| | | | |"},
        {"wide characters", "\xE6\x97\xA5\xF0\x9F\x98\x80", 0,
         "\xE6\x97\xA5|>|\xF0\x9F\x98\x80|>| | |"},
        {"a stray byte as its glyph, a lone CR as its control glyph", "a\xE9\r", 0,
         "a|!E9|\r| | | |"},
        {"a mark alone, a C1 control", "\xCC\x81\xC2\x85", 0, "#|#| | | | |"},
        {"a wide character cut by the left edge",
         "\xE6\x97\xA5"
         "ab",
         1, "#|a|b| | | |"},
        {"by the right edge", "abcde\xE6\x97\xA5z", 0, "a|b|c|d|e|#|"},
        {"columns, not bytes, from the first", "\xC3\xA9\xC3\xA9\xC3\xA9xyz", 2,
         "\xC3\xA9|x|y|z| | |"},
    };
    // lay_out_line takes the view from this global, not from a parameter. It is put back at the
    // end so that later tests keep the byte view; the EXPECT checks do not leave the function, so
    // a failed case does not skip that.
    const text_view before = current_text_state.view;
    current_text_state.view = text_view_utf8;
    for (const cas& c : cases) {
        line_record* line = line_record_of(c.text.data(), static_cast<int32_t>(c.text.size()));
        std::vector<video_cell> cells(6);
        lay_out_line(line, c.first, cells.data(), 6, 0x17);
        EXPECT_EQ(utf8_cells(cells, 0x17), c.shown) << c.name;
        line_record_free(line);
    }
    current_text_state.view = before;
}

TEST(line_layout, a_line_that_goes_on_shows_the_mark_after_its_text) {
    struct cas {
        const char* name;
        uint8_t below;  // the flags of the record after the line
        int32_t first;
        std::string shown;
    };
    // The line has 12 characters, so its mark belongs to column 12. Seen from column 3 that is
    // cell 9, from column 12 it is cell 0, and from column 13 it has gone off to the left.
    const cas cases[] = {
        {"from column 0", line_continued, 0, "0123456789"},
        {"in the last cell", line_continued, 3, "3456789ab\x1a"},
        {"in the first cell", line_continued, 12, "\x1a         "},
        {"left of the cells", line_continued, 13, "          "},
        {"the record after starts a line", 0, 3, "3456789ab "},
    };
    for (const cas& c : cases) {
        line_list lines{};
        line_record* line = line_record_of("0123456789ab", 12);
        // Set in all the cases, the last one included, where no mark appears: the flag alone is
        // not enough, the record after must be a continuation too.
        line->flags = line_continues;
        line_record* after = line_record_of("next", 4);
        after->flags = c.below;
        list_append(&lines, line);
        list_append(&lines, after);
        std::vector<video_cell> cells(10);
        lay_out_line(line, c.first, cells.data(), 10, 0x2e);
        EXPECT_EQ(characters(cells), c.shown) << c.name;
        EXPECT_EQ(cells[9].attribute, 0x2e) << c.name;
        line_list_free(&lines);
    }
}

// Starts each test with "first", "second" and "third" on rows 2 to 4 and no damage waiting, so
// whatever is painted later comes from the test's own marks.
struct painter_test : screen_test {
    void SetUp() override {
        screen_test::SetUp();
        screen_load_lines({"first", "second", "third"});
        damage_view();
        paint_text_rows();
    }
    // Writes over a row as a layer would, bypassing the painter.
    void scribble(int row) { term_print(0, row, cursor_stays, "####"); }
    std::string raw_row(int row) const {
        std::string s;
        for (int c = 0; c < video_columns; ++c) s += static_cast<char>(video_at(c, row).character);
        // On a blank row the search finds nothing and returns npos; adding 1 wraps to 0, and the
        // whole string is erased, which gives "".
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

TEST_F(painter_test, draws_the_damaged_rows_only_and_leaves_the_cursor) {
    scribble(3);
    scribble(4);
    scribble(10);
    term_move(7, 20);
    damage_row(3);
    damage_row(10);
    paint_text_rows();
    EXPECT_EQ(raw_row(3), "second");
    // The scribble covers four cells, so the d of "third" still shows behind it.
    EXPECT_EQ(raw_row(4), "####d") << "not damaged: left alone";
    EXPECT_EQ(raw_row(10), "") << "below the last line: blank";
    EXPECT_EQ(screen_cursor(), (screen_position{7, 20}));
    EXPECT_FALSE(damage.any);
}

TEST_F(painter_test, rows_are_drawn_in_the_text_colours_from_the_view) {
    options.foreground = colour_green;
    options.background = colour_black;
    // The colours are set after the fixture has painted, and the damage of this scroll is what
    // gets the rows painted again. Two columns drop off the left, so "first" becomes "rst".
    hscroll_to(2);
    EXPECT_TRUE(row_damaged(2) && row_damaged(24)) << "a horizontal scroll damages every row";
    paint_text_rows();
    EXPECT_EQ(raw_row(2), "rst");
    EXPECT_EQ(raw_row(3), "cond");
    // Green on black is 0x02. Row 24 has no text, so its blanks must take the colours as well.
    for (int row : {2, 3, 24}) EXPECT_TRUE(screen_row_attribute_is(row, 0, 79, 0x02)) << row;
}

TEST_F(painter_test, the_rows_end_at_the_views_bottom_line) {
    // "third" is still in the list after this line, but it lies past the view's end, so row 4 must
    // come out blank.
    view.bottom_line = next_line(view.top_line);
    damage_text_rows();
    paint_text_rows();
    EXPECT_EQ(raw_row(3), "second");
    EXPECT_EQ(raw_row(4), "");
}

TEST_F(painter_test, a_layer_keeps_the_rows_it_holds_until_it_goes) {
    // Text rows in screen columns: a panel or a prompt holds them all.
    view_save_reset();
    scribble(5);
    damage_text_rows();
    paint_text_rows();
    EXPECT_EQ(raw_row(5), "####");
    view_restore();
    // The test marks nothing between the restore and this call, yet row 5 is drawn: releasing the
    // rows is enough to bring the text back.
    paint_text_rows();
    EXPECT_EQ(raw_row(5), "");

    // A boxed prompt holds its two text rows.
    boxed_prompt("> a question", 0, information_row);
    // Marks the prompt's two rows along with the rest. Painting passes over those two and draws
    // the others, so "third" appears below the box while the damage stays pending.
    damage_text_rows();
    paint_text_rows();
    EXPECT_EQ(raw_row(information_row), "> a question");
    EXPECT_EQ(raw_row(information_row + 1), std::string(80, '-'));
    EXPECT_EQ(raw_row(information_row + 2), "third");
    EXPECT_TRUE(damage.any) << "the held rows wait";
    restore_box_rows();
    paint_text_rows();
    EXPECT_EQ(raw_row(information_row), "first");
    EXPECT_EQ(raw_row(information_row + 1), "second");
    EXPECT_FALSE(damage.any);
}

TEST_F(painter_test, what_takes_the_text_rows_over_lies_on_the_text_as_it_stands) {
    line_record* first = view.top_line;
    // Changes the record directly, and the mark that follows is not painted here. The screen still
    // shows "first" until view_save_reset runs.
    first->text[0] = 'F';
    damage_row(first_text_row);
    view_save_reset();
    EXPECT_EQ(raw_row(first_text_row), "First") << "painted before the rows are taken over";
    view_restore();
}

TEST_F(painter_test, only_the_marked_cells_of_a_row_are_drawn) {
    scribble(2);
    view.top_line->text[1] = 'I';
    // The end column is not included: 1 and 3 draw columns 1 and 2. "####t" over the text "fIrst"
    // becomes "#Ir#t".
    damage_row_cells(first_text_row, 1, 3);
    paint_text_rows();
    EXPECT_EQ(raw_row(2), "#Ir#t") << "columns 1 and 2 only";
    damage_row_from(first_text_row, 2);
    paint_text_rows();
    EXPECT_EQ(raw_row(2), "#Irst") << "from column 2 to the end of the row";
}

// Rows that keep their lines move with them; the rows they leave, and
// every row when other damage waits, are drawn from the text.
TEST_F(painter_test, rows_that_move_with_their_lines_are_moved) {
    screen_load_lines(numbered_lines(40));
    damage_view();
    paint_text_rows();
    scribble(10);  // a cell of a layer moves with its row, as the line does
    view.top_line = current_line = line_at(1);
    view.bottom_line = line_at(23);
    damage_scrolled(1);
    paint_text_rows();
    EXPECT_EQ(raw_row(2), "line 2");
    EXPECT_EQ(raw_row(9), "#### 9") << "moved, not drawn";
    EXPECT_EQ(raw_row(24), "line 24") << "the row left is drawn";

    // This mark speaks of rows as they lie before the scroll, so it is left waiting on purpose
    // when the scroll is added.
    damage_row(5);
    view.top_line = current_line = line_at(2);
    view.bottom_line = line_at(24);
    damage_scrolled(1);
    paint_text_rows();
    EXPECT_EQ(raw_row(8), "line 9") << "other damage waited: every row drawn";

    // The rows below a row move down one for a line put in there.
    scribble(12);
    damage_rows_moved(7, -1);
    paint_text_rows();
    EXPECT_EQ(raw_row(13), "#### 13") << "moved down with its line";
    EXPECT_EQ(raw_row(7), "line 8") << "the row left, drawn";
    EXPECT_EQ(raw_row(6), "line 7") << "the rows above stay";
}

}  // namespace
