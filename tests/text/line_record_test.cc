// The layout of a line record: its length, flags and capacity in the 16 bits
// after its links, a record made to its text grown and shrunk in place,
// the longest lines, a record with room of its own, and the records that
// joins, commits and the annex of TAB spans make.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/line_pool.h"
#include "text/lines.h"
#include "text/original_bytes.h"

namespace {

std::string text_of(const line_record* r) { return std::string(r->text, r->length); }

// The sizes below are those of records carved from an empty pool: a freed
// block another test left would serve a record with room to spare.
struct line_record_layout : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(line_pool_trim()) << "a test left records in use"; }
};

// Shortened one character at a time to nothing, as DelChar shortens the
// record of the line it edits, and made long again, a record made to its
// text keeps its capacity and its text before the length; freed, it is
// the block it was.
TEST_F(line_record_layout, a_record_made_to_its_text_shrinks_and_grows_within_its_capacity) {
    for (int32_t length : {1, 5, 6, 7, 64, max_line_length, line_buffer_size}) {
        SCOPED_TRACE(length);
        std::string text(static_cast<size_t>(length), 'x');
        for (int32_t i = 0; i < length; ++i)
            text[static_cast<size_t>(i)] = static_cast<char>('a' + i % 26);
        line_record* r = line_record_of(text.data(), length);
        r->flags = line_continues;
        size_t bytes = line_record_bytes(r);
        while (r->length > 0) {
            --r->length;
            ASSERT_EQ(line_capacity(r), length) << r->length;
            ASSERT_EQ(text_of(r), text.substr(0, static_cast<size_t>(r->length)));
            ASSERT_EQ(r->flags, line_continues);
        }
        r->length = length + 10;  // cut to the capacity
        EXPECT_EQ(r->length, length);
        r->length -= (length + 1) / 2;
        r->length += 1;
        EXPECT_EQ(r->length, length - (length + 1) / 2 + 1);
        EXPECT_EQ(line_record_bytes(r), bytes);
        char* block = reinterpret_cast<char*>(r);
        line_record_free(r);
        line_record* again = line_record_new_exact(length);
        EXPECT_EQ(reinterpret_cast<char*>(again), block);
        line_record_free(again);
    }
}

// The flags and the length share their bits: neither write touches the
// other; only a record with room of its own may say it has an annex.
TEST_F(line_record_layout, flags_and_length_are_written_apart) {
    line_record* exact = line_record_of("abcdefghij", 10);
    line_record* roomy = line_record_new(40);
    for (line_record* r : {exact, roomy}) {
        r->length = 8;
        r->flags = line_continuation;
        EXPECT_EQ(r->length, 8);
        r->flags &= static_cast<uint8_t>(~line_continues);
        EXPECT_EQ(r->flags, line_continued);
        r->flags |= line_tab_spans;
        EXPECT_EQ(r->flags & line_tab_spans, r == roomy ? line_tab_spans : 0);
        r->length = 3;
        EXPECT_EQ(r->flags & line_continued, line_continued);
    }
    EXPECT_EQ(line_capacity(exact), 10);
    EXPECT_EQ(line_capacity(roomy), 40);
    line_record_free(exact);
    line_record_free(roomy);
}

// A record with room of its own keeps the bytes after its text: an annex
// and the text a shortened record was made with stay there.
TEST_F(line_record_layout, room_of_its_own_keeps_the_bytes_after_the_text) {
    line_record* r = line_record_new(64);
    EXPECT_TRUE(line_has_room_of_its_own(r));
    std::memset(r->text, 'q', 64);
    r->length = 64;
    for (int32_t n = 63; n >= 0; --n) {
        r->length = n;
        ASSERT_EQ(line_capacity(r), 64);
    }
    EXPECT_EQ(std::string(r->text, 64), std::string(64, 'q'));
    line_record_free(r);
    EXPECT_EQ(line_capacity(&line_buffer), line_buffer_size);
    EXPECT_TRUE(line_has_room_of_its_own(&line_buffer));
}

// The longest lines: a record holds up to line_record_max_length
// characters made to its text, and the line buffer's full length.
TEST_F(line_record_layout, the_longest_lines) {
    for (int32_t length : {max_line_length, line_buffer_size, line_record_max_length}) {
        std::string text(static_cast<size_t>(length), 'L');
        line_record* r = line_record_of(text.data(), length);
        EXPECT_EQ(r->length, length);
        EXPECT_EQ(line_record_bytes(r), sizeof(line_record) + static_cast<size_t>(length));
        EXPECT_EQ(text_of(r), text);
        line_record* copy = line_record_copy(r);
        EXPECT_EQ(text_of(copy), text);
        EXPECT_EQ(line_record_bytes(copy), line_record_bytes(r));
        line_record_free(copy);
        line_record_free(r);
    }
}

