// The undo queue: records of each kind, merging, the 128-record limit, macro
// groups, flush and the figures the status panel shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "screen/screen_fixture.h"
#include "support/line_lists.h"
#include "text/memory.h"
#include "undo/undo.h"
#include "undo/undo_queue.h"

namespace {

// Drives the undo queue through its push functions alone, with no editing commands, and reads the
// outcome from the records, the two counters and the message area. SetUp gives each test an empty
// queue. The push calls, the counters and the helpers work on current_undo_queue, which
// push_undo_macro switches to a new group and pop_undo_macro switches back. The same call
// therefore looks into a group while it is open and at the enclosing queue once it is closed.
struct undo_queue_test : screen_test {
    void SetUp() override {
        screen_test::SetUp();
        init_undo();
    }
    void TearDown() override {
        init_undo();  // frees what the test left; leaks show under the sanitizer build
        screen_test::TearDown();
    }
    // The result runs from newest to oldest. The default argument is evaluated at each call, so it
    // follows the queue that is current at that moment.
    static std::vector<undo_record*> records(const undo_queue* q = current_undo_queue) {
        std::vector<undo_record*> out;
        // The count is tested before first is used, so an empty queue gives an empty vector.
        for (list_node* n = q->records.count > 0 ? q->records.first : nullptr; n; n = n->next)
            out.push_back(static_cast<undo_record*>(n));
        return out;
    }
    // Needs at least one record: front() of an empty vector is undefined. Where the number of
    // records is in doubt, assert it first.
    static undo_record* newest() { return records().front(); }
    static std::string chars_of(const undo_record* r) {
        // The length comes from the record's count, not from a terminator in the saved characters.
        return std::string(undo_saved_chars(r), static_cast<size_t>(r->count));
    }
    static std::vector<std::string> lines_of(const line_list* lines) {
        return line_list_texts(*lines);
    }
    static line_record* make_line(const std::string& text) { return line_of_text(text); }
    static std::string message_area() {
        return screen_text(status_line.message_column, 0, message_width);
    }
};

TEST_F(undo_queue_test, typing_100_characters_makes_records_of_82_and_18) {
    // Columns 0 to 81 fill the first record to its capacity of 82. The character at column 82
    // opens a second record, which takes the remaining 18.
    for (int column = 0; column < 100; ++column) push_undo_type_char(' ', 'I', 3, column);
    std::vector<undo_record*> rs = records();
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[1]->count, 82);
    EXPECT_EQ(rs[1]->action_count, 82);
    EXPECT_EQ(rs[1]->capacity, 82);
    EXPECT_EQ(rs[0]->count, 18);
    EXPECT_EQ(rs[0]->column, 82);
    EXPECT_EQ(rs[0]->kind, undo_typed_chars);
    EXPECT_EQ(rs[0]->command_letter, 'I');
    // Items count records and actions count single undo steps, so the 100 characters are 2 items
    // but 100 actions.
    EXPECT_EQ(undo_item_count(), 2);
    EXPECT_EQ(undo_action_count(), 100);
}

// Each case pushes a second typed character after one at line 3, column 5.
TEST_F(undo_queue_test, typed_characters_merge_only_in_a_run) {
    struct merge_case {
        const char* what;
        char mode;
        int32_t line;
        int32_t column;
        bool merges;
    };
    const merge_case cases[] = {
        {"next column", 'I', 3, 6, true},
        {"same column", 'I', 3, 5, false},
        {"other line", 'I', 4, 6, false},
        {"overwrite after insert", 'O', 3, 6, false},
    };
    for (const merge_case& c : cases) {
        init_undo();
        push_undo_type_char('a', 'I', 3, 5);
        push_undo_type_char('b', c.mode, c.line, c.column);
        // Merging changes the number of records only; the two characters stay two actions in every
        // case.
        EXPECT_EQ(undo_item_count(), c.merges ? 1 : 2) << c.what;
        EXPECT_EQ(undo_action_count(), 2) << c.what;
    }
    init_undo();
    // The table has overwrite only after insert, where the modes differ. Two overwritten
    // characters in neighbouring columns do merge, and are kept in typing order.
    push_undo_type_char('x', 'O', 0, 1);
    push_undo_type_char('y', 'O', 0, 2);
    EXPECT_EQ(chars_of(newest()), "xy");
}

