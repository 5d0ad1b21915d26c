// What the command line does before and at start-up: --version, the usage
// for arguments that cannot be used (before the screen is touched), +N, and
// a directory that opens the file selector there.
#include <gtest/gtest.h>

#include <string>

#include "files/open_files.h"
#include "screen/status_line.h"
#include "support/harness.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "trel_version.h"

namespace {

TEST(command_line_start, version_and_usage_end_before_the_screen_is_drawn) {
    const std::string version_line =
        std::string("DOS Trel-386 v3.5g (trel ") + trel_version + ")\n";
    const struct {
        std::vector<std::string> args;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--version"}, 0, version_line.c_str(), ""},
        {{"-x"}, 2, "", "trel: -x: not an option here\nusage: trel"},
        {{"--frobnicate", "a"}, 2, "", "trel: --frobnicate: not an option here\nusage: trel"},
        {{"-l", "300", "notes.txt"}, 2, "", "trel: -l: not an option here\nusage: trel"},
        {{"a", "-b"}, 2, "", "trel: -b: not an option here\nusage: trel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        trel_harness h;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        h.run(c.args);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(h.exited());
        EXPECT_EQ(h.exit_status(), c.status);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err.substr(0, std::string(c.err).size()), c.err);
        EXPECT_EQ(h.screen_text(), "");  // not even the rule line
        EXPECT_FALSE(h.file_exists("a")) << "no file made of an option";
    }
}

std::string numbered_lines(int n) {
    std::string text;
    for (int i = 1; i <= n; i++) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(command_line_start, plus_n_opens_on_line_n_as_dash_l_does) {
    // One run at a time: the program's globals belong to the last run.
    std::string screens[2];
    int cursor_rows[2] = {0, 0};
    const std::vector<std::string> forms[2] = {{"+300", "notes.txt"}, {"notes.txt", "-l", "300"}};
    for (int i = 0; i < 2; ++i) {
        trel_harness h;
        h.write_file("notes.txt", numbered_lines(400));
        h.run(forms[i]);
        ASSERT_FALSE(h.exited());
        EXPECT_EQ(std::string(current_line->text, current_line->length), "line 300");
        screens[i] = h.screen_text().substr(h.screen_text().find('\n'));  // below row 0
        cursor_rows[i] = h.cursor_row();
    }
    EXPECT_EQ(screens[0], screens[1]);
    EXPECT_EQ(cursor_rows[0], cursor_rows[1]);
}

TEST(command_line_start, double_dash_opens_files_named_like_options) {
    trel_harness h;
    h.write_file("-b", "bee\n");
    h.write_file("-h", "aitch\n");
    h.run({"--", "-b", "-h"});
    ASSERT_FALSE(h.exited());
    EXPECT_EQ(open_file_count, 2);
    EXPECT_EQ(h.row_text(2), "bee");
}

// A directory on the command line is browsed in the file selector; what is
// chosen there is opened under a name relative to the starting directory.
TEST(command_line_start, a_directory_opens_the_selector_there) {
    trel_harness h;
    h.write_file("docs/notes.txt", "notes\n");
    h.write_file("other.txt", "other\n");
    h.run({"docs"});
    ASSERT_FALSE(h.exited());
    EXPECT_NE(h.screen_text().find("Curr Dir:"), std::string::npos) << h.screen_text();
    EXPECT_NE(h.screen_text().find("/docs"), std::string::npos) << h.screen_text();
    EXPECT_NE(h.screen_text().find("notes.txt"), std::string::npos);

    h.run({"docs"}, "notes.txt<ret>");
    EXPECT_STREQ(status_line.current_file_name, "docs/notes.txt");
    EXPECT_EQ(h.row_text(2), "notes");
    EXPECT_EQ(open_file_count, 1);

    // Beside a named file it opens one more.
    h.run({"other.txt", "docs"}, "notes.txt<ret>");
    EXPECT_EQ(open_file_count, 2);
    EXPECT_STREQ(status_line.current_file_name, "docs/notes.txt");
    EXPECT_EQ(file_find("other.txt"), 0);
}

}  // namespace
