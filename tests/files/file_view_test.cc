// The view each file gets as it is opened: from its bytes in a UTF-8
// locale, the code page 437 view for every file in the C locale, the one
// --utf8 or --cp437 names; kept with the file as the current file changes;
// switched from the options menu without a byte changing; shown on the
// status panel and, when it is not a plain text's, on row 0.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/open_files.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "storage/text_file.h"
#include "support/harness.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

const char* name_of(text_view v) { return v == text_view_utf8 ? "UTF-8" : "code page 437"; }

TEST(file_view, chosen_from_the_bytes_in_a_utf8_locale_only) {
    struct {
        const char* what;
        std::string bytes;
        text_view in_utf8_locale;
    } cases[] = {
        {"ASCII", "plain text\nmore\n", text_view_utf8},
        {"UTF-8 with every length", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\n",
         text_view_utf8},
        {"as many invalid bytes as sequences", "\xC3\xA9 \xC3\xA9\n\xFE\x80\n", text_view_utf8},
        {"one invalid byte more", "\xC3\xA9 \xC3\xA9\n\xFE\x80\x80\n", text_view_cp437},
        {"Latin-1", "caf\xE9 na\xEFve\n", text_view_cp437},
        {"a code page 437 box", "\xDA\xC4\xC4\xBF\n\xB3  \xB3\n\xC0\xC4\xC4\xD9\n",
         text_view_cp437},
        {"a character cut by the file's end", "\xC3\xA9\xE6\x97", text_view_cp437},
    };
    for (const char* locale : {"C.UTF-8", "C"}) {
        for (const auto& c : cases) {
            trel_harness h;
            h.set_locale(locale);
            h.write_file("f.txt", c.bytes);
            h.run({"f.txt"});
            text_view expected = std::string(locale) == "C" ? text_view_cp437 : c.in_utf8_locale;
            EXPECT_STREQ(name_of(current_text_state.view), name_of(expected))
                << c.what << " in " << locale;
        }
    }
}

TEST(file_view, a_new_file_gets_the_view_of_its_terminal) {
    for (const char* locale : {"C.UTF-8", "C"}) {
        trel_harness h;
        h.set_locale(locale);
        h.run({});
        text_view expected = std::string(locale) == "C" ? text_view_cp437 : text_view_utf8;
        EXPECT_STREQ(name_of(current_text_state.view), name_of(expected)) << locale;
    }
}

TEST(file_view, each_open_file_keeps_its_view) {
    trel_harness h;
    h.set_locale("C.UTF-8");
    h.write_file("utf8.txt", "caf\xC3\xA9\n");
    h.write_file("latin1.txt", "caf\xE9\n");
    h.run({"utf8.txt", "latin1.txt"}, "<esc>n<esc>n<esc>n");  // round to latin1.txt again
    EXPECT_STREQ(name_of(current_text_state.view), name_of(text_view_cp437));
    EXPECT_STREQ(name_of(file_record_at(0)->text.view), name_of(text_view_utf8));
}

// The keys of the options menu that show the current file in a view.
const char to_utf8[] = "<esc>ovu<ret><ret>", to_cp437[] = "<esc>ovc<ret><ret>";

TEST(file_view, the_command_line_forces_a_view_on_the_files_it_names) {
    struct {
        const char* option;
        const char* locale;
        text_view view;
    } cases[] = {
        {"--cp437", "C.UTF-8", text_view_cp437},
        {"--utf8", "C", text_view_utf8},
        {"--utf8", "C.UTF-8", text_view_utf8},
    };
    for (const auto& c : cases) {
        trel_harness h;
        h.set_locale(c.locale);
        h.write_file("utf8.txt", "caf\xC3\xA9\n");
        h.write_file("latin1.txt", "caf\xE9\n");
        h.write_file("later.txt", "\xC3\xA9\n");
        // A file opened afterwards takes the view of its bytes again.
        h.run({c.option, "utf8.txt", "latin1.txt"}, "<esc>eflater.txt<ret>");
        EXPECT_STREQ(name_of(file_record_at(0)->text.view), name_of(c.view)) << c.option;
        EXPECT_STREQ(name_of(file_record_at(1)->text.view), name_of(c.view)) << c.option;
        text_view later = std::string(c.locale) == "C" ? text_view_cp437 : text_view_utf8;
        EXPECT_STREQ(name_of(current_text_state.view), name_of(later)) << c.option;
    }
}

// The switch changes no byte, keeps the undo queue and the modified test,
// and puts the cursor on the start of the character it stood in.
TEST(file_view, the_switch_keeps_the_text_and_the_cursor_s_byte) {
    trel_harness h;
    h.set_locale("C.UTF-8");
    h.write_file("f.txt",
                 "xa\xE6\x97\xA5"
                 "b\n");
    h.run({"--cp437", "f.txt"}, "<ins>y<right><right>" + std::string(to_utf8));
    EXPECT_STREQ(name_of(current_text_state.view), name_of(text_view_utf8));
    EXPECT_EQ(view.cursor_column, 2);  // byte 3 was inside 日
    EXPECT_EQ(h.cursor_column(), 2);
    EXPECT_EQ(undo_item_count(), 1);
    EXPECT_EQ(current_file_modified(), 1);
    EXPECT_EQ(h.row_text(2),
              "ya\xE6\x97\xA5"
              "b");
    h.run({"--cp437", "f.txt"}, std::string(to_utf8) + to_cp437);
    EXPECT_EQ(current_file_modified(), 0);
}

