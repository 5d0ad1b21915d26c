// The view each file gets as it is opened: from its bytes in a UTF-8
// locale, the code page 437 view for every file in the C locale; kept with
// the file as the current file changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/open_files.h"
#include "support/harness.h"
#include "text/file_list.h"
#include "text/lines.h"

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

}  // namespace