TEST_F(undo_queue_test, deleted_characters_merge_by_command) {
    // The column stays 7 because the rest of the line moves left after each deletion, so a run at
    // one column is a continuous deletion.
    for (char c : std::string("hello")) push_undo_del_char(undo_del_char_letter, c, 2, 7);
    ASSERT_EQ(undo_item_count(), 1);
    EXPECT_EQ(newest()->command_letter, 'D');
    EXPECT_EQ(chars_of(newest()), "hello");

    init_undo();
    // A rubout run walks left through columns 7, 6, 5, 4 and 3. The record keeps the column of the
    // first one, 7, and the characters in the order they were deleted, which is the reverse of the
    // text.
    for (int i = 0; i < 5; ++i) push_undo_del_char(undo_rubout_letter, "olleh"[i], 2, 7 - i);
    ASSERT_EQ(undo_item_count(), 1);
    EXPECT_EQ(newest()->command_letter, '#');
    EXPECT_EQ(newest()->column, 7);
    EXPECT_EQ(chars_of(newest()), "olleh");

    init_undo();
    push_undo_del_char(undo_del_char_letter, 'a', 2, 7);
    // Column 6 would continue a rubout run from column 7, but the record before it belongs to the
    // other command, so a new one is started.
    push_undo_del_char(undo_rubout_letter, 'b', 2, 6);
    EXPECT_EQ(undo_item_count(), 2);
}

TEST_F(undo_queue_test, deleted_lines_chain_newest_first) {
    // The line index stays 4 since the following line moves up into the gap. The queue takes over
    // the lines, so the test doesn't free them.
    for (const char* t : {"one", "two", "three"})
        push_undo_del_line(make_line(t), undo_was_inner_line, 4, 2);
    ASSERT_EQ(undo_item_count(), 1);
    undo_record* r = newest();
    EXPECT_EQ(r->kind, undo_deleted_lines);
    EXPECT_EQ(r->count, 3);
    EXPECT_EQ(r->action_count, 3);
    std::vector<std::string> chain;
    for (auto* l = undo_saved_line_chain(r); l; l = next_line(l))
        chain.emplace_back(l->text, static_cast<size_t>(l->length));
    EXPECT_EQ(chain, (std::vector<std::string>{"three", "two", "one"}));

    push_undo_del_line(make_line("last"), undo_was_last_line, 4,
                       2);  // the file's last line: a new record
    push_undo_del_line(make_line("other"), 0, 5, 2);
    EXPECT_EQ(undo_item_count(), 3);
    // Records are listed newest first: "other" is at 0, "last" at 1 and the merged chain of three
    // at 2.
    EXPECT_EQ(records()[1]->flag, 1);
    EXPECT_EQ(undo_action_count(), 5);
}

TEST_F(undo_queue_test, the_129th_record_drops_the_oldest_with_its_actions) {
    // The five blanks merge into one record, so 127 more records reach the limit of 128 with 5 +
    // 127 = 132 actions.
    for (int column = 0; column < 5; ++column) push_undo_type_char(' ', 'I', 0, column);
    for (int i = 0; i < 127; ++i) push_undo_ins_lines('I', 1, i, 0);
    EXPECT_EQ(undo_item_count(), 128);
    EXPECT_EQ(undo_action_count(), 132);
    push_undo_ins_lines('p', 2, 500, 0);
    EXPECT_EQ(undo_item_count(), 128);
    // The dropped record takes its 5 actions with it, and the new one adds a single action
    // although it covers two lines: 132 - 5 + 1 = 128.
    EXPECT_EQ(undo_action_count(), 128);
    EXPECT_EQ(records().back()->kind, undo_inserted_lines);
    EXPECT_EQ(newest()->count, 2);
    EXPECT_EQ(newest()->command_letter, 'p');
}

TEST_F(undo_queue_test, saved_texts_and_line_copies) {
    line_buffer.length = 9;
    std::memcpy(line_buffer.text, "keep kill", 9);
    push_undo_kill_eol(&line_buffer, 5, 1, 5);
    EXPECT_EQ(newest()->kind, undo_killed_line_end);
    EXPECT_EQ(newest()->command_letter, 'k');
    EXPECT_EQ(chars_of(newest()), "kill");
    line_buffer.length = 0;

    // Five characters are saved from column 3 on: the two blanks and "bar".
    push_undo_del_chars("foo  bar", 5, 1, 3);
    EXPECT_EQ(newest()->kind, undo_deleted_range);
    EXPECT_EQ(newest()->command_letter, 'W');
    EXPECT_EQ(newest()->column, 3);
    EXPECT_EQ(chars_of(newest()), "  bar");

    line_list source{};
    for (const char* t : {"a", "", "ccc"}) list_append(&source, make_line(t));
    push_undo_line_set('X', &source, 2, 0);
    EXPECT_EQ(newest()->kind, undo_removed_line_set);
    EXPECT_EQ(lines_of(undo_saved_lines(newest())), (std::vector<std::string>{"a", "", "ccc"}));
    // Only the lines pasted are copied.
    push_undo_col_paste(&source, 2, nullptr, nullptr, nullptr, 2, 4);
    EXPECT_EQ(newest()->kind, undo_pasted_columns);
    EXPECT_EQ(newest()->command_letter, 'c');
    EXPECT_EQ(lines_of(undo_saved_lines(newest())), (std::vector<std::string>{"a", ""}));

    // The paragraph copy runs from first to last inclusive.
    line_record* second = next_line(source.first);
    push_undo_wrap_para(source.first, second, 0, 2, 0);
    EXPECT_EQ(newest()->kind, undo_wrapped_paragraph);
    EXPECT_EQ(lines_of(undo_saved_lines(newest())), (std::vector<std::string>{"a", ""}));
    // The wrap record is pushed before the paragraph is rewritten, when the resulting number of
    // lines is not yet known. This call fills it in afterwards and leaves the saved lines alone.
    update_undo_wrap_para(4);
    EXPECT_EQ(newest()->count, 4);
    // The records hold their own copies, so the source list still belongs to the test and has to
    // be freed here.
    line_list_free(&source);
    EXPECT_EQ(undo_item_count(), 5);
    EXPECT_EQ(undo_action_count(), 5);
}

