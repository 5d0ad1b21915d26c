// The option menus driven by keys on the headless screen: the texts they
// show, what each key changes, the bell for unlisted keys, and the closing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "input/input_mode.h"
#include "input/keyboard.h"
#include "options/options.h"
#include "options/options_home.h"
#include "options/options_menus.h"
#include "screen/screen_fixture.h"
#include "screen/status_line.h"
#include "support/key_script.h"
#include "support/screen_text.h"

namespace {

// Each test runs the real options menu on a small headless screen with a home directory of its
// own. The home member is built before SetUp and destroyed after TearDown, so the directory exists
// as long as the screen does. A test queues keys, lets the menu use them, and then looks at the
// screen or at the global options.
struct options_menu_test : ::testing::Test {
    temporary_home home;

    void SetUp() override { start(80, 25); }
    void TearDown() override { screen_stop(); }

    void start(int columns, int rows) {
        screen_start(columns, rows);
        setenv("HOME", home.dir().c_str(), 1);  // the menus' own HOME
        term_apply_colours();
        screen_load_lines({"line 1", "line 2", "line 3"});
        damage_view();
        current_text_state.format = 'u';
    }

    // Runs the options menu on the keys; false when it is still waiting for
    // a key once they are used up.
    static bool run(const std::string& script) {
        // The menu reads from this queue, and when it asks for a key that is not there, the
        // headless input throws. That unwinds the menu at the moment it waits, with the screen as
        // the user would see it. A visit that ended this way did not clean up after itself, so
        // restart the screen before the next one.
        headless_queue_keys(key_script(script));
        try {
            options_menu();
        } catch (const headless_keys_exhausted&) {
            return false;
        }
        return true;
    }
};

// What stands on the screen while a menu waits for its next key.
struct shown_case {
    const char* keys;
    const char* message_line;  // row 0, byte for byte; the cursor follows it
    const char* information;   // row 2 between two rule lines; null: no box
};

TEST_F(options_menu_test, each_menu_shows_its_texts) {
    // The table keeps a bare pointer into this string, so the string has to outlive it.
    const std::string saved =
        "> Options saved to $HOME\\trel386.opt - loaded by Trel at next start";
    // Each row stops at a waiting menu. The limits depend on other settings: 81 is refused as
    // right margin on an 80-column screen, and 72 as left margin because the right one is 72.
    // Working colours are kept apart from the displayed ones, so after "cfred" the Query still
    // reports White. An empty colour answer keeps the working colour, as in the row that ends with
    // White on Green.
    const shown_case cases[] = {
        {"", "Tabs  Indent  Wrap  Colors  Match  Fileformat  View  Save : ", nullptr},
        {"t", "Input  Output  Tabstop : ", "> Input xlate ON, Output xlate OFF, Tabstop = 4"},
        {"ti", "Input  Output  Tabstop : ", "> Input xlate OFF, Output xlate OFF, Tabstop = 4"},
        {"tt0<ret>", "Input  Output  Tabstop : ", "Invalid tabstop (1 to 382)"},
        {"i", "Auto Indent ? (Enable/Disable) : ", "Auto Indent ON"},
        {"ix", "Auto Indent ? (Enable/Disable) : ", "Auto Indent OFF"},
        {"w", "Enable  Disable  Left  Right  Justify : ",
         "Text wrapping OFF, Right Justify ON, Left margin: -1, Right margin: 72"},
        {"wj", "Enable  Disable  Left  Right  Justify : ",
         "Text wrapping OFF, Right Justify OFF, Left margin: -1, Right margin: 72"},
        {"wr81<ret>", "Enable  Disable  Left  Right  Justify : ", "Invalid right margin"},
        {"wl72<ret>", "Enable  Disable  Left  Right  Justify : ", "Invalid left margin"},
        {"c", "Palette  Working  Foreground  Background  Apply  Query : ",
         "> Displayed foreground color is White, background color is Blue"},
        {"cp", "Palette  Working  Foreground  Background  Apply  Query : ",
         "> Default  Black  Red  Green  Yellow  Blue  Magenta  Cyan  White"},
        {"cfred<ret>", "Palette  Working  Foreground  Background  Apply  Query : ",
         "> Working foreground color is Red, background color is Blue"},
        {"cf<ret>bgreen<ret>w", "Palette  Working  Foreground  Background  Apply  Query : ",
         "> Working foreground color is White, background color is Green"},
        {"cfred<ret>q", "Palette  Working  Foreground  Background  Apply  Query : ",
         "> Displayed foreground color is White, background color is Blue"},
        {"cfpink<ret>", "Palette  Working  Foreground  Background  Apply  Query : ",
         "Unrecognized color - must be on palette"},
        {"cfblue<ret>a", "Palette  Working  Foreground  Background  Apply  Query : ",
         "> Foreground and Background colors must be different"},
        {"m", "Start-of-line  End-of-line  Case  Query : ",
         "> Find/Replace uses ^ to match Start-ofline, and $ to match End-of-line"},
        {"mc", "Start-of-line  End-of-line  Case  Query : ", "> Find/Replace ignores case"},
        {"mcc", "Start-of-line  End-of-line  Case  Query : ", "> Find/Replace matches case"},
        {"f", "Select text file format - DOS/Win or Linux : ", "> Text file format is Linux"},
        {"fd", "Select text file format - DOS/Win or Linux : ", "> Text file format is DOS/Win"},
        {"v", "Show the file as - Utf-8 or Code page 437 : ", "> File shown as code page 437"},
        {"vu", "Show the file as - Utf-8 or Code page 437 : ", "> File shown as UTF-8"},
        {"vuc", "Show the file as - Utf-8 or Code page 437 : ", "> File shown as code page 437"},
        {"s", "Tabs  Indent  Wrap  Colors  Match  Fileformat  View  Save : ", saved.c_str()},
        {"t<ret>", "Tabs  Indent  Wrap  Colors  Match  Fileformat  View  Save : ", nullptr},
    };
    for (const shown_case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The last visit was cut off while waiting, and its options were changed. The toggles
        // count from the defaults: "mc" ignores case, and "mcc" matches it again only if the
        // setting of the row before is gone.
        screen_stop();
        start(80, 25);
        ASSERT_FALSE(run(c.keys));
        const int length = static_cast<int>(std::strlen(c.message_line));
        // The line is compared over all 80 columns, with blanks after the menu, so leftovers of
        // the status line would fail the test.
        EXPECT_EQ(screen_text(0, 0, 80), c.message_line + std::string(80 - length, ' '));
        if (c.information) {
            EXPECT_EQ(screen_row_trimmed(1), std::string(80, '-'));
            EXPECT_EQ(screen_row_trimmed(2), c.information);
            EXPECT_EQ(screen_row_trimmed(3), std::string(80, '-'));
        } else {
            // Without a box, row 2 must show the text again; this matters for "t<ret>", where the
            // Tabs menu had drawn one.
            EXPECT_EQ(screen_row_trimmed(2), "line 1");
        }
        // The cursor waits in the column right after the text, so its column equals the text's
        // length.
        EXPECT_EQ(screen_cursor(), (screen_position{length, 0}));
    }
}

struct prompt_case {
    const char* keys;
    const char* prompt;
};

// The answer "ab" is typed without Enter, so the prompt is still open when the screen is read.
TEST_F(options_menu_test, prompts_read_their_answer_right_after_the_prompt) {
    const prompt_case cases[] = {
        {"tt", "Tabstop: "},
        {"wr", "Right Margin: "},
        {"wl", "Left Margin: "},
        {"cf", "Enter new foreground (text) color: "},
        {"cb", "Enter new background color: "},
        {"ms", "Enter char to match start-of-line: "},
        {"me", "Enter char to match end-of-line: "},
    };
    for (const prompt_case& c : cases) {
        SCOPED_TRACE(c.keys);
        screen_stop();
        start(80, 25);
        ASSERT_FALSE(run(std::string(c.keys) + "ab"));
        const int length = static_cast<int>(std::strlen(c.prompt));
        EXPECT_EQ(screen_row_trimmed(0), c.prompt + std::string("ab"));
        // Two typed characters move the cursor on by two: "Tabstop: " has 9, which puts it in
        // column 11.
        EXPECT_EQ(screen_cursor(), (screen_position{length + 2, 0}));
    }
}

struct key_case {
    const char* keys;  // a whole visit: every menu is left again
    // Sets up state that differs from the defaults; an empty function means the defaults will do.
    std::function<void()> before;
    std::function<bool()> holds;
    // The exact number of bells expected during the visit, so an unwanted bell fails as well.
    int bells;
};

TEST_F(options_menu_test, keys_change_the_options) {
    // In a script such as "tt8<ret><ret><ret>" the first Enter ends the answer, the second leaves
    // the submenu and the third leaves the options menu. Not each unlisted letter rings the bell:
    // in the Indent and Fileformat menus x acts as the second choice, so "ix" turns indenting off
    // and "fdx" ends at 'u'. Only the first character of a match answer counts, so "msab" stores
    // a.
    const key_case cases[] = {
        {"ti<ret><ret>", {}, [] { return options.input_xlate == 0; }, 0},
        {"TI<ret><ret>", {}, [] { return options.input_xlate == 0; }, 0},
        {"tii<ret><ret>", {}, [] { return options.input_xlate == 1; }, 0},
        {"to<ret><ret>", {}, [] { return options.output_xlate == 1; }, 0},
        {"tt8<ret><ret><ret>", {}, [] { return options.tabstop == 8; }, 0},
        {"tt 12<ret><ret><ret>", {}, [] { return options.tabstop == 12; }, 0},
        {"tt382<ret><ret><ret>", {}, [] { return options.tabstop == 382; }, 0},
        // Refused widths, and answers without a number, keep the old width.
        {"tt0<ret><ret><ret>", {}, [] { return options.tabstop == 4; }, 0},
        {"tt-3<ret><ret><ret>", {}, [] { return options.tabstop == 4; }, 0},
        {"tt383<ret><ret><ret>", {}, [] { return options.tabstop == 4; }, 0},
        {"ttabc<ret><ret><ret>", {}, [] { return options.tabstop == 4; }, 0},
        {"tt<ret><ret><ret>", {}, [] { return options.tabstop == 4; }, 0},
        {"tx<ret><ret>", {}, [] { return options.input_xlate == 1; }, 1},
        {"ix<ret><ret>", {}, [] { return options.auto_indent == 0; }, 0},
        {"ixe<ret><ret>", {}, [] { return options.auto_indent == 1; }, 0},
        {"i<ret><ret>", {}, [] { return options.auto_indent == 1; }, 0},
        {"we<ret><ret>", [] { input_modes.text_entry_mode = mode_overwrite; },
         [] {
             // Enabling wrapping changes two other settings: it turns auto indent off and switches
             // from overwrite to insert. The next row shows that disabling it again does not bring
             // auto indent back.
             return options.text_wrapping == 1 && options.auto_indent == 0 &&
                    input_modes.text_entry_mode == mode_insert;
         },
         0},
        {"wed<ret><ret>",
         {},
         [] { return options.text_wrapping == 0 && options.auto_indent == 0; },
         0},
        {"wj<ret><ret>", {}, [] { return options.right_justify == 0; }, 0},
        {"wr60<ret><ret><ret>", {}, [] { return options.right_margin == 60; }, 0},
        {"wr80<ret><ret><ret>", {}, [] { return options.right_margin == 80; }, 0},
        {"wr81<ret><ret><ret>", {}, [] { return options.right_margin == 72; }, 0},
        {"wr-1<ret><ret><ret>", {}, [] { return options.right_margin == 72; }, 0},
        {"wr<ret><ret><ret>", {}, [] { return options.right_margin == 72; }, 0},
        {"wl-5<ret><ret><ret>", {}, [] { return options.left_margin == -5; }, 0},
        {"wl71<ret><ret><ret>", {}, [] { return options.left_margin == 71; }, 0},
        {"wl10<ret>r10<ret><ret><ret>",
         {},
         [] { return options.left_margin == 10 && options.right_margin == 72; },
         0},
        {"wr50<ret>l60<ret><ret><ret>",
         {},
         [] { return options.left_margin == -1 && options.right_margin == 50; },
         0},
        // Left switches to insert mode when wrapping is on, accepted or not.
        {"wl100<ret><ret><ret>",
         [] {
             // Wrapping is set directly here, since enabling it through the menu would already
             // switch to insert mode. The margin of 100 is refused and stays -1, yet the mode
             // changes. In the row after this one wrapping is off, and an accepted margin leaves
             // overwrite mode alone.
             options.text_wrapping = 1;
             input_modes.text_entry_mode = mode_overwrite;
         },
         [] { return input_modes.text_entry_mode == mode_insert && options.left_margin == -1; }, 0},
        {"wl5<ret><ret><ret>", [] { input_modes.text_entry_mode = mode_overwrite; },
         [] { return input_modes.text_entry_mode == mode_overwrite && options.left_margin == 5; },
         0},
        {"wx<ret><ret>", {}, [] { return options.text_wrapping == 0; }, 1},
        {"cfred<ret>a<ret><ret>",
         {},
         [] { return options.foreground == colour_red && options.background == colour_blue; },
         0},
        {"cbblack<ret>a<ret><ret>", {}, [] { return options.background == colour_black; }, 0},
        {"cfRed<ret><ret><ret>", {}, [] { return options.foreground == colour_white; }, 0},
        {"cfblue<ret>a<ret><ret>", {}, [] { return options.foreground == colour_white; }, 0},
        {"cfpink<ret>a<ret><ret>", {}, [] { return options.foreground == colour_white; }, 0},
        {"cfdefault<ret>bwhite<ret>a<ret><ret>",
         {},
         [] { return options.foreground == colour_blue && options.background == colour_white; },
         0},
        {"cpwqx<ret><ret>", {}, [] { return options.foreground == colour_white; }, 1},
        {"ms#<ret><ret><ret>", {}, [] { return options.start_of_line_match == '#'; }, 0},
        {"msab<ret><ret><ret>", {}, [] { return options.start_of_line_match == 'a'; }, 0},
        {"ms<ret><ret><ret>", {}, [] { return options.start_of_line_match == '^'; }, 0},
        {"me@<ret><ret><ret>", {}, [] { return options.end_of_line_match == '@'; }, 0},
        {"mqx<ret><ret>", {}, [] { return options.end_of_line_match == '$'; }, 1},
        {"f<ret><ret>", {}, [] { return current_text_state.format == 'u'; }, 0},
        {"f<ret><ret>", [] { current_text_state.format = 'd'; },
         [] { return current_text_state.format == 'd'; }, 0},
        {"fd<ret><ret>", {}, [] { return current_text_state.format == 'd'; }, 0},
        {"fl<ret><ret>", [] { current_text_state.format = 'd'; },
         [] { return current_text_state.format == 'u'; }, 0},
        {"fdx<ret><ret>", {}, [] { return current_text_state.format == 'u'; }, 0},
        {"x<ret>", {}, [] { return true; }, 1},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.keys);
        // This loop does not restart the screen, so what the previous row changed has to be put
        // back here.
        options_set_defaults();
        current_text_state.format = 'u';
        input_modes.text_entry_mode = mode_insert;
        // Has to come after the defaults, which would otherwise undo its changes.
        if (c.before) c.before();
        keyboard.bell_count = 0;
        // The menu must return by itself. If it still waited for a key, the checks below would
        // look at a half-finished visit.
        ASSERT_TRUE(run(c.keys));
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(keyboard.bell_count, c.bells);
        // Keys left over would mean that the menu was left earlier than the script intends.
        EXPECT_EQ(headless_keys_left(), 0);
        // Each menu and prompt that was opened must have been closed again, whichever way it was
        // left.
        EXPECT_TRUE(pointer_stack_empty(&prompt_stack));
    }
}

