// Line lists: the list operations on records, null standing for the place
// before the first record.
#include "text/line_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/lines.h"

namespace {

// Runs the list operations on four records the fixture makes anew for each test, and compares the
// resulting order by record address. The fixture's array, not the list, owns the records, so a
// test may unlink or move them freely. After most changes a test passes its list to records_of,
// which walks it and checks links, ends and count along the way.
struct line_list_fixture : ::testing::Test {
    line_list h{};
    line_record* r[4] = {};

    void SetUp() override {
        list_clear(&h);
        for (line_record*& x : r) x = line_record_new(0);
    }
    void TearDown() override {
        // Frees through the array, so a record that a test has left out of the list is freed too,
        // and once; a test must not free these itself.
        for (line_record* x : r) line_record_free(x);
    }
    // n is at most 4, the size of r.
    void append_all(int n) {
        for (int i = 0; i < n; ++i) list_append(&h, r[i]);
    }
};

// The records of l from first along next, checked against the prev links,
// the ends and the count.
std::vector<line_record*> records_of(const line_list& l) {
    std::vector<line_record*> seen;
    line_record* before = nullptr;
    // An empty list is known by its count, so first is not looked at then; a test that cares
    // checks it directly.
    for (line_record* n = l.count > 0 ? l.first : nullptr; n != nullptr; n = next_line(n)) {
        EXPECT_EQ(prev_line(n), before);
        seen.push_back(n);
        before = n;
    }
    EXPECT_EQ(l.last, l.count > 0 ? before : nullptr);
    EXPECT_EQ(l.count, static_cast<int32_t>(seen.size()));
    return seen;
}

TEST_F(line_list_fixture, insert_at_the_front_in_the_middle_and_at_the_end) {
    // Starts at 99 so that the check below shows whether the insert wrote a status.
    int status = 99;
    list_insert_after(&h, nullptr, r[1], &status);  // into the empty list
    EXPECT_EQ(status, list_ok);
    list_insert_after(&h, nullptr, r[0], &status);
    // r[3] goes in after the last record, then r[2] between r[1] and r[3].
    list_insert_after(&h, r[1], r[3], &status);
    list_insert_after(&h, r[1], r[2], &status);
    EXPECT_EQ(records_of(h), (std::vector<line_record*>{r[0], r[1], r[2], r[3]}));
    uint64_t stamp = h.changes;
    list_touch(&h);
    EXPECT_GT(h.changes, stamp);
}

TEST_F(line_list_fixture, unlink_first_last_and_only) {
    append_all(3);
    int status = list_ok;
    EXPECT_EQ(list_unlink(&h, r[0], &status), r[0]);
    EXPECT_EQ(records_of(h), (std::vector<line_record*>{r[1], r[2]}));
    list_unlink(&h, r[2], &status);
    EXPECT_EQ(records_of(h), std::vector<line_record*>{r[1]});
    list_unlink(&h, r[1], &status);
    EXPECT_EQ(status, list_ok);
    EXPECT_EQ(h.first, nullptr);
    EXPECT_EQ(h.last, nullptr);
    // On an empty list the record comes back as it was given, and only the status tells that
    // nothing was unlinked.
    EXPECT_EQ(list_unlink(&h, r[1], &status), r[1]);
    EXPECT_EQ(status, list_empty_unlink);
    list_append(&h, r[3]);
    EXPECT_EQ(records_of(h), std::vector<line_record*>{r[3]});
}

TEST_F(line_list_fixture, walk_stops_at_either_end) {
    append_all(4);
    struct walk_case {
        int start;
        char direction;
        int32_t steps;
        int end;
        int32_t taken;
        int status;
    };
    // Running out of records is reported only when steps remain: from r[1] back 3 takes 1 step and
    // ends early, while from r[3] back 3 lands on r[0] with list_ok.
    const walk_case cases[] = {
        {1, '-', 3, 0, 1, list_end_reached}, {1, '+', 2, 3, 2, list_ok},
        {2, '+', 5, 3, 1, list_end_reached}, {3, '-', 3, 0, 3, list_ok},
        {2, '+', 0, 2, 0, list_ok},
    };
    for (const walk_case& c : cases) {
        int status = list_ok;
        // No walk takes -1 steps, so the zero-step case shows that the count is written.
        int32_t taken = -1;
        line_record* end = list_walk(&h, r[c.start], c.direction, &taken, c.steps, &status);
        EXPECT_EQ(end, r[c.end]) << c.start << c.direction << c.steps;
        EXPECT_EQ(taken, c.taken) << c.start << c.direction << c.steps;
        EXPECT_EQ(status, c.status) << c.start << c.direction << c.steps;
    }
}

// Every run of four records moves whole to the end of another list and
// back into its place, the links and ends of all lists kept.
TEST_F(line_list_fixture, runs_move_whole_between_lists) {
    line_record* held = line_record_new(0);
    for (int first = 0; first < 4; ++first) {
        for (int last = first; last < 4; ++last) {
            SCOPED_TRACE(std::to_string(first) + ".." + std::to_string(last));
            list_clear(&h);
            append_all(4);
            line_list to{}, run{};
            list_append(&to, held);
            // The caller supplies the run's length: 1..2 gives 2, leaving r[0], r[3] in h and
            // held, r[1], r[2] in to.
            list_move_run(&h, r[first], r[last], last - first + 1, &to);
            std::vector<line_record*> left, moved{held};
            for (int i = 0; i < 4; ++i) (i < first || i > last ? left : moved).push_back(r[i]);
            EXPECT_EQ(records_of(h), left);
            EXPECT_EQ(records_of(to), moved);

            list_move_run(&to, r[first], r[last], last - first + 1, &run);
            // A run that began at the front has no record before it, so null puts it back there.
            list_insert_list_after(&h, first == 0 ? nullptr : r[first - 1], &run);
            EXPECT_EQ(records_of(h), (std::vector<line_record*>{r[0], r[1], r[2], r[3]}));
            EXPECT_EQ(records_of(run), std::vector<line_record*>{});
            EXPECT_EQ(records_of(to), std::vector<line_record*>{held});
        }
    }
    line_record_free(held);
}

}  // namespace
