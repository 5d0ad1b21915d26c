// Row 0: geometry, report, messages and notices, the menu stack on the
// status line, the message table and the small formatting routines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "input/input_mode.h"
#include "input/macro_keys.h"
#include "platform/locale.h"
#include "screen/options_record.h"
#include "screen/prompts.h"
#include "screen/screen_fixture.h"
#include "screen/status_line.h"
#include "support/screen_text.h"
#include "support/utf8_texts.h"

namespace {

// The 40 columns of the message area.
std::string message_area() { return screen_text(status_line.message_column, 0, message_width); }
// Fills the text with blanks to the width of the message area, so a comparison also catches
// leftovers of an earlier message: "hello" gets 35 blanks. The text must not be longer than
// message_width, because the subtraction is unsigned and would wrap to a huge count. It counts
// bytes, so it suits ASCII texts.
std::string padded(const std::string& text) {
    return text + std::string(message_width - text.size(), ' ');
}

// The mode text takes the last 9 columns, and the message area starts 2 columns after the name
// field's width. Widening the screen shares the extra columns between the name and the space after
// the message: from 80 to 132 the name field grows by 27 and the mode column moves by 52.
TEST(status_geometry, follows_the_screen_width) {
    struct cas {
        int width, mode, name, message;
    };
    for (cas c : {cas{80, 71, 23, 25}, {81, 72, 24, 26}, {100, 91, 34, 36}, {132, 123, 50, 52}}) {
        // No screen is started here; the geometry is computed from this global alone, so it has to
        // be set before each call.
        screen_columns = c.width;
        compute_status_geometry();
        EXPECT_EQ(status_line.mode_column, c.mode) << c.width;
        EXPECT_EQ(status_line.name_width, c.name) << c.width;
        EXPECT_EQ(status_line.message_column, c.message) << c.width;
    }
}

// The tables are indexed by code, so the order of the entries matters as much as their wording.
// Inserting a text in the middle shifts the ones after it and fails here.
TEST(message_table, texts_stand_exactly) {
    const char* const messages[] = {
        "No File Selected to Write",       "No File Selected to Read",
        "No File Selected to Open",        " - Select/Type Filename to Write",
        " - Select/Type Filename to Read", " - Select/Type Filename to Open",
        "ENTER (return to editing)",       "ESC-h for Help                          ",
        "Invalid menu selection",          "File: ",
        "Find (F10 to clear): ",           "Replace (F10 to clear): "};
    for (int i = 0; i < message_count; ++i) EXPECT_STREQ(message_texts[i], messages[i]) << i;
    // The resting text is 14 characters and 26 blanks, exactly the message area, so drawing it
    // also wipes the message before it.
    EXPECT_EQ(std::strlen(message_texts[msg_resting]), 40u);
    const char* const errors[] = {"ESC-h for Help",
                                  "Unknown command",
                                  "Insufficient memory",
                                  "Could not open requested file",
                                  "Filename too large",
                                  "Linked list error",
                                  "    End of list",
                                  "No current file",
                                  "Not a text file (ENTER to continue)",
                                  "Not a regular file"};
    // Must hold before the loop, which would otherwise read past the end of the expected list when
    // an error is added to the table.
    ASSERT_EQ(std::size(errors), static_cast<size_t>(error_count));
    for (int i = 0; i < error_count; ++i) EXPECT_STREQ(error_texts[i], errors[i]) << i;
    // Each mode text is 9 characters, so a new one covers the old one completely, up to the end of
    // the row.
    EXPECT_STREQ(mode_texts[0], "      INS");
    EXPECT_STREQ(mode_texts[1], "      OVR");
    EXPECT_STREQ(mode_texts[2], "      CMD");
}

// The three dots count towards the width: 30 characters at width 22 become the dots and the last
// 19. A text that fits exactly is not cut, and a width below 3 gets just that many dots, down to
// an empty string at 0.
TEST(shorten_left, keeps_the_end_and_marks_the_cut) {
    struct cas {
        const char* text;
        int width;
        const char* out;
    };
    for (cas c : {cas{"abcdefghijklmnopqrstuvwxyz0123", 22, "...lmnopqrstuvwxyz0123"},
                  {"short.txt", 22, "short.txt"},
                  {"exactly", 7, "exactly"},
                  {"exactly8", 7, "...tly8"},
                  {"abcdef", 2, ".."},
                  {"abc", 0, ""}}) {
        char out[64];
        shorten_left(c.text, out, c.width);
        EXPECT_STREQ(out, c.out) << c.text << " / " << c.width;
    }
}

// Gives every test 24 lines with the first one current, and a 9-character name that fits its field
// uncut.
struct status_line_test : screen_test {
    void SetUp() override {
        screen_test::SetUp();
        screen_load_lines(numbered_lines(24));
        std::strcpy(status_line.current_file_name, "notes.txt");
    }
};

// In a UTF-8 terminal the cut of a long text keeps whole characters and
// counts cells; elsewhere it is shorten_left's.
TEST(shorten_left_to_cells, cuts_by_cells_at_the_end_of_a_character) {
    using namespace utf8_text;
    const std::string cjk = std::string(nihongo) + nihongo + ".txt";  // 16 cells, 22 bytes
    // The width of 14 yields 13 cells: dots 3, three wide characters 6, ".txt" 4. One more wide
    // character would need 15, so a cell is left unused. A letter with its combining mark counts
    // as one cell, which is why the fourth row fits in 5. With terminal_utf8 off the same text is
    // measured as 22 bytes, and the cut keeps the last 13 of them.
    const struct {
        bool utf8;
        std::string text;
        int width;
        std::string out;
    } rows[] = {
        {true, cjk, 16, cjk},
        {true, cjk, 15, "..." + std::string(go) + nihongo + ".txt"},
        {true, cjk, 14, "..." + std::string(nihongo) + ".txt"},  // not half of 語
        {true, std::string(cafe) + std::string(e_and_mark), 5, std::string(cafe) + e_and_mark},
        {true, "abcdef", 2, ".."},
        {false, cjk, 16, "..." + cjk.substr(cjk.size() - 13)},
    };
    for (const auto& r : rows) {
        terminal_utf8 = r.utf8;
        EXPECT_EQ(shorten_left_to_cells(r.text.c_str(), r.width), r.out) << r.width;
    }
    // The flag is global and would carry over into the tests that expect one cell per byte.
    terminal_utf8 = false;
}

// A message in a UTF-8 terminal: whole characters up to the 40 bytes the
// area holds, its cells blank after them, so no tail of a longer one stays.
TEST_F(status_line_test, a_utf8_message_shows_whole_characters) {
    using namespace utf8_text;
    terminal_utf8 = true;
    std::string cjk;
    // Each character is 3 bytes, so 13 of them (39 bytes) fit in the 40 and a fourteenth would be
    // split. They cover 26 cells, which leaves 14 blanks.
    for (int i = 0; i < 5; ++i) cjk += nihongo;  // 45 bytes
    show_message(cjk.c_str());
    EXPECT_EQ(message_area(), cjk.substr(0, 39) + std::string(14, ' '));
    show_message((std::string(cafe) + " " + invalid).c_str());
    EXPECT_EQ(message_area(), std::string(cafe) + " " + invalid + std::string(34, ' '));
    // The invalid byte sits in the sixth cell, after four letters and a blank, and is set apart
    // from ordinary text by its attribute.
    EXPECT_NE(screen_attribute(status_line.message_column + 5, 0),
              screen_attribute(status_line.message_column, 0));
    terminal_utf8 = false;
}

// show_message stores the padded text as well as drawing it, and sets message_pending;
// clear_message, called here in place of a key press, puts the resting text back and resets the
// flag. A text longer than 40 characters is cut, so the column after the area stays blank.
TEST_F(status_line_test, a_message_fills_the_area_and_the_next_key_brings_the_resting_text) {
    show_message("Maximum line size reached");
    EXPECT_EQ(message_area(), padded("Maximum line size reached"));
    EXPECT_STREQ(status_line.message_text, padded("Maximum line size reached").c_str());
    EXPECT_EQ(status_line.message_pending, 1);
    EXPECT_EQ(screen_cursor(), (screen_position{0, 2})) << "back at the text cursor";
    clear_message();
    EXPECT_EQ(message_area(), padded("ESC-h for Help"));
    EXPECT_EQ(status_line.message_pending, 0);

    show_message("0123456789012345678901234567890123456789TOO LONG");
    EXPECT_EQ(message_area(), "0123456789012345678901234567890123456789");
    EXPECT_EQ(screen_char(status_line.message_column + 40, 0), ' ');
}

TEST_F(status_line_test, full_status_line_in_text_entry_and_command_mode) {
    // The cells add up to 80: the name 9, blanks up to column 66, the flags "(i)", then 8 blanks,
    // of which 2 finish the flags field and 6 begin the mode text.
    report(redraw_row, error_none, mode_insert);
    // Auto indent is on by default: the flags field shows (i).
    EXPECT_EQ(screen_row(0),
              "notes.txt" + std::string(57, ' ') + "(i)" + std::string(8, ' ') + "INS");
    EXPECT_EQ(input_modes.input_mode, mode_insert);
    EXPECT_EQ(status_line.shown_mode, mode_insert);
    report(redraw_row, error_none, mode_command);
    std::string row = screen_row(0);
    EXPECT_EQ(row.substr(0, 2), "% ");
    EXPECT_EQ(row.substr(71), "      CMD");
    EXPECT_EQ(input_modes.input_mode, mode_command);
    // redraw_changes draws the mode text here because the mode differs from the command mode shown
    // before. Calling it with the same mode would not test that.
    report(redraw_changes, error_none, mode_overwrite);
    EXPECT_EQ(screen_row(0).substr(71), "      OVR") << "a mode change redraws the mode text";
    EXPECT_EQ(screen_cursor(), (screen_position{0, 2}));
}

// At 80 columns name_width is 23 and its last cell stays blank, which leaves 22: the dots and the
// last 19 of 30 characters, hence substr(11).
TEST_F(status_line_test, a_long_name_is_shortened_from_the_left) {
    std::strcpy(status_line.current_file_name, "/home/user/projects/report.txt");  // 30 characters
    report(redraw_row, error_none, mode_insert);
    EXPECT_EQ(screen_text(0, 0, 22), "..." + std::string(status_line.current_file_name).substr(11));
    EXPECT_EQ(screen_char(22, 0), ' ');
}

// The letters stand in the fixed order m, w, i and close up to the left, with blanks filling the
// field to 5 cells. A shorter set therefore erases a longer one: "(i)" drawn after "(mwi)" leaves
// no stray letters.
TEST_F(status_line_test, flags_field_shows_only_what_is_on) {
    struct cas {
        int recording, wrapping, indent;
        const char* field;
    };
    for (cas c : {cas{0, 1, 0, "(w)  "},
                  {0, 0, 0, "     "},
                  {1, 1, 1, "(mwi)"},
                  {0, 0, 1, "(i)  "},
                  {1, 0, 0, "(m)  "}}) {
        macro_keys.read_state = c.recording ? read_recording : read_keyboard;
        options.text_wrapping = c.wrapping;
        options.auto_indent = c.indent;
        report(redraw_row, error_none, mode_insert);
        EXPECT_EQ(screen_text(66, 0, 5), c.field);
    }
}

TEST_F(status_line_test, an_error_code_is_shown_once_and_the_pending_code_reset) {
    show_message("Maximum line size reached");
    // The pending code is reset when the same error is reported: 3 is the index of "Could not open
    // requested file" in the table. The 7 set further down does not match the reported "Unknown
    // command", so it is kept for its own report.
    status_line.error_code = 3;
    report(redraw_changes, error_cannot_open, mode_insert);
    EXPECT_EQ(message_area(), padded("Could not open requested file"));
    EXPECT_EQ(status_line.error_code, 0);
    status_line.error_code = 7;
    report(redraw_changes, error_unknown_command, mode_insert);
    EXPECT_EQ(message_area(), padded("Unknown command"));
    EXPECT_EQ(status_line.error_code, 7) << "another pending code stays";
}

TEST_F(status_line_test, a_notice_takes_the_whole_row) {
    report(redraw_row, error_none, mode_insert);
    show_notice("Trel: Too many files - not all will be opened");
    EXPECT_EQ(screen_row_trimmed(0), "Trel: Too many files - not all will be opened");
    // 99 matches no real mode, so the next report finds a difference and draws the mode text even
    // with redraw_changes. Without it the notice would keep covering that end of the row.
    EXPECT_EQ(status_line.shown_mode, 99);
    EXPECT_STREQ(status_line.message_text, " ") << "the message area keeps its text";
    report(redraw_changes, error_none, mode_insert);
    EXPECT_EQ(screen_row(0).substr(71), "      INS") << "the next report draws the mode again";
}

// While prompt_stack holds a menu, show_message just stores its text and report leaves row 0
// alone. Popping the last menu redraws the status line with the stored message, and puts the input
// mode back to the text entry mode although command mode was reported meanwhile.
TEST_F(status_line_test, a_message_while_a_menu_is_up_waits_for_the_status_line) {
    report(redraw_row, error_none, mode_insert);
    push_message("Block: Copy  Move  Delete");
    std::string menu_row = screen_row(0);
    show_message("Nothing to paste");
    EXPECT_EQ(screen_row(0), menu_row);
    report(redraw_changes, error_none, mode_command);
    EXPECT_EQ(screen_row(0), menu_row) << "the menu line stays";
    pop_message();
    EXPECT_TRUE(pointer_stack_empty(&prompt_stack));
    EXPECT_EQ(screen_text(0, 0, 9), "notes.txt");
    EXPECT_EQ(message_area(), padded("Nothing to paste"));
    EXPECT_EQ(screen_row(0).substr(71), "      INS");
    EXPECT_EQ(input_modes.input_mode, input_modes.text_entry_mode);
}

// pop_message removes the top entry and shows the one below it, or the status line when none is
// left. So every push needs its own pop.
TEST_F(status_line_test, menus_nest_and_come_back_in_order) {
    const char* menus[] = {"Quit: Abandon  Write", "Sure? Yes  No", "Really? Yes  No"};
    for (const char* m : menus) {
        push_message(m);
        EXPECT_EQ(screen_row_trimmed(0), m);
    }
    EXPECT_EQ(prompt_stack.count, 3);
    pop_message();
    EXPECT_EQ(screen_row_trimmed(0), menus[1]);
    EXPECT_EQ(prompt_stack.count, 2);
    pop_message();
    EXPECT_EQ(screen_row_trimmed(0), menus[0]);
    pop_message();
    EXPECT_EQ(screen_text(0, 0, 9), "notes.txt");
    EXPECT_EQ(prompt_stack.count, 0);
    pop_message();  // one too many: the status line again, nothing breaks
    EXPECT_EQ(screen_text(0, 0, 9), "notes.txt");
}

TEST_F(status_line_test, an_eleventh_menu_is_shown_but_not_kept) {
    const char* menu = "menu";
    for (int i = 0; i < 10; ++i) push_message(menu);
    push_message("eleventh");
    EXPECT_EQ(screen_row_trimmed(0), "eleventh");
    EXPECT_EQ(prompt_stack.count, 10);
    // Compares addresses, not characters: the stack holds the caller's pointer, so a menu's text
    // has to stay alive until it is popped. The tenth entry on top shows that the eleventh push
    // replaced nothing.
    EXPECT_EQ(pointer_stack_top(&prompt_stack), menu);
}

// Playing a macro suppresses the drawing but not the state behind it. The mode is set, the menu is
// counted and the message text becomes the resting one, so the screen can be drawn correctly once
// playback ends.
TEST_F(status_line_test, nothing_is_drawn_while_a_macro_plays) {
    report(redraw_row, error_none, mode_insert);
    std::string before = screen_dump();
    macro_keys.read_state = read_playing;
    show_message("stored");
    show_notice("notice");
    report(redraw_row, error_no_memory, mode_overwrite);
    push_message("menu");
    clear_message();
    EXPECT_EQ(screen_dump(), before);
    EXPECT_EQ(input_modes.input_mode, mode_overwrite) << "the mode is still set";
    EXPECT_EQ(prompt_stack.count, 1);
    macro_keys.read_state = read_keyboard;
    // Takes the menu off the stack directly, because pop_message would draw the status line now
    // that the keyboard is being read again.
    pointer_stack_pop(&prompt_stack);
    EXPECT_STREQ(status_line.message_text, padded("ESC-h for Help").c_str());
}

TEST_F(status_line_test, first_key_redraws_the_whole_status_line) {
    term_print(0, 0, cursor_stays, "DOS Trel-386 v3.5g");
    status_line.first_key_pending = 1;
    // With no message pending, the redraw can come from first_key_pending alone. The name field is
    // 23 cells wide and so wipes the whole 18-character title printed above.
    status_line.message_pending = 0;
    clear_message();
    EXPECT_EQ(status_line.first_key_pending, 0);
    EXPECT_EQ(screen_text(0, 0, 23), "notes.txt              ");
    EXPECT_EQ(message_area(), padded("ESC-h for Help"));
    EXPECT_EQ(screen_row(0).substr(71), "      INS");
}

TEST_F(status_line_test, position_message) {
    for (int i = 1; i < 12; ++i) current_line = next_line(current_line);
    current_line_number_cache = 12;
    view.cursor_column = 4;
    show_position();
    EXPECT_EQ(message_area(), padded("ln:12 col:5  50% (24 lines)"));
}

// The arrow takes the first two cells of the mode column, which are blanks in the mode texts, so
// it hides no letters. The first hex digit of the attribute follows options.background. The second
// is 4 for the arrow on background 1 but 1 on background 4, so the two digits stay different.
TEST_F(status_line_test, scroll_indicator_marks_a_scrolled_view) {
    options.background = 1;
    draw_scroll_indicator();
    EXPECT_EQ(screen_text(71, 0, 2), "  ");
    EXPECT_EQ(screen_attribute(71, 0), 0x17);
    hscroll_to(5);
    draw_scroll_indicator();
    EXPECT_EQ(screen_text(71, 0, 2), "<-");
    EXPECT_EQ(screen_attribute(72, 0), 0x14);
    options.background = 4;
    draw_scroll_indicator();
    EXPECT_EQ(screen_attribute(71, 0), 0x41);
}

struct status_line_size_test : screen_size_test {};

TEST_P(status_line_size_test, status_line_layout) {
    int w = GetParam().columns;
    screen_load_lines(numbered_lines(3));
    // The name has 50 characters because the field at 132 columns shows 49. A shorter name would
    // fit there uncut, and the check for the dots would fail at that size.
    std::strcpy(status_line.current_file_name,
                "a_file_name_that_is_far_too_long_for_any_field.txt");
    options.text_wrapping = 1;
    options.auto_indent = 0;
    report(redraw_row, error_none, mode_overwrite);
    show_message("hello");
    std::string row = screen_row(0);
    EXPECT_EQ(row.substr(w - 9), "      OVR");
    EXPECT_EQ(row.substr(w - 14, 3), "(w)");
    EXPECT_EQ(row.substr(status_line.message_column, 40), padded("hello"));
    EXPECT_EQ(row.substr(0, 3), "...");
    // The last character of the name stands just before the blank that separates it from the
    // message area: cells 21 and 22 at 80 columns, 48 and 49 at 132.
    EXPECT_EQ(row[status_line.name_width - 2], 't');
    EXPECT_EQ(row[status_line.name_width - 1], ' ');
}
INSTANTIATE_TEST_SUITE_P(sizes, status_line_size_test, ::testing::ValuesIn(layout_sizes));

}  // namespace
