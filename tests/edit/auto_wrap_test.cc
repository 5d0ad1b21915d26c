// The automatic wrap: typing and DelChar with Text wrapping on, the forced
// wrap of the wrap menu, where the cursor and the view end up, and that
// neither the cursor's character nor a blank after the line's end reaches
// the text or the undo queue, also when memory runs short on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/memory_notices.h"
#include "edit/deletions.h"
#include "edit/edit_fixture.h"
#include "edit/typing.h"
#include "edit/wrap.h"
#include "platform/headless.h"
#include "text/memory.h"
#include "undo_replay/undo_replay.h"

namespace {

using lines = std::vector<std::string>;

struct auto_wrap_test : edit_test {
    void SetUp() override {
        edit_test::SetUp();
        options.left_margin = -1;
        options.right_margin = 20;
        options.right_justify = 0;
        options.text_wrapping = 1;
        input_modes.input_mode = input_modes.text_entry_mode = mode_insert;
    }
    void TearDown() override {
        options.text_wrapping = 0;
        edit_test::TearDown();
    }
    void at(int32_t column) {
        view.cursor_column = column;
        restore_text_cursor();
    }
    void type(const std::string& keys) {
        for (char c : keys) type_character(static_cast<unsigned char>(c));
    }
    void undo() {
        line_commit();
        run('u');
    }
    // No line and no saved line of the undo queue holds the byte 1.
    void expect_no_marker() {
        for (const std::string& l : text()) EXPECT_EQ(l.find('\1'), std::string::npos) << l;
        const list_header& q = current_undo_queue->records;
        for (const list_node* n = q.count > 0 ? q.first : nullptr; n; n = n->next) {
            const auto* r = static_cast<const undo_record*>(n);
            if (r->kind != undo_wrapped_paragraph) continue;
            const auto* saved = static_cast<const line_list*>(r->saved);
            for (const line_record* line = saved->count > 0 ? saved->first : nullptr; line;
                 line = next_line(line)) {
                EXPECT_EQ(std::string(line->text, line->length).find('\1'), std::string::npos);
            }
        }
    }
};

// The word being typed goes to the next line with the cursor right after
// it; undo gives back the line as typed, without a blank after its end.
TEST_F(auto_wrap_test, typing_at_the_margin_carries_the_word_down) {
    load({"aaaa bbbb cccc dddd", "", "next"});
    at(19);
    type("e");
    EXPECT_EQ(text(), (lines{"aaaa bbbb cccc", "dddde ", "", "next"}));
    EXPECT_EQ(true_line_number(), 2);
    EXPECT_EQ(view.cursor_column, 5);
    expect_consistent();
    type("f");
    EXPECT_EQ(text()[1], "ddddef ");
    EXPECT_EQ(view.cursor_column, 6);
    expect_no_marker();
    expect_consistent();

    load({"aaaa bbbb cccc dddd"});
    at(19);
    type("e");
    EXPECT_EQ(undo_item_count(), 1);  // the typing went with the discarded queue
    expect_no_marker();
    undo();
    EXPECT_EQ(text(), (lines{"aaaa bbbb cccc dddde"}));
    EXPECT_EQ(undo_item_count(), 0);
    expect_consistent();
}

TEST_F(auto_wrap_test, typing_short_of_the_margin_wraps_nothing) {
    load({"aaaa bbbb", "cc"});
    at(9);
    type("x");
    EXPECT_EQ(text(), (lines{"aaaa bbbbx", "cc"}));
    EXPECT_EQ(undo_item_count(), 0);
    expect_consistent();
}

TEST_F(auto_wrap_test, delchar_pulls_the_next_words_up_and_the_cursor_stays_on_its_character) {
    options.right_margin = 12;
    load({"aaaa bbbb", "cc dddd"});
    at(1);
    run('D');
    EXPECT_EQ(text(), (lines{"aaa bbbb cc", "dddd"}));
    EXPECT_EQ(true_line_number(), 1);
    EXPECT_EQ(view.cursor_column, 1);
    expect_consistent();
    undo();
    EXPECT_EQ(text(), (lines{"aaa bbbb", "cc dddd"}));
    expect_consistent();
}

struct forced_case {
    const char* name;
    lines before;
    int32_t line, column;  // the cursor, line number from 1
    lines after;
    int32_t after_line, after_column;
    int32_t justify = 0;
};

struct forced_test : auto_wrap_test, ::testing::WithParamInterface<forced_case> {};

// The forced wrap of the wrap menu: the cursor moves out of leading blanks
// and back from beyond the end, and stays on its character.
TEST_P(forced_test, keeps_the_cursor_on_its_character) {
    const forced_case& c = GetParam();
    options.right_margin = 10;
    options.right_justify = c.justify;
    load(c.before);
    place(c.line, c.line + 1);
    at(c.column);
    auto_wrap(1);
    EXPECT_EQ(text(), c.after);
    EXPECT_EQ(true_line_number(), c.after_line);
    EXPECT_EQ(view.cursor_column, c.after_column);
    expect_no_marker();
    expect_consistent();
}

INSTANTIATE_TEST_SUITE_P(
    cases, forced_test,
    ::testing::Values(
        forced_case{"in_leading_blanks",
                    {"    aaa bbb ccc"},
                    1,
                    1,
                    {"    aaa", "    bbb", "    ccc"},
                    1,
                    4},
        forced_case{"inside_a_word", {"aa bb cc dd ee"}, 1, 10, {"aa bb cc", "dd ee"}, 2, 1},
        // Beyond the end: on the blank after the end, which stays there.
        forced_case{"beyond_the_end", {"aa bb cc dd ee"}, 1, 30, {"aa bb cc", "dd ee "}, 2, 5},
        // A single short line is left as it was, without a blank added.
        forced_case{"short_line_at_its_end", {"aa bb"}, 1, 9, {"aa bb"}, 1, 5},
        forced_case{"justified_line",
                    {"aa bb cc dd ee ff gg"},
                    1,
                    16,
                    {"aa  bb  cc", "dd  ee  ff", "gg"},
                    2,
                    9,
                    1},
        forced_case{"on_the_second_line",
                    {"aa", "bb cc dd ee", "ff"},
                    2,
                    3,
                    {"aa bb cc", "dd ee ff"},
                    1,
                    6}),
    [](const auto& test) { return std::string(test.param.name); });

// Typing on the bottom row of a long paragraph: the view moves by the one
// line the cursor went down, the rows above keep their lines.
TEST_F(auto_wrap_test, the_view_stays_where_the_cursor_allows) {
    std::vector<std::string> file(60, "aaaa bbbb cccc dd");
    load(file);
    place(10, 11);
    line_record* top = view.top_line;
    at(17);
    type("ddd");
    EXPECT_EQ(view.top_line, top);
    EXPECT_EQ(view.cursor_row, 12);
    EXPECT_EQ(text()[10], "ddddd  aaaa bbbb");
    expect_consistent();

    load(file);
    place(30, last_text_row());
    at(17);
    type("ddd");
    EXPECT_EQ(view.cursor_row, last_text_row());
    EXPECT_EQ(true_line_number(), 31);
    expect_consistent();
}

// Memory running short at any allocation of the wrap: the warning takes
// the undo queue, the wrap goes on, and the text holds no marker.
TEST_F(auto_wrap_test, a_failed_allocation_leaves_no_marker) {
    memory_notices_install();
    for (long fail_after = 0; fail_after < 12; ++fail_after) {
        SCOPED_TRACE(fail_after);
        reserve_allocate();
        load({"aaaa bbbb cccc dddd", "eeee ffff"});
        at(19);
        headless_queue_keys("k");
        memory_fail_after = fail_after;
        memory_fail_count = 1;
        type("e");
        memory_init_globals();
        EXPECT_EQ(text(), (lines{"aaaa bbbb cccc", "dddde  eeee ffff"}));
        expect_no_marker();
        expect_consistent();
        reserve_release();
        headless_queue_keys("");
        while (headless_keys_left() > 0) Read_Char();
    }
    memory_exhausted = {};
}

}  // namespace
