// The shared list: insert, append, unlink and walk with their status codes.
#include "text/list.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/memory.h"

namespace {

// Exercises the doubly linked list whose header serves as the node before the first one. The nodes
// are plain members of the fixture, so the tests can name them by index and nothing has to be
// freed, except where list_free_all itself is tested. After a change, forward or nodes_of walks
// the list and compares the prev links, both ends and the count with what was reached. Status
// codes come back through a pointer that the caller supplies.
struct list_fixture : ::testing::Test {
    list_header h{};
    list_node nodes[4]{};

    void SetUp() override {
        list_clear(&h);
        list_status = list_ok;
    }
    void append_all(int n) {
        for (int i = 0; i < n; ++i) list_append(&h, &nodes[i]);
    }
    // The nodes reached from first along next, checked against prev links.
    std::vector<list_node*> forward() {
        std::vector<list_node*> seen;
        // The count decides whether the list is empty; first may still point to a node that was
        // unlinked.
        if (h.count == 0) return seen;
        // The walk starts with the header as predecessor, so the first node's prev must be &h.
        list_node* before = &h;
        for (list_node* n = h.first; n != nullptr; n = n->next) {
            EXPECT_EQ(n->prev, before);
            seen.push_back(n);
            before = n;
        }
        EXPECT_EQ(h.next, h.first);
        EXPECT_EQ(h.last, seen.back());
        EXPECT_EQ(h.count, static_cast<int32_t>(seen.size()));
        return seen;
    }
};

TEST_F(list_fixture, append_keeps_order_and_sentinel) {
    append_all(3);
    EXPECT_EQ(forward(), (std::vector<list_node*>{&nodes[0], &nodes[1], &nodes[2]}));
}

TEST_F(list_fixture, insert_after_header_middle_and_last) {
    append_all(2);
    // Starts from a value other than list_ok, to show that a successful insert writes the status
    // too.
    int status = 99;
    // Giving the header as the position puts the node in front of the others.
    list_insert_after(&h, &h, &nodes[2], &status);
    EXPECT_EQ(status, list_ok);
    list_insert_after(&h, &nodes[0], &nodes[3], &status);
    // nodes[2] went before 0 and 1, then nodes[3] went behind nodes[0], which gives 2, 0, 3, 1.
    EXPECT_EQ(forward(), (std::vector<list_node*>{&nodes[2], &nodes[0], &nodes[3], &nodes[1]}));
    list_node extra{};
    list_insert_after(&h, &nodes[1], &extra, &status);
    // An insert behind the last node has to move last as well.
    EXPECT_EQ(h.last, &extra);
    EXPECT_EQ(forward().size(), 5u);
}

TEST_F(list_fixture, unlink_only_node_then_append) {
    append_all(1);
    int status = list_ok;
    EXPECT_EQ(list_unlink(&h, &nodes[0], &status), &nodes[0]);
    EXPECT_EQ(status, list_ok);
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.next, nullptr);
    // Appending to a list that has been emptied must set first and last afresh, whatever the
    // unlink left in them.
    list_append(&h, &nodes[1]);
    EXPECT_EQ(h.first, &nodes[1]);
    EXPECT_EQ(h.last, &nodes[1]);
    EXPECT_EQ(forward().size(), 1u);
}

TEST_F(list_fixture, unlink_first_and_last) {
    append_all(4);
    int status = list_ok;
    list_unlink(&h, &nodes[0], &status);
    EXPECT_EQ(h.first, &nodes[1]);
    list_unlink(&h, &nodes[3], &status);
    EXPECT_EQ(h.last, &nodes[2]);
    EXPECT_EQ(forward(), (std::vector<list_node*>{&nodes[1], &nodes[2]}));
    // The unlinked node keeps its old links.
    EXPECT_EQ(nodes[3].prev, &nodes[2]);
    EXPECT_EQ(status, list_ok);
}

TEST_F(list_fixture, unlink_from_empty_list_is_status_5) {
    // Gives the node a link of its own, to show that the refused unlink does not touch it.
    nodes[0].next = &nodes[1];
    int status = list_ok;
    EXPECT_EQ(list_unlink(&h, &nodes[0], &status), &nodes[0]);
    EXPECT_EQ(status, list_empty_unlink);
    EXPECT_EQ(nodes[0].next, &nodes[1]);
    EXPECT_EQ(h.count, 0);
}

