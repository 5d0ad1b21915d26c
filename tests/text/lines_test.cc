// Line buffer load and commit, lines by index and the current line number.
#include "text/lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/line_pool.h"
#include "text/memory.h"

namespace {

// The caller owns the returned record until it is linked into a list; one that is neither linked
// nor freed shows up in TearDown's pool count.
line_record* make_line(const std::string& text) {
    line_record* r = line_record_of(text.data(), static_cast<int32_t>(text.size()));
    return r;
}

// The length alone bounds the copy, so this works on records whose text has no terminating NUL.
std::string text_of(const line_record* r) {
    return std::string(r->text, static_cast<size_t>(r->length));
}

struct lines_fixture : ::testing::Test {
    // A reference to the global list, so the tests and the functions under test work on the same
    // records.
    line_list& lines = current_text_state.lines;
    line_record* top = nullptr;
    line_record* bottom = nullptr;
    size_t records_before = 0;

    void SetUp() override {
        // Taken before SetUp makes its four records, so that TearDown can require the pool to be
        // back at this number once the list is freed.
        records_before = line_pool_records_in_use();
        text_init_globals();
        for (const char* t : {"alpha", "b", "charlie", "delta"}) list_append(&lines, make_line(t));
        current_line = lines.first;
        // The commit gets the addresses of the fixture's own pointers, so when it replaces a
        // record it can redirect top and bottom to the new one.
        commit_follower_top = &top;
        commit_follower_bottom = &bottom;
    }
    void TearDown() override {
        line_list_free(&lines);
        // These point into this fixture object, which does not outlive the test, and
        // text_init_globals does not clear them.
        commit_follower_top = nullptr;
        commit_follower_bottom = nullptr;
        EXPECT_EQ(line_pool_records_in_use(), records_before);
        text_init_globals();
    }
    line_record* line(int n) { return line_at(n); }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (line_record* n = lines.first; n != nullptr; n = next_line(n))
            out.push_back(text_of(n));
        return out;
    }
    // Only the bytes of t are written: after a load of "alpha", setting "al" leaves "pha" behind
    // it and the length alone marks the end. The text must fit in the buffer.
    void set_buffer(const std::string& t) {
        std::memcpy(line_buffer.text, t.data(), t.size());
        line_buffer.length = static_cast<int32_t>(t.size());
    }
};

TEST_F(lines_fixture, load_pads_with_spaces_and_keeps_a_loaded_buffer) {
    current_line = line(2);
    line_load();
    EXPECT_EQ(line_buffer.length, 7);
    EXPECT_EQ(std::string(line_buffer.text, 7), "charlie");
    EXPECT_EQ(line_buffer.text[10], ' ');
    EXPECT_EQ(line_buffer.text[line_buffer_size - 1], ' ');
    // No commit has emptied the buffer since the first load, so its length is still 7 and a second
    // load must not overwrite what may be uncommitted typing.
    current_line = line(0);
    line_load();  // the buffer still holds line 2
    EXPECT_EQ(std::string(line_buffer.text, 7), "charlie");
}

TEST_F(lines_fixture, load_cuts_an_overlong_record_to_the_buffer) {
    current_line = line(1);
    line_buffer.length = 0;
    line_record* longer = make_line(std::string(390, 'x'));
    int status = list_ok;
    // Once linked, the long record belongs to the list and TearDown frees it with the others.
    list_insert_after(&lines, current_line, longer, &status);
    current_line = longer;
    line_load();
    EXPECT_EQ(line_buffer.length, line_buffer_size);
    line_commit();
    EXPECT_EQ(current_line->length, max_line_length);
}

TEST_F(lines_fixture, commit_of_empty_buffer_leaves_record_untouched) {
    // A length of zero means there is nothing to commit, not that the line should become empty.
    // The five z's match the length of "alpha", so a commit that copied regardless would be
    // noticed.
    line_buffer.length = 0;
    std::memcpy(line_buffer.text, "zzzzz", 5);
    line_commit();
    EXPECT_EQ(text_of(current_line), "alpha");
}

