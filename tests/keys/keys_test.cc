// Runs every key-script case under tests/keys/<area>/<case>/ (see README.md):
// starts Trel with the case's files and arguments, feeds its keys, and
// compares the file, the screen and the exit status with the expectations,
// printing a diff for each that differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/options_record.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// False means the file could not be opened, and *out is then left as it was. The runner uses this
// to ask whether a case has an optional file: an empty file still counts as there and gives "".
bool read_text(const fs::path& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *out = all.str();
    return true;
}

// A line end closes a line and does not open another, so "a\nb" and "a\nb\n" both give two lines
// and empty text gives none. Whoever compares two texts by their lines has to look at the final
// line end separately. A CR stays in its line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Splits at white space with no quoting, so an argument or a legend entry cannot contain a space.
std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The early return is needed: for a string of blanks only, find_first_not_of gives npos, and
// substr from there would throw.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A line diff of expected against actual, with two lines of context around
// each change: "-" expected only, "+" actual only, " " both.  "@@ line N"
// gives the expected side's line number (0-based, so a screen's row).
std::string line_diff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    size_t n = a.size(), m = b.size();
    // common[i][j] is the length of the longest common subsequence of a from line i on and b from
    // line j on. It is filled from the end backwards because each cell needs its neighbours below
    // and to the right; the extra row and column of zeros stand for a side that is used up.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    // The text pointers lead into a and b, which outlive the steps, so no line is copied.
    struct step {
        char kind;
        size_t line;  // in a, for ' ' and '-'; the next line of a for '+'
        const std::string* text;
    };
    std::vector<step> steps;
    size_t i = 0, j = 0;
    // Walks forward along a longest common subsequence. On a tie the expected line goes first: {x,
    // y} against {x, z} gives " x", "-y", "+z". The tests of i < n and j == m come before the
    // table is read, which keeps the index j + 1 inside it.
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            steps.push_back({' ', i, &a[i]});
            i++;
            j++;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            steps.push_back({'-', i, &a[i]});
            i++;
        } else {
            steps.push_back({'+', i, &b[j]});
            j++;
        }
    }
    constexpr size_t context = 2;
    // Each change marks itself and two steps on either side, so a change at step 5 shows steps 3
    // to 7. The start is clamped to 0 because k - context would wrap around for the first two
    // steps.
    std::vector<bool> shown(steps.size(), false);
    for (size_t k = 0; k < steps.size(); k++)
        if (steps[k].kind != ' ')
            for (size_t x = k < context ? 0 : k - context; x <= k + context && x < steps.size();
                 x++)
                shown[x] = true;
    std::string out = "--- expected\n+++ actual\n";
    for (size_t k = 0; k < steps.size(); k++) {
        if (!shown[k]) continue;
        // A header is due only where the step before was hidden. Changes with up to four common
        // lines between them therefore share one header.
        if (k == 0 || !shown[k - 1]) out += "@@ line " + std::to_string(steps[k].line) + "\n";
        out += steps[k].kind + *steps[k].text + "\n";
    }
    return out;
}

// Screens keep their rows in place: each row that differs, by number.
std::string row_diff(const std::vector<std::string>& expected,
                     const std::vector<std::string>& actual) {
    // Only the rows both sides have are compared; check_screen passes two lists of the same
    // length, one entry for each screen row.
    std::string out = "--- expected\n+++ actual\n";
    for (size_t r = 0; r < expected.size() && r < actual.size(); r++)
        if (expected[r] != actual[r])
            out += "@@ row " + std::to_string(r) + "\n-" + expected[r] + "\n+" + actual[r] + "\n";
    return out;
}

