// Paragraph wrap, justify and the automatic wrap in the UTF-8 view: the
// margins and the spare room count display columns, words part only at
// blanks that carry no mark, wide characters may part anywhere, and undo
// gives back the bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/edit_fixture.h"
#include "edit/wrap.h"
#include "support/utf8_texts.h"
#include "undo_replay/undo_replay.h"

namespace {

using namespace utf8_text;
using lines = std::vector<std::string>;

struct wrap_utf8_test : edit_test {
    void SetUp() override {
        edit_test::SetUp();
        current_text_state.view = text_view_utf8;
        options.left_margin = -1;
        options.right_justify = 0;
        options.text_wrapping = 0;
    }
    void TearDown() override {
        current_text_state.view = text_view_cp437;
        options.right_margin = 72;
        options.right_justify = 0;
        edit_test::TearDown();
    }
    void undo() {
        line_commit();
        run('u');
    }
};

struct utf8_fill_case {
    const char* name;
    int32_t right, justify;
    lines before, after;
};

struct utf8_fill_test : wrap_utf8_test, ::testing::WithParamInterface<utf8_fill_case> {};

TEST_P(utf8_fill_test, fills_in_display_columns) {
    const utf8_fill_case& c = GetParam();
    options.right_margin = c.right;
    options.right_justify = c.justify;
    load(c.before);
    run('w');
    EXPECT_EQ(text(), c.after);
    expect_consistent();
    undo();
    EXPECT_EQ(text(), c.before);
    expect_consistent();
}

const std::string e = e_acute, a_grave = "\xC3\xA0", mark = e_and_mark;
const std::string ete = e + "t" + e, deja = "d" + e + "j" + a_grave;
const std::string n3 = nihongo, ni = nichi, hon_s = hon, go_s = go;

INSTANTIATE_TEST_SUITE_P(
    cases, utf8_fill_test,
    ::testing::Values(
        // 8 columns fit below a margin of 9; the bytes (12) would not.
        utf8_fill_case{"latin_accents", 9, 0, {ete + " " + deja + " vu"}, {ete + " " + deja, "vu"}},
        utf8_fill_case{"latin_justified",
                       10,
                       1,
                       {ete + " " + a_grave + " vu ok"},
                       {ete + "  " + a_grave + "  vu", "ok"}},
        utf8_fill_case{"combining_marks_take_no_column",
                       10,
                       0,
                       {"xx " + mark + mark + mark + " yy zz"},
                       {"xx " + mark + mark + mark + " yy", "zz"}},
        // A blank that carries a mark is a character of the word.
        utf8_fill_case{"a_blank_with_a_mark_parts_no_words",
                       6,
                       0,
                       {"ab " + std::string(combining_acute) + "cd ef"},
                       {"ab " + std::string(combining_acute) + "cd", "ef"}},
        utf8_fill_case{
            "cjk_without_blanks_parts_between_characters", 7, 0, {n3 + n3 + n3}, {n3, n3, n3}},
        // A line's end between two wide characters joins without a blank.
        utf8_fill_case{"cjk_lines_join_again", 13, 0, {n3, n3 + n3}, {n3 + n3, n3}},
        utf8_fill_case{"cjk_justified_between_words_only",
                       8,
                       1,
                       {ni + hon_s + " " + go_s + n3},
                       {ni + hon_s + "  " + go_s, n3}},
        utf8_fill_case{"a_long_cjk_line_is_not_too_dense",
                       7,
                       0,
                       {"ab", n3 + n3 + n3},
                       {"ab " + ni, hon_s + go_s + ni, hon_s + go_s + ni, hon_s + go_s}},
        utf8_fill_case{
            "emoji_and_an_invalid_byte",
            6,
            0,
            {std::string(grinning) + grinning + " " + invalid + invalid + " ab cd"},
            {std::string(grinning) + grinning, std::string(invalid) + invalid + " ab", "cd"}},
        // The list mark's second word stands at display column 4.
        utf8_fill_case{"hanging_prefix_in_display_columns",
                       12,
                       0,
                       {e + ".  aaa bbb ccc", "    ddd"},
                       {e + ".  aaa bbb", "    ccc ddd"}}));

// A wrapped CJK paragraph wraps to itself: no blank comes in between its
// lines, and the wrap changes nothing.
TEST_F(wrap_utf8_test, a_wrapped_cjk_paragraph_stays_as_it_is) {
    options.right_margin = 7;
    load({n3, n3, n3});
    const line_record* first = first_line();
    const line_record* last = last_line();
    run('w');
    EXPECT_EQ(text(), (lines{n3, n3, n3}));
    EXPECT_EQ(first_line(), first);
    EXPECT_EQ(last_line(), last);
}

// The forced wrap keeps the cursor on its character, a byte offset on the
// start of a character, in display columns.
TEST_F(wrap_utf8_test, the_automatic_wrap_keeps_the_cursor_on_its_character) {
    options.right_margin = 9;
    const lines before{ete + " " + deja + " vu l" + a_grave};
    const struct {
        int32_t column, after_line, after_column;
    } rows[] = {
        {10, 1, 10},  // on the à of déjà
        {13, 2, 0},   // on vu
        {17, 2, 4},   // on the à of là
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.column);
        load(before);
        view.cursor_column = r.column;
        restore_text_cursor();
        auto_wrap(1);
        EXPECT_EQ(text(), (lines{ete + " " + deja, "vu l" + a_grave}));
        EXPECT_EQ(true_line_number(), r.after_line);
        EXPECT_EQ(view.cursor_column, r.after_column);
        expect_consistent();
        undo();
        EXPECT_EQ(text(), before);
    }
}

}  // namespace