// The limit for the right margin is the screen width, not a fixed 80. The second visit keeps the
// options of the first, so the refused 101 leaves the 100 in place.
TEST_F(options_menu_test, the_right_margin_may_reach_a_wider_screen_edge) {
    screen_stop();
    start(100, 25);
    ASSERT_TRUE(run("wr100<ret><ret><ret>"));
    EXPECT_EQ(options.right_margin, 100);
    ASSERT_TRUE(run("wr101<ret><ret><ret>"));
    EXPECT_EQ(options.right_margin, 100);
}

TEST_F(options_menu_test, applied_colours_recolour_the_screen) {
    ASSERT_TRUE(run("cfyellow<ret>bred<ret>a<ret><ret>"));
    // An attribute holds the background times 16 plus the foreground. Two cells far apart are
    // checked because Apply has to recolour what is already drawn.
    EXPECT_EQ(screen_attribute(3, 10), colour_red * 16 + colour_yellow);
    EXPECT_EQ(screen_attribute(0, 2), colour_red * 16 + colour_yellow);
}

TEST_F(options_menu_test, save_writes_the_file_or_says_it_could_not) {
    // A value other than the default shows that the file holds the current options.
    options.tabstop = 6;
    ASSERT_FALSE(run("s"));
    EXPECT_EQ(screen_row_trimmed(2),
              "> Options saved to $HOME\\trel386.opt - loaded by Trel at next start");
    // The file is the record's bytes and nothing else, so it is compared whole.
    EXPECT_EQ(home.read("trel386.opt"), record_bytes(options));

    screen_stop();
    start(80, 25);
    // Has to follow start(), which sets HOME again. Without HOME there is no place for the file,
    // and the menu must say so instead of reporting success. The home member restores the variable
    // when the test ends.
    unsetenv("HOME");
    ASSERT_FALSE(run("s"));
    EXPECT_EQ(screen_row_trimmed(2), "> Could not save options to $HOME\\trel386.opt");
}

