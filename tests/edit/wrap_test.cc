// Paragraph wrap and justify: the filling and justifying of a paragraph's
// words between the margins, the decisions that leave a paragraph as it
// is, where 'w' finds its paragraph and leaves the cursor, the repeat
// count, the line-block Wrap, and the undo of every wrap.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "edit/edit_fixture.h"
#include "edit/motion.h"
#include "edit/wrap.h"
#include "undo_replay/undo_replay.h"

namespace {

using lines = std::vector<std::string>;

struct wrap_test : edit_test {
    void SetUp() override {
        edit_test::SetUp();
        options.left_margin = -1;
        options.right_margin = 72;
        options.right_justify = 0;
        options.text_wrapping = 0;
    }
    void margins(int32_t left, int32_t right, int32_t justify) {
        options.left_margin = left;
        options.right_margin = right;
        options.right_justify = justify;
    }
    void w(int count = 1) { run('w', count); }
    void undo() { run('u'); }
    int32_t column() const { return view.cursor_column; }
    int32_t number() const { return true_line_number(); }
};

struct fill_case {
    const char* name;
    int32_t left, right, justify;
    lines before, after;
};

struct fill_test : wrap_test, ::testing::WithParamInterface<fill_case> {};

TEST_P(fill_test, refills_between_the_margins) {
    const fill_case& c = GetParam();
    margins(c.left, c.right, c.justify);
    load(c.before);
    w();
    EXPECT_EQ(text(), c.after);
    expect_consistent();
    undo();
    EXPECT_EQ(text(), c.before);
    EXPECT_EQ(number(), 1);
    EXPECT_EQ(column(), 0);
    expect_consistent();
}

const std::string eighty(80, 'x');
const std::string long_word(38, 'w');

INSTANTIATE_TEST_SUITE_P(
    cases, fill_test,
    ::testing::Values(
        fill_case{"three_words_ragged", -1, 8, 0, {"abc def ghi"}, {"abc def", "ghi"}},
        fill_case{"three_words_justified", -1, 8, 1, {"abc def ghi"}, {"abc  def", "ghi"}},
        // Spare 10 over 3 gaps: 5, 4 and 4 blanks.
        fill_case{"gaps_five_four_four",
                  -1,
                  21,
                  1,
                  {"aa bb cc dd eeeeeeeeee"},
                  {"aa     bb    cc    dd", "eeeeeeeeee"}},
        fill_case{"body_lines_justified",
                  -1,
                  11,
                  1,
                  {"aa bb cc dd ee ff", "gggg h"},
                  {"aa   bb  cc", "dd   ee  ff", "gggg h"}},
        // A gap wider than the blanks laid out at one time.
        fill_case{"wide_gap_in_a_body_line",
                  -1,
                  40,
                  1,
                  {"w1 " + long_word + " ab cd " + long_word},
                  {"w1", long_word, "ab" + std::string(36, ' ') + "cd", long_word}},
        fill_case{"joins_short_lines",
                  -1,
                  20,
                  0,
                  {"one", "two three", "four five six seven"},
                  {"one two three four", "five six seven"}},
        fill_case{"first_line_indent_kept",
                  -1,
                  16,
                  0,
                  {"    aaa bbb ccc ddd", "eee fff", "ggg"},
                  {"    aaa bbb ccc", "ddd eee fff ggg"}},
        fill_case{"list_item_keeps_its_mark",
                  -1,
                  16,
                  0,
                  {"1.  aaa bbb ccc ddd", "    eee"},
                  {"1.  aaa bbb ccc", "    ddd eee"}},
        fill_case{"list_item_shifted_to_the_left_margin",
                  2,
                  18,
                  0,
                  {"1.  aaa bbb ccc ddd", "    eee"},
                  {"  1. aaa bbb ccc", "      ddd eee"}},
        fill_case{"left_margin_moves_the_smaller_indent",
                  3,
                  17,
                  0,
                  {"  aaa bbb", "ccc ddd eee fff"},
                  {"     aaa bbb ccc", "   ddd eee fff"}},
        // A first line shorter than the body indent takes no word past the margin.
        fill_case{"short_first_line_below_the_body_indent",
                  0,
                  8,
                  0,
                  {"ab cdefghij", "        x"},
                  {"ab", "        cdefghij", "        x"}},
        // One word on a finished line, alone or after a hanging prefix:
        // nothing to spread the room over, the line stays as filled.
        fill_case{
            "one_word_line_is_not_justified", -1, 10, 1, {"abcdefghi xyz"}, {"abcdefghi", "xyz"}},
        fill_case{"prefix_and_one_word_is_not_justified",
                  -1,
                  12,
                  1,
                  {"1.  abcdef xyz", "    q"},
                  {"1.  abcdef", "    xyz q"}},
        fill_case{"justify_leaves_the_prefix",
                  -1,
                  16,
                  1,
                  {"1.  aa bb ccccccc", "    d"},
                  {"1.  aa        bb", "    ccccccc d"}},
        // A word longer than the room stands alone past the margin.
        fill_case{"long_word_alone", -1, 8, 0, {"ab abcdefghijk cd"}, {"ab", "abcdefghijk", "cd"}},
        fill_case{"long_first_line_is_not_dense", -1, 72, 0, {eighty + " y", "z"}, {eighty, "y z"}},
        // The first line comes out in a hanging form: its first gap stays.
        fill_case{"first_line_in_a_hanging_form_keeps_its_first_gap",
                  0,
                  8,
                  1,
                  {"a b c d e f", "  x"},
                  {"a b  c d", "  e f x"}},
        fill_case{"tabs_are_word_characters", -1, 8, 0, {"a\tb c\td e"}, {"a\tb c\td", "e"}}),
    [](const auto& test) { return std::string(test.param.name); });

struct unchanged_case {
    const char* name;
    int32_t left, right;
    lines before;
    const char* message;
};

struct unchanged_test : wrap_test, ::testing::WithParamInterface<unchanged_case> {};

// The paragraph stays, its undo record is still made, and the cursor goes
// on after it.
TEST_P(unchanged_test, leaves_the_paragraph_with_an_undo_record) {
    const unchanged_case& c = GetParam();
    margins(c.left, c.right, 1);
    std::vector<std::string> file = c.before;
    file.push_back("");
    file.push_back("after");
    load(file);
    const line_record* first = current_line;
    w();
    EXPECT_EQ(text(), file);
    EXPECT_EQ(first_line(), first);
    EXPECT_EQ(shown_message().find("Paragraph too dense to wrap") == 0, *c.message != 0);
    EXPECT_EQ(number(), static_cast<int32_t>(c.before.size()) + 1);
    ASSERT_EQ(undo_item_count(), 1);
    expect_consistent();
    undo();
    EXPECT_EQ(text(), file);
    expect_consistent();
}

INSTANTIATE_TEST_SUITE_P(
    cases, unchanged_test,
    ::testing::Values(
        unchanged_case{"single_short_line", -1, 72, {"  short line  with  blanks"}, ""},
        unchanged_case{
            "second_line_too_dense", -1, 72, {"a b", eighty}, "Paragraph too dense to wrap"},
        // Blanks only: no word, no new line; the file keeps its lines.
        unchanged_case{"blanks_only", -1, 4, {"      ", "   "}, ""},
        // The body indent from a left margin of 5 would pass 382 characters.
        unchanged_case{"line_would_pass_382",
                       5,
                       72,
                       {"a b", std::string(300, ' ') + std::string(82, 'q')},
                       "Paragraph too dense to wrap"}),
    [](const auto& test) { return std::string(test.param.name); });

// The wrap of one paragraph done plainly, word by word and line by line as
// the steps say; false when the paragraph stays as it is.
bool plain_wrap(const lines& para, int32_t left, int32_t right, bool justify, lines* out) {
    auto indent = [](const std::string& t) {
        size_t i = t.find_first_not_of(' ');
        return i == std::string::npos ? int32_t{0} : static_cast<int32_t>(i);
    };
    // The hanging prefix's length at column, or 0.
    auto hanging = [](const std::string& t, int32_t column) {
        size_t a = t.find_first_not_of(' ');
        if (a == std::string::npos) return int32_t{0};
        size_t gap = t.find(' ', a);
        if (gap == std::string::npos) return int32_t{0};
        size_t b = t.find_first_not_of(' ', gap);
        return b != std::string::npos && static_cast<int32_t>(b) == column ? column : 0;
    };
    if (para.size() == 1 && static_cast<int32_t>(para[0].size()) <= right) return false;
    const int32_t d = indent(para[0]);
    int32_t changes = 0, previous = d, e = d;
    for (size_t k = 1; k < para.size(); ++k) {
        int32_t now = indent(para[k]);
        if (now != previous) ++changes;
        previous = e = now;
        size_t blank = para[k].find(' ');
        if (static_cast<int32_t>(para[k].size()) >= right &&
            (blank == std::string::npos || static_cast<int32_t>(blank) > right))
            return false;
    }
    const int32_t body = changes == 1 ? e : d;
    int32_t first = d, body_indent = body;
    if (left >= 0) {
        first = body > d ? left : left + (d - body);
        body_indent = body > d ? left + (body - d) : left;
    }
    auto finish = [&](std::string line, bool last) {
        line.pop_back();
        int32_t start = hanging(line, body_indent);
        if (start == 0) start = indent(line);
        std::vector<std::string> words;
        for (size_t i = start; i < line.size();) {
            size_t j = line.find(' ', i);
            if (j == std::string::npos) j = line.size();
            words.push_back(line.substr(i, j - i));
            i = j + 1;
        }
        int32_t gaps = static_cast<int32_t>(words.size()) - 1;
        int32_t spare = right - static_cast<int32_t>(line.size());
        if (justify && !last && spare > 0 && gaps > 0) {
            std::string laid = line.substr(0, start);
            for (int32_t k = 0; k <= gaps; ++k) {
                if (k > 0) laid += std::string(1 + spare / gaps + (k <= spare % gaps), ' ');
                laid += words[k];
            }
            line = laid;
        }
        out->push_back(line);
    };
    out->clear();
    int32_t prefix = hanging(para[0], body_indent);
    std::string line = prefix > 0 ? para[0].substr(0, prefix) : std::string(first, ' ');
    bool has_word = false;
    for (size_t k = 0; k < para.size(); ++k) {
        const std::string& t = para[k];
        for (size_t i = k == 0 ? prefix : 0; i < t.size();) {
            if (t[i] == ' ') {
                ++i;
                continue;
            }
            size_t j = t.find(' ', i);
            if (j == std::string::npos) j = t.size();
            std::string word = t.substr(i, j - i);
            i = j;
            if (has_word && static_cast<int32_t>(line.size() + word.size()) >= right) {
                finish(line, false);
                line = std::string(body_indent, ' ');
            }
            if (static_cast<int32_t>(line.size() + word.size()) > max_line_length) return false;
            line += word + ' ';
            has_word = true;
        }
    }
    if (has_word) finish(line, true);
    return !out->empty();
}

// Random paragraphs of every shape the filling copies or lays out in steps
// (runs of single-blank words, double and trailing blanks, long lines and
// words, wide margins, indents and list marks) come out of 'w' as they do
// from the plain wrap.
TEST_F(wrap_test, random_paragraphs_wrap_as_the_plain_word_by_word_wrap) {
    std::mt19937 random(1302);
    auto pick = [&](int n) { return static_cast<int32_t>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 3000; ++round) {
        int32_t left = pick(3) == 0 ? pick(12) : -1;
        int32_t right =
            pick(2) == 0 ? left + 2 + pick(80) : left + 2 + pick(379 - std::max(left, 0));
        right = std::min(right, max_right_margin);
        bool justify = pick(2) == 0;
        int32_t width = pick(4) == 0 ? 60 + pick(300) : 10 + pick(80);
        lines para;
        for (int32_t n = 1 + pick(8); n > 0; --n) {
            std::string t(pick(4) == 0 ? pick(9) : 0, ' ');
            if (pick(5) == 0) t += "1." + std::string(1 + pick(3), ' ');
            while (static_cast<int32_t>(t.size()) < width) {
                int32_t letters = pick(12) == 0 ? 1 + pick(90) : 1 + pick(9);
                for (int32_t k = 0; k < letters; ++k) t += pick(40) == 0 ? '\t' : 'a' + pick(26);
                t += std::string(pick(8) == 0 ? 2 + pick(3) : 1, ' ');
            }
            if (pick(3) != 0) t.pop_back();
            if (pick(30) == 0) t = std::string(1 + pick(5), ' ');
            t.resize(std::min<size_t>(t.size(), max_line_length));
            para.push_back(t);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        margins(left, right, justify);
        load(para);
        w();
        lines want;
        if (!plain_wrap(para, left, right, justify, &want)) want = para;
        ASSERT_EQ(text(), want) << "margins " << left << " " << right << " justify " << justify;
        undo();
        ASSERT_EQ(text(), para);
    }
}

TEST_F(wrap_test, on_an_empty_line_wraps_the_paragraph_below_and_goes_after_it) {
    margins(-1, 10, 0);
    load({"aa bb cc dd ee", "", "ff gg hh ii jj", "", "tail"});
    place(2, 3);
    w();
    EXPECT_EQ(text(), (lines{"aa bb cc dd ee", "", "ff gg hh", "ii jj", "", "tail"}));
    EXPECT_EQ(number(), 5);
    EXPECT_EQ(column(), 0);
    expect_consistent();
}

TEST_F(wrap_test, a_paragraph_that_ends_the_file_leaves_the_cursor_at_its_end) {
    margins(-1, 10, 0);
    load({"x", "", "ff gg hh ii jj"});
    place(3, 4);
    w();
    EXPECT_EQ(text(), (lines{"x", "", "ff gg hh", "ii jj"}));
    EXPECT_EQ(number(), 4);
    EXPECT_EQ(column(), 5);
    expect_consistent();
}

TEST_F(wrap_test, a_count_wraps_that_many_paragraphs) {
    margins(-1, 6, 0);
    load({"a b c d", "", "e f g h", "", "i j k l", "", "m n o p"});
    w(3);
    EXPECT_EQ(text(), (lines{"a b c", "d", "", "e f g", "h", "", "i j k", "l", "", "m n o p"}));
    EXPECT_EQ(number(), 9);
    EXPECT_EQ(undo_item_count(), 3);
    expect_consistent();
    for (int i = 0; i < 3; ++i) undo();
    EXPECT_EQ(text(), (lines{"a b c d", "", "e f g h", "", "i j k l", "", "m n o p"}));
    expect_consistent();
}

// Empty lines at the end of the file have no paragraph below them: nothing
// is wrapped (not the paragraph above), no undo record, the count ends.
TEST_F(wrap_test, trailing_empty_lines_wrap_nothing) {
    margins(-1, 6, 0);
    load({"a b c d", "", ""});
    place(2, 3);
    w(5);
    EXPECT_EQ(text(), (lines{"a b c d", "", ""}));
    EXPECT_EQ(undo_item_count(), 0);
    EXPECT_EQ(number(), 3);
    expect_consistent();
}

// Lines that come out as they were keep their records: what a save writes
// back untouched stays as it was read.
TEST_F(wrap_test, unchanged_lines_keep_their_records) {
    margins(-1, 10, 0);
    load({"aa bb cc", "dd ee ff gg hh", "ii jj kk", "ll"});
    const line_record* first = first_line();
    const line_record* last = last_line();
    w();
    EXPECT_EQ(text(), (lines{"aa bb cc", "dd ee ff", "gg hh ii", "jj kk ll"}));
    EXPECT_EQ(first_line(), first);
    EXPECT_NE(last_line(), last);
    undo();
    EXPECT_EQ(text(), (lines{"aa bb cc", "dd ee ff gg hh", "ii jj kk", "ll"}));
    expect_consistent();
}

TEST_F(wrap_test, a_long_paragraph_scrolls_to_the_line_after_it) {
    margins(-1, 6, 1);
    std::vector<std::string> file;
    for (int i = 0; i < 40; ++i) file.push_back("ab cd ef");
    file.push_back("");
    file.push_back("end");
    load(file);
    place(20, 12);
    w();
    EXPECT_EQ(text().size(), 62u);
    EXPECT_EQ(text()[0], "ab  cd");
    EXPECT_EQ(number(), 61);
    expect_consistent();
    undo();
    EXPECT_EQ(text(), file);
    EXPECT_EQ(number(), 1);
    expect_consistent();
}

struct block_case {
    const char* name;
    int32_t first, last;  // line numbers of the block
    lines after;
    int32_t cursor;  // line number afterwards
};

struct block_test : wrap_test, ::testing::WithParamInterface<block_case> {};

TEST_P(block_test, wraps_the_paragraphs_of_the_block) {
    const block_case& c = GetParam();
    margins(-1, 6, 0);
    const lines file{"a b c d", "", "e f g h", "i", "", "j k l m", "", ""};
    load(file);
    line_record* first = walk_lines(first_line(), '+', c.first - 1);
    line_record* last = walk_lines(first_line(), '+', c.last - 1);
    wrap_block(first, last);
    EXPECT_EQ(text(), c.after);
    EXPECT_EQ(number(), c.cursor);
    expect_consistent();
    while (undo_item_count() > 0) undo();
    EXPECT_EQ(text(), file);
}

INSTANTIATE_TEST_SUITE_P(
    cases, block_test,
    ::testing::Values(
        block_case{"one_line", 1, 1, {"a b c", "d", "", "e f g h", "i", "", "j k l m", "", ""}, 3},
        // The block's last line is inside a paragraph: all of it is wrapped.
        block_case{
            "two_paragraphs", 1, 3, {"a b c", "d", "", "e f g", "h i", "", "j k l m", "", ""}, 6},
        // Ending on empty lines stops after the last paragraph in the block.
        block_case{"ends_on_empty_lines",
                   3,
                   8,
                   {"a b c d", "", "e f g", "h i", "", "j k l", "m", "", ""},
                   8},
        block_case{
            "empty_lines_only", 7, 8, {"a b c d", "", "e f g h", "i", "", "j k l m", "", ""}, 7}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// A block kept for Again whose end lines a wrap replaces can no longer be
// repeated; one in another paragraph, or on lines the wrap kept, still can.
TEST_F(wrap_test, a_wrap_drops_the_block_kept_for_again_when_it_replaces_its_lines) {
    struct mark_case {
        int32_t first, last;  // line numbers of the kept block
        saved_block_state after;
    };
    const mark_case cases[] = {
        {2, 3, saved_block_state::consumed},  // in the wrapped paragraph
        {1, 1, saved_block_state::in_file},   // the first line comes out as it was
        {5, 5, saved_block_state::in_file},   // another paragraph
    };
    margins(-1, 10, 0);
    for (const mark_case& c : cases) {
        SCOPED_TRACE(c.first);
        load({"aa bb cc", "dd ee ff gg", "hh", "", "kk"});
        line_record* first = walk_lines(first_line(), '+', c.first - 1);
        line_record* last = walk_lines(first_line(), '+', c.last - 1);
        saved_block = {{first, last, c.last - c.first + 1, 0, 0, 'C', 0, 0},
                       saved_block_state::in_file};
        w();
        EXPECT_EQ(text(), (lines{"aa bb cc", "dd ee ff", "gg hh", "", "kk"}));
        EXPECT_EQ(saved_block.state, c.after);
    }
    saved_block = {};
}

}  // namespace