TEST_F(lines_fixture, commit_shorter_text_keeps_the_record) {
    line_record* before = current_line;
    line_load();
    set_buffer("al");
    line_commit();
    EXPECT_EQ(current_line, before);
    EXPECT_EQ(texts(), (std::vector<std::string>{"al", "b", "charlie", "delta"}));
    // The zero length marks the buffer as committed, which lets the next line_load fill it again.
    EXPECT_EQ(line_buffer.length, 0);
}

TEST_F(lines_fixture, commit_clamps_long_buffers_to_382) {
    // A length of 381 is stored as it is; the four larger ones all come out as max_line_length.
    // 400 is more than the buffer holds, since a record of 390 already loads cut to
    // line_buffer_size.
    for (int32_t length : {381, 382, 383, 384, 400}) {
        line_load();
        std::memset(line_buffer.text, 'q', line_buffer_size);
        line_buffer.length = length;
        line_commit();
        EXPECT_EQ(current_line->length, length <= 381 ? length : max_line_length);
        EXPECT_EQ(line_buffer.length, 0);
    }
    EXPECT_EQ(lines.count, 4);
}

// Each position: the record is replaced in place and the followers that
// referred to it follow it; the list's first and last stay right.
TEST_F(lines_fixture, commit_longer_text_replaces_record_in_place) {
    for (int index : {0, 1, 3}) {
        current_line = line(index);
        line_record* old_record = current_line;
        line_record* other = line(2);
        top = old_record;
        bottom = other;
        line_load();
        // Sixty characters replace texts of 5, 1 and 5, with a different letter for each index: a,
        // b and d.
        set_buffer(std::string(60, 'a' + index));
        line_commit();
        EXPECT_EQ(current_line, line(index)) << index;
        EXPECT_EQ(text_of(current_line), std::string(60, 'a' + index));
        EXPECT_GE(line_capacity(current_line), 60);
        EXPECT_EQ(top, current_line) << index;
        EXPECT_EQ(bottom, other) << index;
        EXPECT_EQ(lines.count, 4);
        EXPECT_EQ(prev_line(lines.first), nullptr);
        EXPECT_EQ(lines.last, line(3));
        EXPECT_EQ(next_line(lines.last), nullptr);
    }
    EXPECT_EQ(texts()[2], "charlie");
}

TEST_F(lines_fixture, commit_replacement_updates_bottom_follower) {
    current_line = line(3);
    // The reverse of the case above: here bottom sits on the replaced record and top must not
    // move.
    bottom = current_line;
    top = line(0);
    line_load();
    set_buffer("a much longer delta");
    line_commit();
    EXPECT_EQ(bottom, current_line);
    EXPECT_EQ(top, line(0));
}

// What the warning hook saw while a commit's allocation ran out of memory.
struct commit_oom_view {
    // The hook takes no arguments, so it reaches the fixture through this global and leaves its
    // findings here for the test to check afterwards.
    lines_fixture* fixture = nullptr;
    int calls = 0;
    bool current_linked = false;
    // A copy of the text, because the record it came from is replaced by the time the test looks.
    std::string top_text;
} commit_oom;

void check_lines_during_warning() {
    ++commit_oom.calls;
    lines_fixture& f = *commit_oom.fixture;
    for (line_record* n = f.lines.first; n != nullptr; n = next_line(n))
        if (n == current_line) commit_oom.current_linked = true;
    commit_oom.top_text = text_of(f.top);  // the sanitizer build catches a freed record
}

