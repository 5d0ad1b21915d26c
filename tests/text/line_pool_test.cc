// The line record pool: size classes, reuse and the bytes held per line.
#include "text/line_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "text/lines.h"

namespace {

TEST(line_pool, record_sizes_round_to_eight) {
    struct size_case {
        int32_t capacity;
        size_t bytes;
    };
    const size_t header = sizeof(line_record);
    const size_case cases[] = {{0, header},      {1, header + 8}, {8, header + 8},
                               {9, header + 16}, {65, 88},        {382, 400}};
    for (const size_case& c : cases) {
        EXPECT_EQ(line_record_bytes(c.capacity), c.bytes) << c.capacity;
        line_record* r = line_record_new(c.capacity);
        EXPECT_EQ(static_cast<size_t>(r->capacity) + header, c.bytes) << c.capacity;
        EXPECT_EQ(r->length, 0);
        EXPECT_EQ(next_line(r), nullptr);
        EXPECT_EQ(prev_line(r), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r) % alignof(line_record), 0u);
        line_record_free(r);
    }
}

TEST(line_pool, freed_record_is_reused_by_its_class_only) {
    line_record* a = line_record_new(65);
    line_record_free(a);
    line_record* other_class = line_record_new(73);
    EXPECT_NE(other_class, a);
    line_record* same_class = line_record_new(70);  // 94 rounds to 96 as well
    EXPECT_EQ(same_class, a);
    EXPECT_EQ(same_class->capacity, 72);
    line_record_free(other_class);
    line_record_free(same_class);
}

TEST(line_pool, records_do_not_overlap) {
    std::vector<line_record*> records;
    for (int i = 0; i < 3000; ++i) {
        line_record* r = line_record_new(i % 400);
        std::memset(r->text, i & 0x7f, static_cast<size_t>(r->capacity));
        records.push_back(r);
    }
    for (int i = 0; i < 3000; i += 2) line_record_free(records[i]);
    for (int i = 0; i < 3000; i += 2) {
        records[i] = line_record_new(i % 400);
        std::memset(records[i]->text, i & 0x7f, static_cast<size_t>(records[i]->capacity));
    }
    for (int i = 0; i < 3000; ++i) {
        const line_record* r = records[i];
        for (int32_t k = 0; k < r->capacity; ++k)
            ASSERT_EQ(r->text[k], static_cast<char>(i & 0x7f)) << i;
    }
    for (line_record* r : records) line_record_free(r);
}

TEST(line_pool, capacities_beyond_the_largest_are_cut_to_it) {
    line_record* big = line_record_new(static_cast<int32_t>(line_pool_max_pooled));
    EXPECT_EQ(big->capacity, line_record_max_capacity);
    std::memset(big->text, 'x', static_cast<size_t>(big->capacity));
    line_record_free(big);
}

// The goal: a line of about 65 bytes costs at most its text plus 32 bytes,
// allocator overhead included, for small and large files alike, whether or
// not the bytes to come were announced (announced, the chunks are sized to
// them).
TEST(line_pool, bytes_per_line_stay_within_text_plus_32) {
    for (bool announced : {false, true}) {
        for (int count : {2000, 50000, 400000}) {
            ASSERT_TRUE(line_pool_trim());  // measure from no chunks at all
            if (announced) line_pool_expect(line_record_bytes(65) * static_cast<size_t>(count));
            std::vector<line_record*> records;
            size_t text_bytes = 0;
            for (int i = 0; i < count; ++i) {
                int32_t length = 60 + i % 11;
                records.push_back(line_record_new(length));
                text_bytes += static_cast<size_t>(length);
            }
            line_pool_expect(0);
            EXPECT_LE(line_pool_bytes_held(), text_bytes + 32u * static_cast<size_t>(count))
                << count << (announced ? " announced" : "");
            for (line_record* r : records) line_record_free(r);
        }
    }
}

TEST(line_pool, trim_only_when_no_record_is_in_use) {
    line_record* r = line_record_new(10);
    EXPECT_FALSE(line_pool_trim());
    EXPECT_GT(line_pool_bytes_held(), 0u);
    line_record_free(r);
    if (line_pool_records_in_use() == 0) {
        EXPECT_TRUE(line_pool_trim());
        EXPECT_EQ(line_pool_bytes_held(), 0u);
        line_record_free(line_record_new(10));  // the pool grows again
        EXPECT_GT(line_pool_bytes_held(), 0u);
    }
}

}  // namespace

TEST(line_pool, release_all_drops_records_in_use) {
    for (int i = 0; i < 1000; ++i) line_record_new(40);
    line_pool_release_all();
    EXPECT_EQ(line_pool_records_in_use(), 0u);
    EXPECT_EQ(line_pool_bytes_held(), 0u);
    line_record* again = line_record_new(40);  // the pool grows again from nothing
    EXPECT_GT(line_pool_bytes_held(), 0u);
    line_record_free(again);
}