TEST_F(list_fixture, walk) {
    append_all(4);
    // start and end are indexes into nodes. taken is the number of steps really made, which is
    // below steps when the list ends early.
    struct walk_case {
        int start;
        char direction;
        int32_t steps;
        int end;
        int32_t taken;
        int status;
    };
    // From 2 forward by 5, one step reaches nodes[3], so taken is 1 with list_end_reached. From 3
    // back by 3 lands exactly on nodes[0] and is still list_ok.
    const walk_case cases[] = {
        {1, '-', 3, 0, 1, list_end_reached},  // backward stops at the first, not the header
        {1, '+', 2, 3, 2, list_ok},          {2, '+', 5, 3, 1, list_end_reached},
        {3, '-', 3, 0, 3, list_ok},          {2, '+', 0, 2, 0, list_ok},
    };
    for (const walk_case& c : cases) {
        int status = list_ok;
        // Starts at -1 so that a walk of 0 steps must store its 0.
        int32_t taken = -1;
        list_node* end = list_walk(&h, &nodes[c.start], c.direction, &taken, c.steps, &status);
        EXPECT_EQ(end, &nodes[c.end]) << c.start << c.direction << c.steps;
        EXPECT_EQ(taken, c.taken) << c.start << c.direction << c.steps;
        EXPECT_EQ(status, c.status) << c.start << c.direction << c.steps;
    }
}

// record_free cannot reach the fixture, so it logs here. A test clears the log before using it.
std::vector<list_node*> freed;
// Does not release the node, because the nodes belong to the fixture.
void record_free(list_node* n) { freed.push_back(n); }

TEST_F(list_fixture, free_all_with_frees_every_node_and_clears) {
    append_all(3);
    freed.clear();
    list_free_all_with(&h, record_free);
    EXPECT_EQ(freed, (std::vector<list_node*>{&nodes[0], &nodes[1], &nodes[2]}));
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.first, nullptr);
    EXPECT_EQ(h.last, nullptr);
    EXPECT_EQ(h.next, nullptr);
}

TEST_F(list_fixture, free_all_releases_allocated_nodes) {
    // list_free_all releases the nodes themselves, so these come from alloc_or_quit and not from
    // the fixture's array.
    for (int i = 0; i < 3; ++i)
        list_append(&h, static_cast<list_node*>(alloc_or_quit(sizeof(list_node))));
    list_free_all(&h);  // leaks show under the sanitizer build
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.first, nullptr);
}

TEST_F(list_fixture, free_all_after_emptying_ignores_stale_first) {
    append_all(1);
    int status = list_ok;
    list_unlink(&h, &nodes[0], &status);
    freed.clear();
    list_free_all_with(&h, record_free);
    EXPECT_TRUE(freed.empty());
}

}  // namespace

namespace {

// Does for any list what forward does for h. The end pointers are compared only when count is
// above 0, since they mean nothing in an empty list.
std::vector<list_node*> nodes_of(const list_header& l) {
    std::vector<list_node*> seen;
    const list_node* before = &l;
    for (list_node* n = l.count > 0 ? l.first : nullptr; n != nullptr; n = n->next) {
        EXPECT_EQ(n->prev, before);
        seen.push_back(n);
        before = n;
    }
    if (l.count > 0) {
        EXPECT_EQ(l.next, l.first);
        EXPECT_EQ(l.last, seen.back());
    }
    EXPECT_EQ(l.count, static_cast<int32_t>(seen.size()));
    return seen;
}

// Every run of four nodes moves whole to the end of another list and back
// into its place, the links and ends of all lists kept.
TEST_F(list_fixture, runs_move_whole_between_lists) {
    // The two loops give the ten runs 0..0 to 3..3, including those that touch one end or take the
    // whole list.
    for (int first = 0; first < 4; ++first) {
        for (int last = first; last < 4; ++last) {
            SCOPED_TRACE(std::to_string(first) + ".." + std::to_string(last));
            list_clear(&h);
            append_all(4);
            list_header to{}, run{};
            // With held already there, the run has to be joined behind an existing last node.
            list_node held{};
            list_append(&to, &held);
            list_move_run(&h, &nodes[first], &nodes[last], last - first + 1, &to);
            std::vector<list_node*> left, moved{&held};
            // For the run 1..2, left becomes nodes 0 and 3, and moved becomes held, 1, 2.
            for (int i = 0; i < 4; ++i) (i < first || i > last ? left : moved).push_back(&nodes[i]);
            EXPECT_EQ(nodes_of(h), left);
            EXPECT_EQ(nodes_of(to), moved);

            // The target is empty this time, so the run must supply both of its ends.
            list_move_run(&to, &nodes[first], &nodes[last], last - first + 1, &run);
            // A run that began at node 0 goes back behind the header, any other behind the node
            // before it.
            list_insert_list_after(&h, first == 0 ? static_cast<list_node*>(&h) : &nodes[first - 1],
                                   &run);
            EXPECT_EQ(nodes_of(h),
                      (std::vector<list_node*>{&nodes[0], &nodes[1], &nodes[2], &nodes[3]}));
            // The insert takes the nodes over and leaves the source list empty.
            EXPECT_EQ(run.count, 0);
            EXPECT_EQ(nodes_of(to), std::vector<list_node*>{&held});
        }
    }
}

}  // namespace