// Every kind of file comes back byte for byte through open, a switch of the
// view and back, and a save; after one letter typed over, only that byte
// differs.
TEST(file_view, every_kind_of_file_comes_back_through_both_views) {
    std::mt19937 random(7);
    std::string binary = "x";
    while (binary.size() < 2000) {
        int b = static_cast<int>(random() % 256);
        if ((b >= 0x20 && b != 0x7F && b != 0xFF) || b == '\t') binary += static_cast<char>(b);
        if (random() % 60 == 0) binary += '\n';
    }
    binary += '\n';
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"ASCII", "xplain text\nmore\n"},
        {"two, three and four bytes", "xcaf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n"},
        {"combining marks", "xe\xCC\x81 o\xCC\x88\xCC\x81\n"},
        {"wide CJK and emoji",
         "x\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\n"},
        {"a few invalid bytes in UTF-8", "xcaf\xC3\xA9 \xE9 \xE6\x97\xA5 \x80\n"},
        {"overlong forms and surrogates", "x\xC0\xAF \xE0\x80\xAF \xED\xA0\x80 \xF4\x90\x80\x80\n"},
        {"a code page 437 drawing", "x\xDA\xC4\xC4\xBF\n \xB3\xB0\xB1\xB3\n \xC0\xC4\xC4\xD9\n"},
        {"Latin-1", "xcaf\xE9 na\xEFve \xC0 la fa\xE7on\n"},
        {"random bytes", binary},
    };
    for (const auto& f : files) {
        for (bool edit : {false, true}) {
            trel_harness h;
            h.set_locale("C.UTF-8");
            h.write_file("f.txt", f.bytes);
            h.run({"f.txt"});
            bool utf8 = current_text_state.view == text_view_utf8;
            std::string there_and_back =
                utf8 ? std::string(to_cp437) + to_utf8 : std::string(to_utf8) + to_cp437;
            h.run({"f.txt"}, there_and_back + (edit ? "<ins>Y" : "") + "<F11>");
            std::string saved = h.read_file("f.txt");
            ASSERT_EQ(saved.size(), f.bytes.size()) << f.what;
            for (size_t i = 0; i < saved.size(); ++i)
                EXPECT_EQ(saved[i], i == 0 && edit ? 'Y' : f.bytes[i])
                    << f.what << ", byte " << i << (edit ? " after an edit" : "");
        }
    }
}

// Row 0 marks a file whose view a plain text would not get; the status
// panel names every file's view.
TEST(file_view, row_0_marks_a_view_other_than_a_plain_text_s) {
    struct {
        const char* locale;
        const char* option;
        std::string bytes;
        const char* mark;   // at the mode column + 2
        const char* panel;  // the status panel's row
    } cases[] = {
        {"C.UTF-8", "", "caf\xC3\xA9\n", "   ", "File view:       UTF-8"},
        {"C.UTF-8", "", "\xB0\xB1\n", "437", "File view:       Code page 437"},
        {"C.UTF-8", "--utf8", "\xB0\xB1\n", "   ", "File view:       UTF-8"},
        {"C", "", "caf\xC3\xA9\n", "   ", "File view:       Code page 437"},
        {"C", "--utf8", "caf\xC3\xA9\n", "UTF", "File view:       UTF-8"},
    };
    for (const auto& c : cases) {
        trel_harness h;
        h.set_locale(c.locale);
        h.write_file("f.txt", c.bytes);
        std::vector<std::string> args = {"f.txt"};
        if (*c.option != '\0') args.insert(args.begin(), c.option);
        h.run(args, "<esc>s");
        EXPECT_EQ(h.row_text(6), c.panel) << c.locale << " " << c.bytes;
        h.run(args, "<esc>s<ret>");
        EXPECT_EQ(h.text(status_line.mode_column, 0, 9), std::string("  ") + c.mark + " INS")
            << c.locale << " " << c.bytes;
    }
    // The mark follows a switch, and the file switched to.
    trel_harness h;
    h.set_locale("C.UTF-8");
    h.write_file("a.txt", "a\n");
    h.write_file("b.txt", "\xB0\n");
    h.run({"a.txt", "b.txt"}, to_cp437);
    EXPECT_EQ(h.text(status_line.mode_column + 2, 0, 3), "437");
    h.run({"a.txt", "b.txt"}, "<esc>n");
    EXPECT_EQ(h.text(status_line.mode_column + 2, 0, 3), "437");
    h.run({"a.txt", "b.txt"}, "<esc>n<esc>n");
    EXPECT_EQ(h.text(status_line.mode_column + 2, 0, 3), "   ");
}

}  // namespace