TEST_F(undo_queue_test, replacement_texts_must_be_shorter_than_80) {
    // 79 characters is the longest text accepted; the loop below tries 80 on either side, with 3
    // on the other.
    std::string found(79, 'f');
    push_undo_replace(found.data(), 79, "r", 1, 6, 10);
    ASSERT_EQ(undo_item_count(), 1);
    auto* texts = undo_saved_texts(newest());
    EXPECT_EQ(std::string(texts->found, 79), found);
    EXPECT_EQ(std::string(texts->replacement, 1), "r");
    EXPECT_EQ(newest()->command_letter, 'r');

    std::string long_text(80, 'x');
    for (bool found_is_long : {true, false}) {
        push_undo_replace(long_text.data(), found_is_long ? 80 : 3, long_text.data(),
                          found_is_long ? 3 : 80, 6, 10);
        // A refused push leaves the queue as it was, with the earlier replacement still in it.
        EXPECT_EQ(undo_item_count(), 1);
        EXPECT_EQ(message_area().substr(0, 33), "Push Undo Error: strings too long");
    }
}

TEST_F(undo_queue_test, update_undo_wrap_para_needs_a_newest_wrap_record) {
    update_undo_wrap_para(3);
    EXPECT_EQ(message_area().substr(0, 33), "update_undo_wrap_para - no action");
    push_undo_ins_lines('I', 1, 0, 0);
    update_undo_wrap_para(3);
    EXPECT_EQ(message_area().substr(0, 34), "update_undo_wrap_para - wrong type");
    // The count is still 1, not 3: an update that meets another kind of record changes nothing.
    EXPECT_EQ(newest()->count, 1);
}

TEST_F(undo_queue_test, flush_discards_only_the_current_queue) {
    push_undo_ins_lines('I', 1, 0, 0);
    push_undo_macro(0, 0);
    push_undo_ins_lines('I', 1, 1, 0);
    push_undo_ins_lines('I', 1, 2, 0);
    // Kept because closing the group makes the main queue current again. The group stays valid
    // after that, since its record remains in the main queue.
    undo_queue* group = current_undo_queue;
    EXPECT_EQ(undo_item_count(), 2);
    flush_undo();
    EXPECT_EQ(undo_item_count(), 0);
    EXPECT_EQ(undo_action_count(), 0);
    EXPECT_EQ(group->flushed, 1);
    // The group's record enters the enclosing queue when the group is opened, so the main queue
    // already holds two: the insertion and the group. The flush touched neither.
    EXPECT_EQ(main_undo_queue.item_count, 2);

    // The group was flushed during the macro: closing it discards the
    // records that came after the flush too, so the group replays nothing.
    push_undo_ins_lines('I', 1, 3, 0);
    pop_undo_macro();
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
    EXPECT_EQ(group->item_count, 0);
    EXPECT_EQ(group->action_count, 0);
    // One action is the insertion and one is the group, which counts as an action even when it is
    // empty.
    EXPECT_EQ(undo_action_count(), 2);

    flush_undo();
    EXPECT_EQ(undo_item_count(), 0);
    EXPECT_EQ(main_undo_queue.flushed, 1);
}

