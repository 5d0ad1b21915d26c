// Reading the command line: names, "name -l N", "+N", "--", the start
// options and the refusal of arguments that cannot be used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Pairs the parser's result with its names copied into strings. The copies stay good by
// themselves, while the pointers inside line last only until the next call of parse.
struct parsed {
    command_line line;
    std::vector<std::string> names;  // without the program's name
};

parsed parse(std::vector<std::string> words) {
    static std::vector<std::string> kept;  // the parse keeps pointers into argv
    // This replaces the words of the previous call, so a result must be checked before the next
    // one is asked for, as both table loops do.
    kept = words;
    // The program's name goes in before any pointer is taken: inserting at the front moves the
    // strings, and pointers taken earlier could be left dangling.
    kept.insert(kept.begin(), "trel");
    std::vector<char*> argv;
    for (std::string& w : kept) argv.push_back(w.data());
    // The closing null follows the form of main's argv; the count passed below leaves it out, so
    // {"a"} gives a count of 2 and three pointers.
    argv.push_back(nullptr);
    parsed p{command_line_parse(static_cast<int>(kept.size()), argv.data()), {}};
    // Entry 0 is the program's name, so the copy starts at 1.
    for (size_t i = 1; i < p.line.names.size(); ++i) p.names.emplace_back(p.line.names[i]);
    return p;
}

// The words of a case, for its trace.
std::string shown(const std::vector<std::string>& words) {
    // A blank follows each word, so an empty argument shows up as a second blank: {"a", "-l", ""}
    // reads "a -l" and two blanks.
    std::string all;
    for (const std::string& w : words) all += w + " ";
    return all;
}