TEST_F(options_menu_test, leaving_brings_back_the_status_line_and_the_text) {
    // One Enter leaves the Tabs menu, the other the options menu.
    ASSERT_TRUE(run("t<ret><ret>"));
    EXPECT_TRUE(pointer_stack_empty(&prompt_stack));
    EXPECT_EQ(screen_text(status_line.mode_column + 2, 0, 7), "    INS");
    // The information box covered rows 1 to 3, so these are the rows that must show the rule and
    // the text again.
    EXPECT_EQ(screen_row_trimmed(1), std::string(80, '-'));
    EXPECT_EQ(screen_row_trimmed(2), "line 1");
    EXPECT_EQ(screen_row_trimmed(3), "line 2");
}

TEST_F(options_menu_test, the_line_buffer_is_committed_first) {
    // Loads the current line into the line buffer, where the edit below stays without reaching the
    // stored line.
    line_load();
    line_buffer.text[0] = 'L';
    ASSERT_TRUE(run("<ret>"));
    // Opening the menu stores the edited line and empties the buffer, even when it is left at
    // once. Without that the view would be drawn from the old text.
    EXPECT_EQ(line_buffer.length, 0);
    // The string is built from the stored length, so the check does not rely on a terminator after
    // the line's text.
    EXPECT_EQ(std::string(current_line->text, current_line->length), "Line 1");
}

}  // namespace