TEST_F(undo_queue_test, a_macro_group_is_one_action_of_the_enclosing_queue) {
    push_undo_macro(4, 2);
    ASSERT_NE(current_undo_queue, &main_undo_queue);
    EXPECT_EQ(current_undo_queue->flushed, 0);
    for (int column = 0; column < 3; ++column) push_undo_type_char(' ', 'I', 4, column);
    push_undo_ins_lines('I', 1, 5, 0);
    EXPECT_EQ(undo_action_count(), 4);
    push_undo_macro(5, 0);  // nested group
    push_undo_ins_lines('I', 1, 6, 0);
    pop_undo_macro();
    // The three blanks are one record, the inserted line the second and the nested group the
    // third.
    EXPECT_EQ(undo_item_count(), 3);
    pop_undo_macro();
    ASSERT_EQ(current_undo_queue, &main_undo_queue);
    ASSERT_EQ(undo_item_count(), 1);
    EXPECT_EQ(undo_action_count(), 1);
    undo_record* group = newest();
    EXPECT_EQ(group->kind, undo_macro_group);
    EXPECT_EQ(group->command_letter, 'm');
    EXPECT_EQ(group->line_index, 4);
    // The group's own total is 3 blanks + 1 inserted line + 1 nested group = 5, while the
    // enclosing queue counts the whole group as 1.
    EXPECT_EQ(undo_saved_group(group)->action_count, 5);
}

TEST_F(undo_queue_test, closing_a_group_that_is_not_open) {
    push_undo_ins_lines('I', 1, 0, 0);
    pop_undo_macro();
    EXPECT_EQ(message_area().substr(0, 24), "Undo Macro - Wrong Queue");
    // Closing without an open group also discards what the main queue held, here the one
    // insertion.
    EXPECT_EQ(undo_item_count(), 0);
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
}

// With all 16 slots in use a further save is lost: closing that group goes
// back to the queue of the sixteenth slot.
TEST_F(undo_queue_test, the_group_stack_holds_16_queues) {
    std::vector<undo_queue*> opened;
    for (int i = 0; i < 17; ++i) {
        push_undo_macro(i, 0);
        opened.push_back(current_undo_queue);
    }
    pop_undo_macro();
    // The first slot holds the main queue and the sixteenth opened[14]. The seventeenth save,
    // opened[15], found no slot. The 15 closings that follow use up the remaining slots, ending
    // with the main queue.
    EXPECT_EQ(current_undo_queue, opened[14]);
    for (int i = 0; i < 15; ++i) pop_undo_macro();
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
    EXPECT_EQ(undo_item_count(), 1);  // the outermost group, holding all the others
}

TEST_F(undo_queue_test, closing_a_group_without_a_saved_queue) {
    push_undo_macro(0, 0);
    // Takes the saved queue away behind the group's back, so closing finds nothing to return to
    // and falls back to the main queue. The group's record stays there.
    pointer_stack_pop(&undo_group_stack);
    pop_undo_macro();
    EXPECT_EQ(current_undo_queue, &main_undo_queue);
    EXPECT_EQ(message_area().substr(0, 26), "Undo Macro - No Undo Queue");
    EXPECT_EQ(undo_item_count(), 1);
}

TEST_F(undo_queue_test, nothing_is_recorded_while_a_record_is_replayed) {
    undo_state = undo_replaying;
    push_undo_del_char(undo_del_char_letter, 'a', 0, 0);
    push_undo_type_char('a', 'I', 0, 0);
    push_undo_del_line(make_line("handed over"), 0, 0, 0);  // freed, not leaked
    push_undo_ins_lines('I', 1, 0, 0);
    push_undo_replace("a", 1, "b", 1, 0, 0);
    // An EXPECT, not an ASSERT, so that a failure still reaches the next line, which puts the
    // global state back.
    EXPECT_EQ(undo_item_count(), 0);
    undo_state = undo_recording;
}

// The out-of-memory warning discards the queue while a push allocates: the
// record being made is not in the queue yet and ends up alone in it.
int flushes_in_warning = 0;
// Counts its calls so that the test can tell the discard happened exactly once, during the push
// under test.
void flush_in_warning() {
    ++flushes_in_warning;
    flush_undo();
}

TEST_F(undo_queue_test, a_push_survives_the_discard_of_its_queue) {
    memory_hooks saved = memory_exhausted;
    memory_exhausted.warn_nearly_out = flush_in_warning;
    reserve_allocate();
    // These three are pushed before the failure is armed; they give the warning something to
    // discard.
    for (int i = 0; i < 3; ++i) push_undo_ins_lines('I', 1, i, 0);
    flushes_in_warning = 0;
    memory_fail_after = 1;  // the record comes, its character array fails
    // Just one allocation fails, so the array is obtained after the warning and the record is
    // completed with its "z".
    memory_fail_count = 1;
    push_undo_del_char(undo_del_char_letter, 'z', 9, 1);
    // The hooks are restored before the first ASSERT, which would otherwise leave the test with
    // the flushing hook still installed.
    memory_exhausted = saved;
    memory_init_globals();
    EXPECT_EQ(flushes_in_warning, 1);
    ASSERT_EQ(undo_item_count(), 1);
    EXPECT_EQ(undo_action_count(), 1);
    EXPECT_EQ(chars_of(newest()), "z");
}

}  // namespace
