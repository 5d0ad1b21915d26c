// The line record pool: records made to their text or with room of their
// own, blocks reused by size, the bytes held per line and the pool at its
// largest.
#include "text/line_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "text/lines.h"
#include "text/memory.h"

namespace {

struct line_pool_test : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(line_pool_trim()) << "a test left records in use"; }
    void TearDown() override { EXPECT_EQ(line_pool_records_in_use(), 0u); }
};

// Records carved one after the other lie back to back, each its header
// and its text, or that and the word that keeps its room.
TEST_F(line_pool_test, records_take_their_header_and_their_text) {
    struct size_case {
        int32_t size;
        bool room_of_its_own;
    };
    const size_case cases[] = {{0, false},
                               {1, false},
                               {5, false},
                               {6, false},
                               {65, false},
                               {382, false},
                               {line_record_max_length, false},
                               {0, true},
                               {96, true},
                               {line_record_max_capacity, true}};
    std::vector<line_record*> made;
    const char* expected_at = nullptr;
    for (const size_case& c : cases) {
        SCOPED_TRACE(c.size);
        line_record* r =
            c.room_of_its_own ? line_record_new(c.size) : line_record_new_exact(c.size);
        size_t front = c.room_of_its_own ? line_record_front_bytes : 0;
        if (expected_at != nullptr) {
            EXPECT_EQ(reinterpret_cast<char*>(r) - front, expected_at);
        }
        EXPECT_EQ(line_record_bytes(r), front + sizeof(line_record) + static_cast<size_t>(c.size));
        EXPECT_EQ(line_capacity(r), c.size);
        EXPECT_EQ(line_has_room_of_its_own(r), c.room_of_its_own);
        EXPECT_EQ(r->length, c.room_of_its_own ? 0 : c.size);
        EXPECT_EQ(r->flags, 0);
        EXPECT_EQ(next_line(r), nullptr);
        EXPECT_EQ(prev_line(r), nullptr);
        expected_at = reinterpret_cast<char*>(r) + line_record_bytes(r) - front;
        made.push_back(r);
    }
    for (line_record* r : made) line_record_free(r);
}

TEST_F(line_pool_test, sizes_beyond_the_largest_are_cut_to_it) {
    line_record* roomy = line_record_new(line_record_max_capacity + 100);
    EXPECT_EQ(line_capacity(roomy), line_record_max_capacity);
    line_record* exact = line_record_new_exact(line_record_max_length + 1);
    EXPECT_EQ(exact->length, line_record_max_length);
    line_record_free(roomy);
    line_record_free(exact);
}

// A freed block serves a record of its size or up to 15 bytes less, which
// keeps the difference as room; a much smaller or a bigger record takes
// another.
TEST_F(line_pool_test, a_freed_block_is_taken_again_by_its_size_or_a_little_less) {
    line_record* in_use = line_record_new_exact(1);  // else the pool starts again
    line_record* a = line_record_new_exact(65);
    line_record_free(a);
    line_record* bigger = line_record_new_exact(66);
    EXPECT_NE(bigger, a);
    line_record* much_smaller = line_record_new_exact(50);
    EXPECT_NE(much_smaller, a);
    line_record* smaller = line_record_new_exact(60);
    EXPECT_EQ(smaller, a);
    EXPECT_EQ(smaller->length, 60);
    EXPECT_EQ(line_capacity(smaller), 65);
    // Freed, it is the 75-byte block it was.
    line_record_free(smaller);
    line_record* again = line_record_new(63);  // 12 + 63 bytes
    EXPECT_EQ(reinterpret_cast<char*>(again) - line_record_front_bytes, reinterpret_cast<char*>(a));
    EXPECT_EQ(line_capacity(again), 63);
    // Too much room for its code: the record keeps its capacity in the
    // bytes after its text, as it grows back to it and shrinks again.
    line_record_free(again);
    line_record* roomy = line_record_new_exact(57);
    EXPECT_EQ(reinterpret_cast<char*>(roomy), reinterpret_cast<char*>(a));
    for (int32_t length : {57, 65, 0, 64, 60}) {
        roomy->length = length;
        std::memset(roomy->text, 'r', static_cast<size_t>(length));
        EXPECT_EQ(roomy->length, length);
        EXPECT_EQ(line_capacity(roomy), 65) << length;
    }
    roomy->length = 66;
    EXPECT_EQ(roomy->length, 65) << "cut to its capacity";
    for (line_record* r : {bigger, much_smaller, roomy, in_use}) line_record_free(r);
}

// With no record in use the pool is carved from its start again, so a file
// read after the last one was dropped lies in the order of its lines, over
// the same memory, whatever sizes the records before it had.
TEST_F(line_pool_test, with_no_record_in_use_records_are_carved_from_the_start_again) {
    std::vector<line_record*> records;
    for (int32_t length : {70, 3, 41, 0, 65}) records.push_back(line_record_new_exact(length));
    size_t held = line_pool_bytes_held();
    for (line_record* r : records) line_record_free(r);
    EXPECT_EQ(line_pool_bytes_held(), held) << "its pages are still held";
    line_record* first = line_record_new_exact(12);
    line_record* second = line_record_new_exact(30);
    EXPECT_EQ(first, records[0]);
    EXPECT_EQ(reinterpret_cast<char*>(second),
              reinterpret_cast<char*>(first) + sizeof(line_record) + 12);
    EXPECT_EQ(line_pool_bytes_held(), held);
    line_record_free(first);
    line_record_free(second);
}

