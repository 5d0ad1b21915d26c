// "trel -": standard input read into a new unnamed file, which a save
// writes under the name asked for; ESC stops a read that never ends,
// keeping what came; a terminal as standard input is refused before the
// screen is touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "files/open_files.h"
#include "screen/status_line.h"
#include "storage/text_file.h"
#include "storage/text_stream.h"
#include "support/harness.h"
#include "text/file_list.h"
#include "text/lines.h"

namespace {

// Runs the whole program with "-" among its arguments and checks what it leaves on the screen
// rows, in the status line and in the global text state. The input has to be handed to the harness
// before the run that reads it, and again before a second run. The helpers take their answer from
// that state after a run: one walks the current file's line list, the other cuts the message out
// of the status row.
std::vector<std::string> current_lines_text() {
    std::vector<std::string> lines;
    for (const line_record* line = current_text_state.lines.first; line != nullptr;
         line = next_line(line)) {
        lines.emplace_back(line->text, static_cast<size_t>(line->length));
    }
    return lines;
}

// The message area is padded with blanks, which are cut off here. For an area that is all blank,
// find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the empty string.
std::string message(const trel_harness& h) {
    std::string m = h.text(status_line.message_column, 0, message_width);
    return m.substr(0, m.find_last_not_of(' ') + 1);
}

TEST(standard_input, its_text_becomes_an_unnamed_file_that_a_save_names) {
    trel_harness h;
    h.give_standard_input("a\nb\n");
    h.run({"-"}, "");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(h.row_text(2), "a");
    EXPECT_EQ(h.row_text(3), "b");
    EXPECT_STREQ(status_line.current_file_name, unnamed_file_name);
    EXPECT_EQ(has_name, 0);
    EXPECT_EQ(current_file_modified(), 0) << "the text as it came is the baseline";
    EXPECT_EQ(message(h), "4 Chars 2 Lines [Linux]");

    h.give_standard_input("a\nb\n");
    h.run({"-"}, "<F11>piped.txt<ret>");
    EXPECT_EQ(h.read_file("piped.txt"), "a\nb\n");
    EXPECT_STREQ(status_line.current_file_name, "piped.txt");
}

TEST(standard_input, it_is_read_as_a_file_is) {
    // The character figure counts a line end for each line, even one the input lacks: "x\ny" is 3
    // bytes but gives 4, and empty input gives 1 for its one empty line. With CR LF a line end
    // counts 2, so "x" and "y" give 6.
    const struct {
        const char* what;
        std::string input;
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {"nothing: one empty line", "", {""}, "1 Chars 1 Lines [Linux]"},
        {"CR LF line ends", "x\r\ny\r\n", {"x", "y"}, "6 Chars 2 Lines [DOS/Win]"},
        {"a last line without its LF", "x\ny", {"x", "y"}, "4 Chars 2 Lines [Linux]"},
        {"a line longer than a record",
         std::string(400, 'z') + "\n",
         {std::string(382, 'z'), std::string(18, 'z')},
         "Long lines split, written back joined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.give_standard_input(c.input);
        h.run({"-"}, "");
        ASSERT_FALSE(h.exited());
        EXPECT_EQ(current_lines_text(), c.lines);
        EXPECT_EQ(message(h), c.message);
    }
}

TEST(standard_input, it_takes_its_place_among_the_names) {
    trel_harness h;
    h.write_file("a.txt", "first\n");
    h.give_standard_input("piped\n");
    h.run({"a.txt", "-"}, "<esc>n");
    EXPECT_EQ(open_file_count, 2);
    EXPECT_EQ(h.row_text(2), "piped");
    EXPECT_STREQ(status_line.current_file_name, unnamed_file_name);
}

TEST(standard_input, esc_stops_a_read_that_never_ends_keeping_what_came) {
    trel_harness h;
    // Keys typed while the text comes are kept for after it; a lone ESC stops.
    h.give_standard_input("x\ny", trel_harness::input_end::kept_open);
    // The input is never closed, so the read can end only through the ESC. The a and b typed
    // before it are then inserted at the start of the text, turning "x" into "abx".
    h.run({"-"}, "ab<esc>");
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(h.row_text(2), "abx");
    EXPECT_EQ(h.row_text(3), "y");
    EXPECT_EQ(h.row_text(4), "");
    // The message of the stop until the first key cleared it.
    h.give_standard_input("x\ny", trel_harness::input_end::kept_open);
    h.run({"-"}, "<esc>");
    EXPECT_EQ(message(h), std::string(stream_stopped_message) + " 2 Lines");
    EXPECT_EQ(current_file_modified(), 0);
}

TEST(standard_input, a_terminal_or_text_that_is_not_text_is_refused) {
    // A pseudo-terminal gives a real terminal to refuse. grantpt and unlockpt must come before its
    // other end is opened, and O_NOCTTY keeps it from becoming the test's controlling terminal.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    {
        trel_harness h;
        h.give_standard_input_descriptor(terminal);
        testing::internal::CaptureStderr();
        h.run({"-"}, "");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(h.exited());
        EXPECT_EQ(h.exit_status(), 2);
        EXPECT_EQ(err.substr(0, err.find('\n')),
                  "trel: -: standard input is a terminal, not a text to read");
        EXPECT_EQ(err.find("usage: trel"), err.find('\n') + 1);
        EXPECT_EQ(h.screen_text(), "");
    }
    close(master);

    trel_harness h;
    // The length is given because a std::string built from the bare literal would end at the zero
    // byte.
    h.give_standard_input(std::string("a\0b\n", 4));
    h.run({"-"}, "<ret>");
    EXPECT_TRUE(h.exited());
    EXPECT_EQ(h.exit_status(), file_not_text);
}

}  // namespace