// The warning may redraw the screen: the line list, the current line and the
// view's lines must all be intact while it runs.
TEST_F(lines_fixture, commit_keeps_the_old_record_until_the_new_one_exists) {
    std::vector<line_record*> fillers;
    // Fill the pool until another record of full length needs a new chunk; otherwise the commit
    // could be served from free room and never meet the failure set up below.
    while (!line_pool_needs_chunk(max_line_length))
        fillers.push_back(line_record_new_exact(max_line_length));
    memory_hooks saved = memory_exhausted;
    memory_exhausted.warn_nearly_out = check_lines_during_warning;
    commit_oom = {};
    commit_oom.fixture = this;
    reserve_allocate();
    // Armed only after the fillers and the reserve exist, so that the single failure falls into
    // the commit. The commit still ends with its new text in place.
    memory_fail_after = 0;
    memory_fail_count = 1;
    current_line = line(1);
    top = current_line;
    line_load();
    set_buffer(std::string(max_line_length, 'n'));
    line_commit();
    // The hook refers to this fixture, so the saved hooks must be back before another test runs.
    memory_exhausted = saved;
    memory_init_globals();
    EXPECT_EQ(commit_oom.calls, 1);
    EXPECT_TRUE(commit_oom.current_linked);
    EXPECT_EQ(commit_oom.top_text, "b");
    EXPECT_EQ(top, current_line);
    EXPECT_EQ(texts()[1], std::string(max_line_length, 'n'));
    // The fillers are in no list, so TearDown would otherwise count them as left over.
    for (line_record* r : fillers) line_record_free(r);
}

TEST_F(lines_fixture, commit_without_followers_registered) {
    commit_follower_top = nullptr;
    commit_follower_bottom = nullptr;
    line_load();
    set_buffer("alphabet");
    line_commit();
    EXPECT_EQ(texts()[0], "alphabet");
}

TEST_F(lines_fixture, line_at_stops_at_the_last_line) {
    EXPECT_EQ(text_of(line_at(0)), "alpha");
    EXPECT_EQ(text_of(line_at(3)), "delta");
    // An index past the end gives the last line, not null.
    EXPECT_EQ(text_of(line_at(50)), "delta");
}

TEST_F(lines_fixture, current_line_number_counts_and_caches) {
    current_line = line(2);
    EXPECT_EQ(current_line_number(), 2);
    // The cache holds the number counted from one while the function answers from zero, hence 3
    // against 2. The key is the line before the current one.
    EXPECT_EQ(current_line_number_cache, 3);
    EXPECT_EQ(line_number_key, line(1));

    current_line = line(0);  // predecessor is the header
    EXPECT_EQ(current_line_number(), 0);
    current_line = line(3);
    EXPECT_EQ(current_line_number(), 3);

    // A cached number is used while the key holds.
    current_line_number_set(42);
    // The current line is really number 3, so 41 can only come from the cached 42.
    EXPECT_EQ(current_line_number(), 41);
    // The predecessor's length is part of the key.
    line(2)->length = 3;
    // Shortening "charlie" from 7 to 3 breaks the key though the pointer is the same, so the lines
    // are counted again.
    EXPECT_EQ(current_line_number(), 3);
}

TEST_F(lines_fixture, a_trusted_cache_answers_without_its_key) {
    current_line = line(1);
    EXPECT_EQ(current_line_number(), 1);
    line_number_cache_trusted = true;
    current_line = line(3);
    EXPECT_EQ(current_line_number(), 1);
    line_number_cache_trusted = false;
    EXPECT_EQ(current_line_number(), 3);
}

TEST_F(lines_fixture, init_resets_the_text_globals) {
    line_load();
    current_line_number();
    list_status = list_end_reached;
    line_number_cache_trusted = true;
    // Resetting the globals empties the list without freeing its records, so this copy is what
    // still leads to them.
    line_list saved = lines;
    text_init_globals();
    EXPECT_EQ(line_buffer.length, 0);
    EXPECT_EQ(line_capacity(&line_buffer), line_buffer_size);
    EXPECT_EQ(current_line, nullptr);
    EXPECT_EQ(current_text_state.lines.count, 0);
    EXPECT_EQ(current_line_number_cache, 0);
    EXPECT_EQ(line_number_key, nullptr);
    EXPECT_FALSE(line_number_cache_trusted);
    EXPECT_EQ(list_status, list_ok);
    // The registered followers survive the reset, unlike the rest of the state checked here.
    EXPECT_EQ(commit_follower_top, &top);
    lines = saved;  // so that TearDown frees the records
}

}  // namespace