struct line_record_edits : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(line_pool_trim()) << "a test left records in use";
        text_init_globals();
    }
    void TearDown() override {
        line_list_free(&current_text_state.lines);
        text_init_globals();
    }
    line_record* add(const std::string& text, const std::vector<tab_span>& spans = {}) {
        auto length = static_cast<int32_t>(text.size());
        line_record* r = line_record_new_with_spans(
            text.data(), length, static_cast<uint32_t>(line_checksum(text.data(), length)),
            spans.data(), static_cast<int32_t>(spans.size()), 0);
        list_append(&current_text_state.lines, r);
        return r;
    }
    void commit(const std::string& text) {
        line_load();
        std::memset(line_buffer.text, ' ', line_buffer_size);
        std::memcpy(line_buffer.text, text.data(), text.size());
        line_buffer.length = static_cast<int32_t>(text.size());
        line_commit();
    }
};

// A line stored shorter stays in its record; stored longer it takes a new
// record made to it; joined with the next, the two make one record made to
// the joined text, or, with TAB spans, one with room for them.
TEST_F(line_record_edits, commits_and_joins_make_records_to_their_text) {
    line_record* a = add("a line of text");
    add("the next");
    current_line = a;
    commit("a line");
    EXPECT_EQ(current_line, a);
    EXPECT_EQ(line_capacity(a), 14);
    commit("a line of longer text");
    EXPECT_NE(current_line, a);
    EXPECT_FALSE(line_has_room_of_its_own(current_line));
    EXPECT_EQ(line_record_bytes(current_line), sizeof(line_record) + 21);
    line_join_next();
    EXPECT_EQ(text_of(current_line), "a line of longer textthe next");
    EXPECT_FALSE(line_has_room_of_its_own(current_line));
    EXPECT_EQ(line_capacity(current_line), 29);

    line_record* tabbed = add("x       y", {{1, 8}});
    line_record* after = add("z");
    current_line = tabbed;
    line_join_next();
    EXPECT_TRUE(line_has_room_of_its_own(current_line));
    tab_span spans[max_tab_spans];
    EXPECT_EQ(line_spans_now(current_line, spans), 1);
    EXPECT_EQ(line_record_bytes(current_line),
              line_record_front_bytes + sizeof(line_record) + 10 + line_annex_bytes(current_line));
    int status = list_ok;
    list_unlink(&current_text_state.lines, after, &status);
    line_record_free(after);
}

// The annex of a TAB line lies after its text in a record with room of its
// own; a long line's parts without TABs are records made to their text
// that carry only their continuation.
TEST_F(line_record_edits, the_annex_of_a_tab_line_and_the_parts_of_a_long_line) {
    line_record* tab_line = add("ab      cd      e", {{2, 8}, {10, 16}});
    EXPECT_TRUE(line_has_room_of_its_own(tab_line));
    EXPECT_EQ(line_annex_bytes(tab_line), 8 + 2 * 2);
    EXPECT_EQ(line_record_bytes(tab_line), line_record_front_bytes + sizeof(line_record) + 17 + 12);
    std::string part(static_cast<size_t>(max_line_length), 'p');
    line_record* first =
        line_record_new_with_spans(part.data(), max_line_length, 0, nullptr, 0, line_continues);
    line_record* last = line_record_new_with_spans("end", 3, 0, nullptr, 0, line_continued);
    for (line_record* r : {first, last}) {
        list_append(&current_text_state.lines, r);
        EXPECT_FALSE(line_has_room_of_its_own(r));
        EXPECT_EQ(line_annex_bytes(r), 0);
    }
    EXPECT_EQ(line_record_bytes(first), sizeof(line_record) + max_line_length);
    EXPECT_TRUE(line_joins_next(first));
    // A copy of each is the same record again.
    for (line_record* r : {tab_line, first, last}) {
        line_record* copy = line_record_copy(r);
        EXPECT_EQ(line_record_bytes(copy), line_record_bytes(r));
        EXPECT_EQ(copy->flags, r->flags);
        EXPECT_EQ(line_annex_bytes(copy), line_annex_bytes(r));
        line_record_free(copy);
    }
}

}  // namespace
