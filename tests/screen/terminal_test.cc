// The terminal layer: start and end, moves with horizontal scrolling over the
// 512-column line space, the drawing operations and the colour table.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "options/options.h"
#include "screen/screen_fixture.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "support/screen_text.h"

namespace {

// A line long enough to scroll over: column i holds a letter that names it.
std::string long_line(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>('A' + (i / 10) % 26);
    return text;
}

// What a text row must show of text for the current view.
std::string expected_row(const std::string& text) {
    std::string shown;
    for (int c = terminal.view_left; c <= terminal.view_right; ++c) {
        char ch = c < static_cast<int>(text.size()) ? text[c] : ' ';
        shown += ch == '\t' ? '?' : ch;
    }
    return shown;
}

struct terminal_test : screen_test {
    std::vector<std::string> lines = {long_line(512), long_line(100), "a\tb", "", long_line(300)};
    void SetUp() override {
        screen_test::SetUp();
        screen_load_lines(lines);
        redraw_text();
    }
    void expect_rows_follow_view() {
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(screen_row(2 + static_cast<int>(i)), expected_row(lines[i]))
                << "row " << 2 + i << " for view " << terminal.view_left;
    }
};

TEST_F(terminal_test, start_sets_the_size_and_view_from_the_grid) {
    EXPECT_EQ(screen_columns, 80);
    EXPECT_EQ(screen_rows, 25);
    EXPECT_EQ(terminal.pad_width, 512);
    EXPECT_EQ(terminal.view_width, 80);
    EXPECT_EQ(get_view_left(), 0);
    EXPECT_EQ(get_view_right(), 79);
    EXPECT_EQ(terminal.terminal_window, 0);
    EXPECT_EQ(screen_attribute(40, 12), 0x17);
}

TEST_F(terminal_test, moves_scroll_with_a_margin_of_ten) {
    struct step {
        int column, row, left;
        screen_position cursor;  // column -1: the cursor does not move
    };
    const step steps[] = {
        {85, 5, 16, {69, 5}},                            // past the right edge
        {3, 5, 0, {3, 5}},                               // 3 - 10 is below 0
        {200, 2, 131, {69, 2}}, {150, 6, 131, {19, 6}},  // inside: no scroll
        {120, 3, 110, {10, 3}}, {600, 4, 432, {-1, 0}},  // clamped; 600 is still outside
        {100, 0, 432, {-1, 0}},                          // rows 0 and 1 never scroll
        {5, 1, 432, {5, 1}},
    };
    for (const step& s : steps) {
        screen_position before = screen_cursor();
        term_move(s.column, s.row);
        EXPECT_EQ(get_view_left(), s.left) << "to " << s.column;
        EXPECT_EQ(get_view_right(), s.left + 79) << "to " << s.column;
        EXPECT_EQ(screen_cursor(), s.cursor.column < 0 ? before : s.cursor) << "to " << s.column;
        expect_rows_follow_view();
    }
}

TEST_F(terminal_test, scrolling_shifts_rows_to_show_the_view) {
    const int lefts[] = {1, 11, 40, 200, 432, 431, 352, 0, 300, 299, 5};
    for (int left : lefts) {
        win_move(terminal.terminal_window, 7, 20);
        hscroll_to(left);
        EXPECT_EQ(get_view_left(), left);
        EXPECT_EQ(get_view_right(), left + 79);
        expect_rows_follow_view();
        EXPECT_EQ(screen_cursor(), (screen_position{7, 20})) << "the cursor is put back";
        EXPECT_EQ(screen_row_trimmed(2 + static_cast<int>(lines.size())), "");
    }
    hscroll_to(600);
    EXPECT_EQ(get_view_left(), 432);
    EXPECT_EQ(get_view_right(), 511);
    hscroll_to(-5);
    EXPECT_EQ(get_view_left(), 0);
}

TEST_F(terminal_test, percentage_scrolls) {
    scroll_view_right(50);
    EXPECT_EQ(get_view_left(), 40);
    EXPECT_EQ(get_view_right(), 119);
    hscroll_to(20);
    scroll_view_left(50);
    EXPECT_EQ(get_view_left(), 0);
    hscroll_to(100);
    scroll_view_left(50);
    EXPECT_EQ(get_view_left(), 60);
    hscroll_to(420);
    scroll_view_right(50);  // right 499 is not below 472: 472, clamped
    EXPECT_EQ(get_view_left(), 432);
    expect_rows_follow_view();
}

TEST_F(terminal_test, addch_in_the_last_column_scrolls_one_and_writes_left_of_it) {
    term_move(79, 12);
    term_addch('x');
    EXPECT_EQ(get_view_left(), 1);
    EXPECT_EQ(screen_char(78, 12), 'x');
    EXPECT_EQ(term_cursor_column(), 79);

    term_move(10, 12);
    term_addch(7);
    EXPECT_EQ(term_cursor_column(), 10 - 1) << "line column 10 is screen column 9";
    EXPECT_EQ(screen_char(9, 12), ' ') << "the bell writes nothing";
    term_addch('\t');
    EXPECT_EQ(screen_char(9, 12), '?');
    EXPECT_EQ(screen_attribute(9, 12), 0x17);

    term_print(79, 0, cursor_stays, "");
    term_addch('m');
    EXPECT_EQ(get_view_left(), 1) << "the status line does not scroll the text rows";
    EXPECT_EQ(screen_char(79, 0), 'm');
}

TEST_F(terminal_test, highlights_pick_a_foreground_that_stands_out) {
    struct cas {
        int background, print_fg, addch_fg;
    };
    for (cas c : {cas{1, 4, 4}, cas{4, 1, 1}, cas{0, 1, 4}}) {
        options.background = static_cast<int16_t>(c.background);
        term_print_highlight(3, 0, cursor_stays, "hi");
        EXPECT_EQ(screen_attribute(3, 0), c.background * 16 + c.print_fg);
        EXPECT_EQ(screen_text(3, 0, 2), "hi");
        term_move(20, 5);
        term_addch_highlight('k');
        EXPECT_EQ(screen_attribute(20, 5), c.background * 16 + c.addch_fg);
        EXPECT_EQ(term_cursor_column(), 21);
    }
}

// Records of the given texts, freed with the fixture.
struct drawn_lines {
    std::vector<line_record*> records;
    const line_record* operator()(const std::string& text) {
        records.push_back(line_record_of(text.data(), static_cast<int32_t>(text.size())));
        return records.back();
    }
    ~drawn_lines() {
        for (line_record* r : records) line_record_free(r);
    }
};

TEST_F(terminal_test, draw_segment_shows_the_visible_part) {
    drawn_lines line;
    term_move(0, 10);
    term_draw_segment(line(std::string("ab\tc\x01") + "d"), 0);
    EXPECT_EQ(screen_row_trimmed(10), "ab?c d");
    EXPECT_EQ(screen_attribute(0, 10), 0x17);

    // A start at the end of a shortened line wipes one cell.
    term_move(0, 10);
    term_draw_segment(line("ab\tc"), 4);
    EXPECT_EQ(screen_row_trimmed(10), "ab?c d");
    term_draw_segment(line("ab\tc"), 5);
    EXPECT_EQ(screen_row_trimmed(10), "ab?c");

    hscroll_to(10);
    term_move(12, 11);
    term_draw_segment(line("0123456789abcdef"), 0);
    EXPECT_EQ(screen_row_trimmed(11), "abcdef");
    term_move(12, 11);
    term_draw_segment(line("short"), 0);  // ends left of the view: nothing
    EXPECT_EQ(screen_row_trimmed(11), "abcdef");

    options.foreground = 2;
    options.background = 0;
    term_draw_line(10, 12, cursor_to_text, line("0123456789XY"), 0);
    EXPECT_EQ(screen_row_trimmed(12), "XY");
    EXPECT_EQ(screen_attribute(0, 12), 0x02);
    EXPECT_EQ(screen_cursor(), (screen_position{0, 2})) << "restored to the text cursor";
}

TEST_F(terminal_test, last_column_shows_the_character_at_view_right) {
    const line_record* first = current_text_state.lines.first;
    term_move(0, 2);
    term_delch();
    EXPECT_EQ(screen_char(79, 2), ' ');
    term_draw_last_column(first);
    EXPECT_EQ(screen_char(79, 2), lines[0][79]);
    const line_record* third = next_line(next_line(first));
    term_move(0, 4);
    term_draw_last_column(third);
    EXPECT_EQ(screen_char(79, 4), ' ') << "a short line leaves the column alone";
}

TEST_F(terminal_test, insert_operations_scroll_when_the_text_passes_the_edge) {
    term_move(5, 2);
    term_insch('Q');
    EXPECT_EQ(screen_text(4, 2, 3), "AQA");
    EXPECT_EQ(term_cursor_column(), 6);
    term_move(79, 6);
    term_insch('R');
    EXPECT_EQ(get_view_left(), 1);
    EXPECT_EQ(screen_char(78, 6), 'R');
    EXPECT_EQ(term_cursor_column(), 79);

    hscroll_to(0);
    term_move(75, 7);
    term_insstr("123456789");  // 75 + 9 > 80: scrolls by 4
    EXPECT_EQ(get_view_left(), 4);
    EXPECT_EQ(screen_text(71, 7, 9), "123456789");
    EXPECT_EQ(term_cursor_column(), 79);

    hscroll_to(0);
    term_move(0, 8);
    term_insstr("ab");
    EXPECT_EQ(screen_text(0, 8, 2), "ab");
    EXPECT_EQ(get_view_left(), 0);
}

TEST_F(terminal_test, erase_left_and_cursor_steps_scroll_at_the_edges) {
    term_move(10, 2);
    term_erase_left();
    EXPECT_EQ(screen_char(9, 2), ' ');
    EXPECT_EQ(term_cursor_column(), 9);

    hscroll_to(20);
    term_move(20, 2);  // screen column 0
    term_erase_left();
    EXPECT_EQ(get_view_left(), 19);
    EXPECT_EQ(screen_char(0, 2), ' ');
    EXPECT_EQ(screen_char(1, 2), lines[0][20]);
    EXPECT_EQ(term_cursor_column(), 0);

    term_cursor_left();
    EXPECT_EQ(get_view_left(), 18);
    EXPECT_EQ(term_cursor_column(), 0);
    term_move(18 + 79, 3);
    term_cursor_right();
    EXPECT_EQ(get_view_left(), 19);
    EXPECT_EQ(term_cursor_column(), 79);
    term_cursor_up();
    EXPECT_EQ(term_cursor_row(), 2);
    term_cursor_down();
    EXPECT_EQ(term_cursor_row(), 3);
}

TEST_F(terminal_test, row_operations_keep_the_cursor_column) {
    term_move(6, 3);
    term_insert_row(4);
    EXPECT_EQ(screen_row_trimmed(4), "");
    EXPECT_EQ(screen_row(5), expected_row(lines[2]));
    EXPECT_EQ(screen_cursor(), (screen_position{6, 4}));
    term_delete_row(2);
    EXPECT_EQ(screen_row(2), expected_row(lines[1]));
    EXPECT_EQ(screen_cursor(), (screen_position{6, 2}));
    term_clrtoeol(2);
    EXPECT_EQ(screen_row(2), expected_row(lines[1]).substr(0, 6) + std::string(74, ' '));
    term_clear_below(3);
    EXPECT_EQ(screen_dump(), "\n\n" + screen_row_trimmed(2) + "\n" + std::string(22, '\n'));
}

TEST_F(terminal_test, view_save_reset_and_restore) {
    hscroll_to(100);
    view_save_reset();
    EXPECT_EQ(get_view_left(), 0);
    EXPECT_EQ(get_view_right(), 79);
    term_move(30, 10);
    EXPECT_EQ(term_cursor_column(), 30);
    term_move(120, 10);
    EXPECT_EQ(get_view_left(), 0) << "no scrolling while reset";
    EXPECT_EQ(term_cursor_column(), 30);
    view_restore();
    EXPECT_EQ(get_view_left(), 100);
    EXPECT_EQ(get_view_right(), 179);
    term_move(30, 10);
    EXPECT_EQ(get_view_left(), 20) << "scrolling is enabled again";
}

TEST_F(terminal_test, stored_view_is_taken_without_drawing) {
    std::string before = screen_dump();
    store_view_left(200);
    store_view_right(279);
    EXPECT_EQ(get_view_left(), 200);
    EXPECT_EQ(get_view_right(), 279);
    EXPECT_EQ(screen_dump(), before);
}

TEST_F(terminal_test, apply_colours_recolours_the_screen_and_the_border) {
    options.foreground = 0;
    options.background = 7;
    term_apply_colours();
    EXPECT_EQ(screen_attribute(0, 0), 0x70);
    EXPECT_EQ(screen_attribute(79, 24), 0x70);
    EXPECT_EQ(display_border_colour(), 7);
}

TEST_F(terminal_test, end_gives_back_the_screen_and_the_border) {
    display_set_border(3);
    term_end();
    EXPECT_EQ(screen_dump(), std::string(25, '\n'));
    EXPECT_EQ(screen_attribute(0, 0), 7);
    EXPECT_EQ(display_border_colour(), 0);
    EXPECT_EQ(win_close(0), win_not_open);
    term_init();  // for the fixture's own end
}

TEST(colour_table, names_and_numbers) {
    struct by_name {
        const char* name;
        int number;
    };
    for (by_name c : {by_name{"yellow", 14},
                      {"Default", 1},
                      {"BLUE", 1},
                      {"wHiTe", 7},
                      {"black", 0},
                      {"pink", -2},
                      {"", -2}}) {
        char name[16];
        std::strcpy(name, c.name);
        EXPECT_EQ(colour_by_name(name), c.number) << c.name;
        for (char* p = name; *p; ++p) EXPECT_FALSE(std::islower(static_cast<unsigned char>(*p)));
    }
    struct by_number {
        int number;
        const char* name;
        bool known;
    };
    for (by_number c : {by_number{14, "Yellow", true},
                        {1, "Blue", true},
                        {0, "Black", true},
                        {5, "Magenta", true},
                        {9, "Unknown", false},
                        {-1, "Unknown", false}}) {
        char name[16];
        EXPECT_EQ(colour_name(c.number, name) >= 0, c.known) << c.number;
        EXPECT_STREQ(name, c.name);
    }
    EXPECT_STREQ(colour_names(), "Default  Black  Red  Green  Yellow  Blue  Magenta  Cyan  White");
    EXPECT_EQ(default_foreground(), 7);
    EXPECT_EQ(default_background(), 1);
}

struct terminal_size_test : screen_size_test {};

TEST_P(terminal_size_test, the_view_spans_the_screen_width) {
    int w = GetParam().columns;
    EXPECT_EQ(terminal.view_width, w);
    EXPECT_EQ(get_view_right(), w - 1);
    std::vector<std::string> lines = {long_line(512)};
    screen_load_lines(lines);
    redraw_text();
    term_move(w + 5, 2);
    EXPECT_EQ(get_view_left(), 16);
    EXPECT_EQ(term_cursor_column(), w - 11);
    EXPECT_EQ(screen_row(2), expected_row(lines[0]));
    scroll_view_right(50);
    EXPECT_EQ(get_view_left(), 16 + w / 2);
    EXPECT_EQ(screen_row(2), expected_row(lines[0]));
    hscroll_to(600);
    EXPECT_EQ(get_view_left(), 512 - w);
    EXPECT_EQ(screen_row(2), expected_row(lines[0]));
    term_move(511, screen_rows - 1);
    term_addch('z');
    EXPECT_EQ(screen_char(w - 1, screen_rows - 1), 'z') << "no room to scroll: the last column";
}
INSTANTIATE_TEST_SUITE_P(sizes, terminal_size_test, ::testing::ValuesIn(layout_sizes));

}  // namespace
