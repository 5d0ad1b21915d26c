// The undo command: replay of each record kind through the editing routines,
// with the text, the cursor and the screen checked afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "edit/deletions.h"
#include "edit/edit_fixture.h"
#include "edit/motion.h"
#include "edit/typing.h"
#include "support/line_lists.h"
#include "text/line_pool.h"
#include "text/memory.h"
#include "undo/undo_queue.h"
#include "undo_replay/undo_replay.h"

namespace {

using lines = std::vector<std::string>;

struct undo_replay_test : edit_test {
    void at(int32_t column) {
        view.cursor_column = column;
        restore_text_cursor();
    }
    void go_to_line(int index) {
        while (true_line_number() - 1 < index) cursor_down();
        while (true_line_number() - 1 > index) cursor_up();
    }
    void type(const std::string& keys) {
        for (char c : keys) {
            type_character(static_cast<unsigned char>(c));
        }
    }
    void undo(int times = 1) {
        for (int i = 0; i < times; ++i) run('u');
    }
    static undo_record* newest() { return undo_queue_newest(current_undo_queue); }
};

TEST_F(undo_replay_test, del_char_run_comes_back_in_order) {
    load({"abcdefgh"});
    at(2);
    for (int i = 0; i < 5; ++i) run('D');
    EXPECT_EQ(text()[0], "abh");
    undo(5);
    EXPECT_EQ(text()[0], "abcdefgh");
    EXPECT_EQ(view.cursor_column, 2);
    EXPECT_EQ(undo_item_count(), 0);
    expect_consistent();
}

TEST_F(undo_replay_test, rubout_run_comes_back_nearest_first) {
    load({"abcdefgh"});
    at(7);
    for (int i = 0; i < 5; ++i) run('#');
    EXPECT_EQ(text()[0], "abh");
    undo(3);  // the last deleted comes first: c, d, e
    EXPECT_EQ(text()[0], "abcdeh");
    ASSERT_EQ(undo_item_count(), 1);
    EXPECT_EQ(newest()->count, 2);
    EXPECT_EQ(undo_action_count(), 2);
    undo(2);
    EXPECT_EQ(text()[0], "abcdefgh");
    expect_consistent();
}

TEST_F(undo_replay_test, a_join_by_del_char_is_split_again) {
    load({"abc", "def", "ghi"});
    at(3);
    run('D');
    EXPECT_EQ(text(), (lines{"abcdef", "ghi"}));
    undo();
    EXPECT_EQ(text(), (lines{"abc", "def", "ghi"}));
    EXPECT_EQ(true_line_number(), 1);
    EXPECT_EQ(view.cursor_column, 3);
    expect_consistent();
}

TEST_F(undo_replay_test, a_join_by_rubout_is_split_again) {
    load({"abc", "def"});
    go_to_line(1);
    at(0);
    run('#');
    EXPECT_EQ(text(), (lines{"abcdef"}));
    undo();
    EXPECT_EQ(text(), (lines{"abc", "def"}));
    expect_consistent();
}

// The split merges with the typing before it; the first undo joins the lines
// and takes away the auto-indent blanks, the next ones the typed letters.
TEST_F(undo_replay_test, typing_ending_with_enter) {
    load({"    abc", "next"});
    at(7);
    type("xyz\r");
    EXPECT_EQ(text(), (lines{"    abcxyz", "", "next"}));
    EXPECT_EQ(view.cursor_column, 4);
    ASSERT_EQ(undo_item_count(), 1);
    EXPECT_EQ(newest()->count, 4);
    undo();
    EXPECT_EQ(text(), (lines{"    abcxyz", "next"}));
    undo();
    EXPECT_EQ(text(), (lines{"    abcxy", "next"}));
    undo(2);
    EXPECT_EQ(text(), (lines{"    abc", "next"}));
    EXPECT_EQ(input_modes.text_entry_mode, mode_insert);
    EXPECT_EQ(undo_item_count(), 0);
    expect_consistent();
}

// The new line got the auto-indent blanks; the undone ENTER removes them.
TEST_F(undo_replay_test, an_indented_split_in_the_middle_comes_back) {
    load({"    abcdef", "x"});
    at(7);
    type("\r");
    EXPECT_EQ(text(), (lines{"    abc", "    def", "x"}));
    undo();
    EXPECT_EQ(text(), (lines{"    abcdef", "x"}));
    EXPECT_EQ(view.cursor_column, 7);
    expect_consistent();
}

// With Text wrapping on, a replay types and deletes without wrapping and
// without discarding the queue it is replaying from.
TEST_F(undo_replay_test, undo_with_text_wrapping_on_neither_wraps_nor_flushes) {
    load({"abcdef"});
    at(1);
    for (int i = 0; i < 3; ++i) run('D');
    options.text_wrapping = 1;
    undo();
    EXPECT_EQ(text()[0], "adef");
    EXPECT_EQ(undo_action_count(), 2);
    undo(2);
    options.text_wrapping = 0;
    EXPECT_EQ(text()[0], "abcdef");
    EXPECT_EQ(undo_item_count(), 0);
    expect_consistent();
}

TEST_F(undo_replay_test, overwrite_typing_comes_back_and_stays_in_overwrite) {
    load({"abcdef"});
    input_modes.text_entry_mode = input_modes.input_mode = mode_overwrite;
    at(1);
    type("XYZ");
    EXPECT_EQ(text()[0], "aXYZef");
    undo();
    EXPECT_EQ(text()[0], "aXYdef");
    undo(2);
    EXPECT_EQ(text()[0], "abcdef");
    EXPECT_EQ(input_modes.text_entry_mode, mode_overwrite);
    EXPECT_EQ(input_modes.input_mode, mode_overwrite);
    EXPECT_EQ(view.cursor_column, 1);
    expect_consistent();
}

TEST_F(undo_replay_test, enter_at_column_0_is_taken_back) {
    load({"one", "two"});
    go_to_line(1);
    at(0);
    type("\r");
    EXPECT_EQ(text(), (lines{"one", "", "two"}));
    undo();
    EXPECT_EQ(text(), (lines{"one", "two"}));
    EXPECT_EQ(undo_item_count(), 0);
    expect_consistent();
}

TEST_F(undo_replay_test, merged_line_deletions_come_back_one_per_press) {
    load({"a", "b", "c", "d", "e"});
    go_to_line(1);
    for (int i = 0; i < 3; ++i) run('l');
    EXPECT_EQ(text(), (lines{"a", "e"}));
    ASSERT_EQ(undo_item_count(), 1);
    undo();
    EXPECT_EQ(text(), (lines{"a", "d", "e"}));
    undo();
    EXPECT_EQ(text(), (lines{"a", "c", "d", "e"}));
    expect_consistent("after two");
    undo();
    EXPECT_EQ(text(), (lines{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(true_line_number(), 2);
    EXPECT_EQ(undo_item_count(), 0);
    expect_consistent();
}

TEST_F(undo_replay_test, the_deleted_last_line_comes_back_at_the_end) {
    load({"a", "b", "c"});
    go_to_line(2);
    run('l');
    EXPECT_EQ(text(), (lines{"a", "b"}));
    undo();
    EXPECT_EQ(text(), (lines{"a", "b", "c"}));
    EXPECT_EQ(true_line_number(), 3);
    expect_consistent();
}

// A deletion on the bottom text row of a longer file scrolls when it comes
// back as the last line.
TEST_F(undo_replay_test, the_last_line_comes_back_on_the_bottom_row) {
    lines file = numbered_lines(30);
    load(file);
    go_to_line(29);
    ASSERT_EQ(view.cursor_row, screen_rows - 1);
    run('l');
    undo();
    EXPECT_EQ(text(), file);
    expect_consistent();
}

// The record's line is found from wherever the cursor stands.
TEST_F(undo_replay_test, undo_goes_back_to_the_line_of_the_change) {
    lines file = numbered_lines(60);
    for (int changed : {40, 3, 57}) {
        SCOPED_TRACE(changed);
        init_undo();
        load(file);
        go_to_line(changed);
        at(0);
        run('D');
        for (int away : {changed > 30 ? 5 : 50}) go_to_line(away);
        undo();
        EXPECT_EQ(text(), file);
        EXPECT_EQ(true_line_number(), changed + 1);
        expect_consistent();
    }
}

TEST_F(undo_replay_test, line_end_deleted_range_and_left_part) {
    load({"keep this", "foo  bar baz", "left right"});
    at(4);
    run('k');
    EXPECT_EQ(text()[0], "keep");
    undo();
    EXPECT_EQ(text()[0], "keep this");
    expect_consistent("DelRight");

    go_to_line(1);
    at(3);
    run('W');
    EXPECT_EQ(text()[1], "foo baz");
    undo();
    EXPECT_EQ(text()[1], "foo  bar baz");
    expect_consistent("DeleteWord");

    go_to_line(2);
    at(5);
    run('d');
    EXPECT_EQ(text()[2], "right");
    undo();
    EXPECT_EQ(text()[2], "left right");
    EXPECT_EQ(undo_item_count(), 0);
    expect_consistent("DelLeft");
}

TEST_F(undo_replay_test, a_replacement_puts_the_found_text_back) {
    load({"say hello there"});
    // The replace command stores "goodbye" for "hello" and records it.
    line_record* line = current_line;
    std::string changed = "say goodbye there";
    line_record* longer = line_of_text(changed);
    int status = list_ok;
    list_insert_after(&current_text_state.lines, nullptr, longer, &status);
    list_unlink(&current_text_state.lines, line, &status);
    line_record_free(line);
    current_line = longer;
    view.cursor_row = recompute_view(first_text_row);
    damage_view();
    push_undo_replace("hello", 5, "goodbye", 7, 0, 4);
    at(10);
    undo();
    EXPECT_EQ(text(), (lines{"say hello there"}));
    EXPECT_EQ(view.cursor_column, 4);
    expect_consistent();
}

// The wrap stores copies of the paragraph, then rewrites it; the undo puts
// the old lines back in place of the wrapped ones.
TEST_F(undo_replay_test, a_wrapped_paragraph_comes_back) {
    for (int wrapped : {1, 2, 4}) {
        SCOPED_TRACE(wrapped);
        init_undo();
        load({"before", "aa bb", "cc dd", "ee", "", "after"});
        go_to_line(1);
        line_record* first = current_line;
        line_record* last = next_line(next_line(first));
        push_undo_wrap_para(first, last, 0, 1, 0);
        // The wrap: the three lines become `wrapped` lines.
        std::vector<line_record*> old_lines = {first, next_line(first), last};
        line_record* before = prev_line(first);
        for (line_record* l : old_lines) {
            int status = list_ok;
            list_unlink(&current_text_state.lines, l, &status);
            line_record_free(l);
        }
        for (int i = wrapped - 1; i >= 0; --i) {
            line_record* l = line_of_text("w" + std::to_string(i));
            int status = list_ok;
            list_insert_after(&current_text_state.lines, before, l, &status);
        }
        current_line = next_line(before);
        current_line_number_set(2);
        view.cursor_row = recompute_view(3);
        damage_view();
        update_undo_wrap_para(wrapped);
        undo();
        EXPECT_EQ(text(), (lines{"before", "aa bb", "cc dd", "ee", "", "after"}));
        EXPECT_EQ(true_line_number(), 2);
        EXPECT_EQ(undo_item_count(), 0);
        expect_consistent();
    }
}

TEST_F(undo_replay_test, a_macro_group_is_undone_in_one_press) {
    load({"abc", "def"});
    push_undo_macro(0, 0);
    at(3);
    type("xy");
    run('D');  // joins "def"
    go_to_line(0);
    at(0);
    run('D');
    pop_undo_macro();
    EXPECT_EQ(text(), (lines{"bcxydef"}));
    ASSERT_EQ(undo_item_count(), 1);
    EXPECT_EQ(undo_action_count(), 1);
    undo();
    EXPECT_EQ(text(), (lines{"abc", "def"}));
    EXPECT_EQ(undo_item_count(), 0);
    EXPECT_EQ(undo_action_count(), 0);
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
    EXPECT_EQ(undo_state, undo_recording);
    expect_consistent();
}

TEST_F(undo_replay_test, an_empty_macro_group_says_so_and_goes) {
    load({"abc"});
    push_undo_macro(0, 0);
    pop_undo_macro();
    undo();
    EXPECT_EQ(message().substr(0, 36), "Nothing to undo, or unsupported cmds");
    EXPECT_EQ(undo_item_count(), 0);
}

// Each line's length before the paste and where its text went in.
int32_t* owned_array(std::initializer_list<int32_t> values) {
    auto* a = static_cast<int32_t*>(alloc_or_quit(sizeof(int32_t) * values.size()));
    std::copy(values.begin(), values.end(), a);
    return a;
}

// Widths 2, 5 and 0: the message shows 5 and 3 lines, and only the first
// two lines lose columns.
TEST_F(undo_replay_test, a_column_paste_is_cut_out_again) {
    load({"abXXcd", "efYYYYYgh", "ij", "kl"});
    line_list pasted{};
    line_list_append_texts(&pasted, {"XX", "YYYYY", ""});
    push_undo_col_paste(&pasted, 3, owned_array({4, 4, 2}), owned_array({2, 2, 2}), nullptr, 0, 2);
    line_list_free(&pasted);
    undo();
    EXPECT_EQ(text(), (lines{"abcd", "efgh", "ij", "kl"}));
    EXPECT_EQ(message().substr(0, 27), "5 columns x 3 lines deleted");
    EXPECT_EQ(view.cursor_column, 2);
    expect_consistent();
}

TEST_F(undo_replay_test, an_empty_queue_answers_once_per_command) {
    load({"abc"});
    EXPECT_EQ(undo_command({.count = 10, .index = 1, .key = 'u'}), repetition::stop);
    EXPECT_EQ(message().substr(0, 25), "No undo actions available");

    // A count larger than the queue: the actions are done, no message.
    at(0);
    for (int i = 0; i < 3; ++i) run('D');
    clear_message();
    run('u', 10);
    EXPECT_EQ(text()[0], "abc");
    EXPECT_NE(message().substr(0, 25), "No undo actions available");
}

TEST_F(undo_replay_test, an_unknown_kind_stays_in_the_queue) {
    load({"abc"});
    push_undo_ins_lines('I', 1, 0, 0);
    newest()->kind = 12;
    undo();
    EXPECT_EQ(message().substr(0, 18), "Unknown Undo Type!");
    EXPECT_EQ(undo_item_count(), 1);
    newest()->kind = undo_inserted_lines;
}

// Running out of memory while a record is replayed discards the queue with
// that record in it; the replay must neither touch nor free it again (the
// sanitizer build catches either).
int replay_flushes = 0;
void flush_during_replay() {
    ++replay_flushes;
    flush_undo();
}

TEST_F(undo_replay_test, running_out_of_memory_during_a_replay) {
    memory_hooks saved = memory_exhausted;
    memory_exhausted.warn_nearly_out = flush_during_replay;
    reserve_allocate();
    load({"abc", "defgh"});
    at(3);
    type("\r");  // its undo joins the empty line, and DelLine keeps a copy of it
    ASSERT_EQ(undo_item_count(), 1);
    std::vector<line_record*> fillers;  // so that the copy needs new memory
    while (!line_pool_needs_chunk(0)) fillers.push_back(line_record_new_exact(0));
    replay_flushes = 0;
    memory_fail_after = 0;
    memory_fail_count = 1;
    run('u');
    memory_exhausted = saved;
    memory_init_globals();
    for (line_record* l : fillers) line_record_free(l);
    EXPECT_EQ(replay_flushes, 1);
    EXPECT_EQ(undo_item_count(), 0);
    EXPECT_EQ(undo_action_count(), 0);
    EXPECT_EQ(undo_state, undo_recording);
    EXPECT_EQ(text(), (lines{"abc", "defgh"}));
    expect_consistent();
    run('u');
    EXPECT_EQ(message().substr(0, 25), "No undo actions available");
}

}  // namespace
