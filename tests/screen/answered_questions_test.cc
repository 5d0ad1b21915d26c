// A question asked on row 0, once answered, leaves row 0 as the status line
// shows it without the question: the file's name, blanks up to the message
// area, and the message the answer brought.
#include <gtest/gtest.h>

#include <string>

#include "screen/status_line.h"
#include "support/harness.h"

namespace {

struct question_case {
    const char* what;
    const char* keys;
    const char* message;  // the start of the message area afterwards
};

TEST(answered_questions, leave_a_clean_status_line) {
    const question_case cases[] = {
        {"already exists, from the quit menu's Write", "z<esc>qwx.txt<ret>n", "File not written"},
        {"modified: are you sure, from Discard", "z<esc>qdn", "File has been retained"},
        {"modified: are you sure, from Replace", "z<esc>qrn", "File has been retained"},
        {"unsaved changes, from Abs/All", "z<esc>qan", "ESC-h for Help"},
        {"already exists, a macro file", "<esc>mcm<ret>a<esc>ms<esc>mwm<ret>x.txt<ret>n",
         "Could not open requested file"},
        {"already exists, a line block file", "<F2>sx.txt<ret>n", "x.txt failed to write"},
        {"already exists, a column block file", "<F3><right>sx.txt<ret>n", "x.txt failed to write"},
        {"OK to replace, in a run", "<esc>ra<ret>b v<ret>n", "ESC-h for Help"},
        {"OK to replace, declined through Again", "<esc>ra<ret>b v<ret>y<F1>n", "ESC-h for Help"},
        {"OK to replace, taken through Again", "<esc>ra<ret>b v<ret>y<F1>y",
         "2 replacement(s) made"},
    };
    for (const question_case& c : cases) {
        SCOPED_TRACE(c.what);
        trel_harness h;
        h.write_file("file.txt", "a a a\ntwo\n");
        h.write_file("x.txt", "old\n");
        h.run({"file.txt"}, c.keys);
        ASSERT_FALSE(h.exited());
        const int column = status_line.message_column;
        std::string name = "file.txt";
        EXPECT_EQ(h.text(0, 0, column), name + std::string(column - name.size(), ' '));
        std::string message = c.message;
        EXPECT_EQ(h.text(column, 0, static_cast<int>(message.size())), message);
        EXPECT_EQ(h.read_file("x.txt"), "old\n");
    }
}

}  // namespace