// A freed list's blocks come back in the order of its lines, so the records
// made next lie in the order they are made.
TEST_F(line_pool_test, a_freed_list_gives_its_blocks_back_in_the_order_of_its_lines) {
    line_record* in_use = line_record_new_exact(1);
    line_list list{};
    for (int i = 0; i < 4; ++i) list_append(&list, line_record_new_exact(20));
    std::vector<line_record*> before;
    for (line_record* r = list.first; r != nullptr; r = next_line(r)) before.push_back(r);
    line_list_free(&list);
    for (line_record* r : before) {
        line_record* again = line_record_new_exact(20);
        EXPECT_EQ(again, r);
        list_append(&list, again);
    }
    line_list_free(&list);
    line_record_free(in_use);
}

TEST_F(line_pool_test, records_do_not_overlap) {
    std::vector<line_record*> records;
    auto make = [](int i) {
        line_record* r = i % 3 == 0 ? line_record_new(i % 400) : line_record_new_exact(i % 400);
        // Every byte the record may write: with room of its own, its
        // capacity; made to its text, the text (its room may say the capacity).
        int32_t own = line_has_room_of_its_own(r) ? line_capacity(r) : r->length;
        std::memset(r->text, i & 0x7f, static_cast<size_t>(own));
        return r;
    };
    for (int i = 0; i < 3000; ++i) records.push_back(make(i));
    for (int i = 0; i < 3000; i += 2) line_record_free(records[i]);
    for (int i = 0; i < 3000; i += 2) records[i] = make(i);
    for (int i = 0; i < 3000; ++i) {
        const line_record* r = records[i];
        for (int32_t k = 0; k < r->length; ++k)
            ASSERT_EQ(r->text[k], static_cast<char>(i & 0x7f)) << i;
    }
    for (line_record* r : records) line_record_free(r);
}

// The goal: a line costs at most its text and 10 bytes, for small and large
// files alike, whether or not the bytes to come were announced.
TEST_F(line_pool_test, a_line_takes_its_text_and_ten_bytes) {
    for (bool announced : {false, true}) {
        for (int count : {2000, 50000, 400000}) {
            ASSERT_TRUE(line_pool_trim());  // measure from an empty pool
            if (announced) line_pool_expect(75 * static_cast<size_t>(count));
            std::vector<line_record*> records;
            size_t text_bytes = 0;
            for (int i = 0; i < count; ++i) {
                int32_t length = 60 + i % 11;
                records.push_back(line_record_new_exact(length));
                text_bytes += static_cast<size_t>(length);
            }
            line_pool_expect(0);
            EXPECT_LE(line_pool_bytes_held(), text_bytes + 10u * static_cast<size_t>(count))
                << count << (announced ? " announced" : "");
            for (line_record* r : records) line_record_free(r);
        }
    }
}

TEST_F(line_pool_test, trim_only_when_no_record_is_in_use) {
    line_record* r = line_record_new_exact(10);
    EXPECT_FALSE(line_pool_trim());
    EXPECT_GT(line_pool_bytes_held(), 0u);
    line_record_free(r);
    EXPECT_TRUE(line_pool_trim());
    EXPECT_EQ(line_pool_bytes_held(), 0u);
    line_record_free(line_record_new_exact(10));  // the pool grows again
    EXPECT_GT(line_pool_bytes_held(), 0u);
}

TEST_F(line_pool_test, release_all_drops_records_in_use) {
    for (int i = 0; i < 1000; ++i) line_record_new_exact(40);
    line_pool_release_all();
    EXPECT_EQ(line_pool_records_in_use(), 0u);
    EXPECT_EQ(line_pool_bytes_held(), 0u);
    line_record* again = line_record_new_exact(40);  // the pool grows again from nothing
    EXPECT_GT(line_pool_bytes_held(), 0u);
    line_record_free(again);
}

struct pool_full {};
int warnings = 0;
void count_warning() { ++warnings; }
[[noreturn]] void pool_is_full() { throw pool_full{}; }

// At the end of its largest room the pool's offsets, their top bits set,
// still name its records; once full, a record takes the way out of memory,
// the warning first.
TEST_F(line_pool_test, the_largest_pool_links_its_last_records_and_then_runs_out) {
    line_pool_carve_near_end(4096);
    line_list list{};
    memory_hooks saved = memory_exhausted;
    memory_exhausted = {count_warning, pool_is_full};
    warnings = 0;
    reserve_allocate();
    bool ran_out = false;
    try {
        for (int i = 0; i < 200; ++i) list_append(&list, line_record_of("a line near the end", 19));
    } catch (pool_full&) {
        ran_out = true;
    }
    memory_exhausted = saved;
    reserve_release();
    EXPECT_TRUE(ran_out);
    EXPECT_EQ(warnings, 1);
    ASSERT_GT(list.count, 100);
    auto offset = [](const line_record* r) {
        return static_cast<uint64_t>(reinterpret_cast<const char*>(r) - line_pool.base);
    };
    EXPECT_GE(offset(list.first), line_pool_max_bytes - 4096);
    EXPECT_LT(offset(list.last) + sizeof(line_record) + 19, line_pool_max_bytes);
    // Walked both ways, the list is whole.
    int32_t forward = 0, backward = 0;
    for (const line_record* r = list.first; r != nullptr; r = next_line(r), ++forward)
        EXPECT_EQ(std::string(r->text, 19), "a line near the end");
    for (const line_record* r = list.last; r != nullptr; r = prev_line(r)) ++backward;
    EXPECT_EQ(forward, list.count);
    EXPECT_EQ(backward, list.count);
    line_list_free(&list);
    line_pool_release_all();
}

}  // namespace
