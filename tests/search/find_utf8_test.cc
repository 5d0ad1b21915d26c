// Find and Replace in a file of the UTF-8 view: matches of whole
// characters, the cursor on the start of one, Match case off for letters
// of every script, the counts and "*", and undo back to the bytes that were
// read.  The pattern and the replacement are the texts the prompts offer,
// set before the first key (ENTER takes them), so that no character above
// ASCII needs typing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "search/find.h"
#include "support/harness.h"
#include "support/key_script.h"
#include "support/utf8_texts.h"
#include "text/lines.h"

namespace {

using namespace utf8_text;

void set_text(search_text* area, const std::string& text) {
    area->length = static_cast<int32_t>(text.size());
    std::memcpy(area->text, text.data(), text.size());
    area->text[text.size()] = 0;
}

struct find_utf8 : ::testing::Test {
    // Runs keys on file.txt holding bytes, in a UTF-8 terminal, the texts
    // offered and Match case set before the first key.
    void run(const std::string& bytes, const std::string& pattern, const std::string& replacement,
             const std::string& keys, bool match_case = true) {
        h.set_locale("C.UTF-8");
        h.write_file("file.txt", bytes);
        bool started = false;
        h.set_key_hook([&, keys]() {
            if (started) return false;
            started = true;
            set_text(&find_replace.pattern, pattern);
            set_text(&find_replace.replacement, replacement);
            run_settings.match_case = match_case;
            headless_queue_keys(key_script(keys));
            return true;
        });
        h.run({"file.txt"});
        h.set_key_hook({});
    }
    std::string message() const {
        std::string m = h.text(status_line.message_column, 0, message_width);
        return m.substr(0, m.find_last_not_of(' ') + 1);
    }
    trel_harness h;
};

struct replace_case {
    const char* name;
    std::string file, pattern, replacement;
    bool match_case;
    std::string saved;  // file.txt after the run and F11
    const char* message;
};

// Replace with "*", then the file saved; then every replacement undone
// and the file saved again, as it was read.
TEST_F(find_utf8, replace_all_then_undo_gives_back_the_bytes) {
    const std::string capital_sharp_s = "\xE1\xBA\x9E";
    const replace_case cases[] = {
        {"accents to plain letters", std::string(cafe) + " \xC3\xA9t\xC3\xA9\n" + nihongo + "\n",
         e_acute, "e", true, std::string("cafe ete\n") + nihongo + "\n", "3 replacement(s) made"},
        {"a letter that a mark follows stays", std::string(e_and_mark) + " e\n", "e", "E", true,
         std::string(e_and_mark) + " E\n", "1 replacement(s) made"},
        {"wide characters", std::string(nihongo) + nihongo + "\n", hon, grinning, true,
         std::string(nichi) + grinning + go + nichi + grinning + go + "\n",
         "2 replacement(s) made"},
        {"either case, of different lengths",
         "Stra\xC3\x9F"
         "e STRA" +
             capital_sharp_s + "E\n",
         "stra\xC3\x9F"
         "e",
         "x", false, "x x\n", "2 replacement(s) made"},
        {"an invalid byte among characters", std::string(cafe) + " a" + invalid + "b\n", invalid,
         "-", true, std::string(cafe) + " a-b\n", "1 replacement(s) made"},
    };
    for (const replace_case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.file, c.pattern, c.replacement, "<esc>*r<ret><ret>", c.match_case);
        EXPECT_EQ(current_text_state.view, text_view_utf8);
        EXPECT_EQ(message(), c.message);
        run(c.file, c.pattern, c.replacement, "<esc>*r<ret><ret><F11>", c.match_case);
        EXPECT_EQ(h.read_file("file.txt"), c.saved);
        run(c.file, c.pattern, c.replacement, "<esc>*r<ret><ret><esc>9u<F11>", c.match_case);
        EXPECT_EQ(h.read_file("file.txt"), c.file);
    }
}

// Find lands on the start of a character and Again goes on from there;
// the code page 437 view of the same bytes finds the letter inside.
TEST_F(find_utf8, find_lands_on_whole_characters) {
    const std::string file = std::string(e_and_mark) + " e " + nihongo + "\n";
    run(file, "e", "", "<F5><ret>");
    EXPECT_EQ(view.cursor_column, 4);
    run(file, hon, "", "<F5><ret>");
    EXPECT_EQ(view.cursor_column, 9);
    run(file, "e", "", "<F5><ret><F1>");
    EXPECT_EQ(view.cursor_column, 4);
    EXPECT_EQ(message(), "No more occurances: e");
    h.set_locale("C");
    h.write_file("file.txt", file);
    h.run({"file.txt"}, "<F5>e<ret>");
    EXPECT_EQ(current_text_state.view, text_view_cp437);
    EXPECT_EQ(view.cursor_column, 0);
}

// The messages quote the pattern's characters; a count of 2 finds the
// second occurrence, with Match case off the capital one.
TEST_F(find_utf8, counts_and_messages) {
    const std::string file = std::string(cafe) + " CAF\xC3\x89\n";
    run(file, e_acute, "", "<esc>2f<ret>", false);
    EXPECT_EQ(view.cursor_column, 9);
    run(file, "z" + std::string(e_acute), "", "<F5><ret>");
    EXPECT_EQ(message(), std::string("Not Found: z") + e_acute);
}

}  // namespace