// Shows bytes that a terminal would hide: control bytes as <0xNN>.
std::string visible(const std::string& s) {
    std::string out;
    // The loop variable is unsigned so that bytes from 128 up are not taken for negative values
    // below 32; they pass through unchanged. The newline is kept so that the result can still be
    // split into lines, while a CR shows as <0x0d>.
    for (unsigned char c : s) {
        if ((c < 32 && c != '\n') || c == 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<0x%02x>", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// Readable options: "name = value" lines over the built-in defaults.
bool parse_options(const std::string& text, options_record* record, std::string* error) {
    // options_set_defaults writes to the global options, so the global is borrowed to get the
    // defaults and put back before any parsing. A return with an error thus leaves it as it was
    // too.
    options_record saved = options;
    options_set_defaults();
    *record = options;
    options = saved;
    struct field {
        const char* name;
        int32_t* value;
    };
    // The table points into *record, so a match stores straight into the caller's record. It takes
    // int32_t fields only; the colours (int16_t) and the match characters are handled apart below.
    const field fields[] = {
        {"tabstop", &record->tabstop},
        {"input_xlate", &record->input_xlate},
        {"output_xlate", &record->output_xlate},
        {"auto_indent", &record->auto_indent},
        {"text_wrapping", &record->text_wrapping},
        {"left_margin", &record->left_margin},
        {"right_margin", &record->right_margin},
        {"right_justify", &record->right_justify},
    };
    for (const std::string& raw : split_lines(text)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // The first '=' splits the line, so the value may itself be one: "end_of_line_match = ="
        // sets that field to '='.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            *error = "options: no '=' in \"" + line + "\"";
            return false;
        }
        std::string name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        bool known = false;
        for (const field& f : fields) {
            if (name == f.name) {
                *f.value = std::stoi(value);
                known = true;
            }
        }
        if (name == "background" || name == "foreground") {
            (name == "background" ? record->background : record->foreground) =
                static_cast<int16_t>(std::stoi(value));
            known = true;
        }
        // The value has to be exactly one character; with any other length known stays false and
        // the parse fails.
        if ((name == "start_of_line_match" || name == "end_of_line_match") && value.size() == 1) {
            (name == "start_of_line_match" ? record->start_of_line_match
                                           : record->end_of_line_match) = value[0];
            known = true;
        }
        if (!known) {
            *error = "options: unknown option \"" + name + "\"";
            return false;
        }
    }
    return true;
}

// The screen expectation: rows of text, then optional "@@" lines.
struct screen_expectation {
    std::vector<std::string> rows;
    bool has_cursor = false;
    int cursor_column = 0, cursor_row = 0;
    std::vector<std::pair<char, int>> legend;  // letter, attribute
    std::vector<std::string> attributes;
};

// Lines are screen rows until "@@ attributes"; after it they are attribute rows, one letter for
// each column. A "@@ cursor" line is recognised on either side of that switch and gives the column
// before the row. Legend values are hexadecimal: "a=1f" ties the letter a to attribute 31.
bool parse_screen(const std::string& text, screen_expectation* s, std::string* error) {
    bool in_attributes = false;
    for (const std::string& line : split_lines(text)) {
        if (line.rfind("@@ cursor", 0) == 0) {
            std::istringstream in(line.substr(9));
            if (!(in >> s->cursor_column >> s->cursor_row)) {
                *error = "screen: bad cursor line \"" + line + "\"";
                return false;
            }
            s->has_cursor = true;
        } else if (line.rfind("@@ attributes", 0) == 0) {
            in_attributes = true;
            for (const std::string& entry : split_words(line.substr(13))) {
                if (entry.size() < 3 || entry[1] != '=') {
                    *error = "screen: bad attribute legend \"" + entry + "\"";
                    return false;
                }
                s->legend.push_back({entry[0], std::stoi(entry.substr(2), nullptr, 16)});
            }
        } else if (in_attributes) {
            s->attributes.push_back(line);
        } else {
            s->rows.push_back(line);
        }
    }
    return true;
}

std::string trim_right(std::string s) {
    // For a string of blanks only, npos + 1 wraps to 0 and the whole string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

void check_screen(const trel_harness& h, const screen_expectation& s) {
    std::vector<std::string> expected, actual;
    for (int r = 0; r < h.rows(); r++) {
        // Rows the expectation leaves out at the bottom must be blank on the screen. Trailing
        // spaces in the expectation do not count, so a case file need not keep them.
        expected.push_back(r < static_cast<int>(s.rows.size()) ? trim_right(s.rows[r]) : "");
        actual.push_back(h.row_text(r));
    }
    if (expected != actual) ADD_FAILURE() << "screen differs:\n" << row_diff(expected, actual);
    if (s.has_cursor) {
        EXPECT_EQ(h.cursor_column(), s.cursor_column) << "cursor column";
        EXPECT_EQ(h.cursor_row(), s.cursor_row) << "cursor row";
    }
    for (int r = 0; r < static_cast<int>(s.attributes.size()) && r < h.rows(); r++) {
        const std::string& letters = s.attributes[r];
        for (int c = 0; c < static_cast<int>(letters.size()) && c < h.columns(); c++) {
            char letter = letters[c];
            // A '.' or a space leaves the cell unchecked, so neither can serve as a legend letter.
            // Cells beyond the given letters are not checked either.
            if (letter == '.' || letter == ' ') continue;
            auto entry = std::find_if(s.legend.begin(), s.legend.end(),
                                      [&](const auto& e) { return e.first == letter; });
            if (entry == s.legend.end()) {
                ADD_FAILURE() << "screen: letter '" << letter << "' not in the legend";
                return;
            }
            // The first wrong cell ends the check, so one wrong colour over a whole area gives one
            // failure and not one for each cell.
            if (h.attribute(c, r) != entry->second) {
                ADD_FAILURE() << "attribute at column " << c << ", row " << r << ": expected "
                              << std::hex << entry->second << ", got "
                              << static_cast<int>(h.attribute(c, r)) << std::dec;
                return;
            }
        }
    }
}

// Any directory at any depth that holds a regular file named "cmd" is a case, so a new case needs
// no change here. The iterator gives no fixed order; sorting keeps the order of the tests the same
// from run to run.
std::vector<fs::path> find_cases() {
    std::vector<fs::path> cases;
    for (const auto& entry : fs::recursive_directory_iterator(TREL_KEYS_DIR))
        if (entry.is_regular_file() && entry.path().filename() == "cmd")
            cases.push_back(entry.path().parent_path());
    std::sort(cases.begin(), cases.end());
    return cases;
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so
// "edit/join-lines" becomes "edit_join_lines". Names must also be unique: two directories that
// differ only in such characters would collide.
std::string case_name(const fs::path& dir) {
    std::string name = fs::relative(dir, TREL_KEYS_DIR).string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class key_case : public testing::TestWithParam<fs::path> {};

// Only "cmd" is required; each other file of a case adds an input or an expectation. All inputs
// have to be written before h.run, and everything after it only looks at the result.
TEST_P(key_case, runs_as_expected) {
    const fs::path& dir = GetParam();
    trel_harness h;
    std::string cmd, text, error;
    ASSERT_TRUE(read_text(dir / "cmd", &cmd));

    std::vector<std::string> args;
    if (read_text(dir / "in", &text)) {
        h.write_file("file.txt", text);
        args = {"file.txt"};
    }
    // An "args" file replaces the default argument even when it is empty: the program then starts
    // without arguments, though file.txt from "in" is still written.
    if (read_text(dir / "args", &text)) args = split_words(text);
    if (fs::is_directory(dir / "files"))
        for (const auto& entry : fs::recursive_directory_iterator(dir / "files"))
            if (entry.is_regular_file() && read_text(entry.path(), &text))
                h.write_file(fs::relative(entry.path(), dir / "files").string(), text);
    if (read_text(dir / "options", &text)) {
        options_record record;
        ASSERT_TRUE(parse_options(text, &record, &error)) << error;
        h.write_options(record);
    }
    int columns = 80, rows = 25;
    if (read_text(dir / "size", &text)) {
        ASSERT_EQ(std::sscanf(text.c_str(), "%dx%d", &columns, &rows), 2) << "size: COLUMNSxROWS";
    }

    h.run(args, cmd, columns, rows);

    if (read_text(dir / "status", &text)) {
        EXPECT_TRUE(h.exited()) << "the program did not end";
        EXPECT_EQ(h.exit_status(), std::stoi(text)) << "exit status";
    } else {
        // Without a "status" file the program must still be running once the keys are used up, so
        // a case that quits has to state its status.
        EXPECT_FALSE(h.exited()) << "the program ended with status " << h.exit_status();
    }
    if (read_text(dir / "out", &text)) {
        if (!h.file_exists("file.txt")) {
            ADD_FAILURE() << "file.txt does not exist";
        } else {
            std::string actual = h.read_file("file.txt");
            // The raw bytes decide whether the file is right; the visible lines serve only the
            // report. When "a\n" is expected and "a" is found, the lines are equal and a diff
            // would show no change, hence the separate message.
            std::vector<std::string> want = split_lines(visible(text)),
                                     got = split_lines(visible(actual));
            if (actual != text && want == got)
                ADD_FAILURE() << "file.txt differs in its final line end";
            else if (actual != text)
                ADD_FAILURE() << "file.txt differs:\n" << line_diff(want, got);
        }
    }
    if (read_text(dir / "screen", &text)) {
        screen_expectation s;
        ASSERT_TRUE(parse_screen(text, &s, &error)) << error;
        check_screen(h, s);
    }
}

INSTANTIATE_TEST_SUITE_P(keys, key_case, testing::ValuesIn(find_cases()),
                         [](const testing::TestParamInfo<fs::path>& test) {
                             return case_name(test.param);
                         });

}  // namespace