// Each row is parsed afresh and compared in full, so a row for one option also checks that the
// others kept their defaults.
TEST(command_line_test, names_options_and_start_line) {
    using names = std::vector<std::string>;
    const struct {
        names words;
        names opened;
        // Never below 1 in the table: 0, -7 and words without leading digits give 1, "12x" gives
        // 12, and a number too large ends at INT32_MAX.
        int32_t start_line;
        bool help, browse, version;
        const char* refused;
    } cases[] = {
        {{}, {}, 1, false, false, false, nullptr},
        {{"a"}, {"a"}, 1, false, false, false, nullptr},
        {{"a", "b", "c"}, {"a", "b", "c"}, 1, false, false, false, nullptr},
        {{"a", "-l", "40"}, {"a"}, 40, false, false, false, nullptr},
        {{"a", "-l", "0"}, {"a"}, 1, false, false, false, nullptr},
        {{"a", "-l", "-7"}, {"a"}, 1, false, false, false, nullptr},
        {{"a", "-l", "x"}, {"a"}, 1, false, false, false, nullptr},
        {{"a", "-l", ""}, {"a"}, 1, false, false, false, nullptr},
        {{"a", "-l", "12x"}, {"a"}, 12, false, false, false, nullptr},
        {{"a", "-l", "99999999999999"}, {"a"}, INT32_MAX, false, false, false, nullptr},
        // "-l" after names ends their list.
        {{"a", "b", "-l", "5"}, {"a", "b"}, 1, false, false, false, nullptr},
        {{"a", "-l"}, {"a"}, 1, false, false, false, nullptr},
        {{"-h", "a", "b"}, {}, 1, true, false, false, nullptr},
        {{"--help"}, {}, 1, true, false, false, nullptr},
        {{"-b", "a"}, {}, 1, false, true, false, nullptr},
        {{"--version"}, {}, 1, false, false, true, nullptr},
        // "+N" before the first name, the usual way of terminal editors.
        {{"+300", "notes.txt"}, {"notes.txt"}, 300, false, false, false, nullptr},
        {{"+0", "a"}, {"a"}, 1, false, false, false, nullptr},
        {{"a", "+3"}, {"a", "+3"}, 1, false, false, false, nullptr},
        {{"+x"}, {"+x"}, 1, false, false, false, nullptr},
        // "--" ends the options: names that look like options are files.
        {{"--", "-b", "-h", "-l"}, {"-b", "-h", "-l"}, 1, false, false, false, nullptr},
        {{"+7", "--", "-x"}, {"-x"}, 7, false, false, false, nullptr},
        // Refused: unknown options, start options out of place, "-l" first.
        {{"-x"}, {}, 1, false, false, false, "-x"},
        {{"--frobnicate", "a"}, {}, 1, false, false, false, "--frobnicate"},
        {{"a", "-h"}, {"a"}, 1, false, false, false, "-h"},
        {{"a", "-b"}, {"a"}, 1, false, false, false, "-b"},
        {{"-l", "300", "notes.txt"}, {}, 1, false, false, false, "-l"},
        {{"+5", "-l", "2", "a"}, {}, 5, false, false, false, "-l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.words));
        parsed got = parse(c.words);
        EXPECT_EQ(got.names, c.opened);
        // The count takes in the program's name, hence one more than the names opened.
        EXPECT_EQ(got.line.argument_count(), static_cast<int>(c.opened.size()) + 1);
        EXPECT_EQ(got.line.start_line, c.start_line);
        EXPECT_EQ(got.line.show_help, c.help);
        EXPECT_EQ(got.line.browse, c.browse);
        EXPECT_EQ(got.line.show_version, c.version);
        // Compares the characters and takes two nulls as equal; a plain comparison would look at
        // the addresses, which differ between the table's literal and the parsed word.
        EXPECT_STREQ(got.line.refused, c.refused);
    }
}

TEST(command_line_test, standard_input_and_the_clipboard_options) {
    using names = std::vector<std::string>;
    using choice = clipboard_choice;
    const struct {
        names words;
        names opened;
        // Counted among the names, not the words: "+5 -" gives 1 although "-" is the second word.
        // In "- -- -" it remains 1, the later "-" being a file.
        int standard_input_at;  // 1-based among the names, 0 for none
        // The last clipboard option wins: "--no-clipboard a --clipboard" gives on.
        choice clipboard;
        int32_t start_line;
        const char* refused;
    } cases[] = {
        {{"-"}, {"-"}, 1, choice::automatic, 1, nullptr},
        {{"a", "-", "b"}, {"a", "-", "b"}, 2, choice::automatic, 1, nullptr},
        {{"+5", "-"}, {"-"}, 1, choice::automatic, 5, nullptr},
        {{"-", "-l", "9"}, {"-"}, 1, choice::automatic, 9, nullptr},
        // After "--" it is a file named "-".
        {{"--", "-"}, {"-"}, 0, choice::automatic, 1, nullptr},
        {{"-", "--", "-"}, {"-", "-"}, 1, choice::automatic, 1, nullptr},
        {{"-", "a", "-"}, {"-", "a"}, 1, choice::automatic, 1, "-"},
        // The clipboard options go with any other, from anywhere before "--".
        {{"--clipboard", "a"}, {"a"}, 0, choice::on, 1, nullptr},
        {{"a", "--no-clipboard"}, {"a"}, 0, choice::off, 1, nullptr},
        {{"--no-clipboard", "a", "--clipboard"}, {"a"}, 0, choice::on, 1, nullptr},
        {{"--clipboard", "a", "-l", "4"}, {"a"}, 0, choice::on, 4, nullptr},
        {{"--", "--clipboard"}, {"--clipboard"}, 0, choice::automatic, 1, nullptr},
        {{"--clipboard", "-h"}, {}, 0, choice::on, 1, nullptr},
        {{"--clipboards"}, {}, 0, choice::automatic, 1, "--clipboards"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.words));
        parsed got = parse(c.words);
        EXPECT_EQ(got.names, c.opened);
        EXPECT_EQ(got.line.standard_input_at, c.standard_input_at);
        EXPECT_EQ(got.line.clipboard, c.clipboard);
        EXPECT_EQ(got.line.start_line, c.start_line);
        EXPECT_STREQ(got.line.refused, c.refused);
        // Only the presence of a refusal is tied to that of a refused word; its content is left
        // open here.
        EXPECT_EQ(got.line.refusal != nullptr, c.refused != nullptr);
    }
}

}  // namespace
