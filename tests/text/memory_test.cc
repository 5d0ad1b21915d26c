// alloc_or_quit: the reserve, the warning path and the final path, driven
// through the failure injection and test hooks.
#include "text/memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "text/lines.h"

namespace {

// Drives alloc_or_quit through its failure paths with counting hooks in place of the real ones.
// The first failure releases the reserve, calls the warning hook and tries again; a failure
// without a reserve goes to the final hook, which throws this type so that the test regains
// control. memory_fail_after sets how many allocations succeed first and memory_fail_count how
// many then fail. SetUp installs the hooks and takes a reserve, and TearDown undoes both.
struct out_of_memory_exit {};

int warn_calls = 0;
int final_calls = 0;
// Starts as true, so a false value proves that the hook ran with the reserve already released.
bool reserve_held_during_warning = true;
void* nested_block = nullptr;
bool nested_allocation = false;

void test_warn() {
    ++warn_calls;
    reserve_held_during_warning = reserve_held();
    // Allocates from inside the warning, when the reserve is gone.
    if (nested_allocation) nested_block = alloc_or_quit(8);
}
[[noreturn]] void test_final() {
    ++final_calls;
    // The hook must not return to its caller, and throwing satisfies that.
    throw out_of_memory_exit{};
}

struct memory_fixture : ::testing::Test {
    memory_hooks saved = memory_exhausted;

    void SetUp() override {
        memory_exhausted = {test_warn, test_final};
        warn_calls = final_calls = 0;
        reserve_held_during_warning = true;
        nested_allocation = false;
        nested_block = nullptr;
        memory_init_globals();
        reserve_allocate();
    }
    void TearDown() override {
        memory_exhausted = saved;
        memory_init_globals();
        reserve_release();
    }
};

TEST_F(memory_fixture, blocks_hold_n_plus_4_bytes) {
    char* block = static_cast<char*>(alloc_or_quit(20));
    // 20 bytes asked for plus 4 extra give 24 that may be written.
    std::memset(block, 1, 24);  // the sanitizer build catches a short block
    memory_free(block);
    memory_free(nullptr);
    EXPECT_EQ(warn_calls + final_calls, 0);
}

TEST_F(memory_fixture, reserve_allocate_and_release) {
    EXPECT_TRUE(reserve_held());
    reserve_allocate();  // a second call keeps the one block
    reserve_release();
    EXPECT_FALSE(reserve_held());
    reserve_release();
    EXPECT_FALSE(reserve_held());
}

TEST_F(memory_fixture, first_failure_frees_reserve_warns_and_continues) {
    // Two allocations succeed, the third fails once and its retry succeeds.
    memory_fail_after = 2;
    memory_fail_count = 1;
    memory_free(alloc_or_quit(10));
    memory_free(alloc_or_quit(10));
    EXPECT_EQ(warn_calls, 0);
    void* block = alloc_or_quit(10);
    EXPECT_NE(block, nullptr);
    memory_free(block);
    EXPECT_EQ(warn_calls, 1);
    EXPECT_FALSE(reserve_held_during_warning);
    EXPECT_FALSE(reserve_held());
    EXPECT_EQ(final_calls, 0);
    EXPECT_EQ(memory_fail_after, -1);  // the injection has ended
    memory_free(alloc_or_quit(10));
}

TEST_F(memory_fixture, later_failure_takes_the_final_path) {
    memory_fail_after = 0;
    memory_fail_count = 1;
    memory_free(alloc_or_quit(10));
    EXPECT_EQ(warn_calls, 1);
    // The first failure used up the reserve, so this one goes to the final path and the warning
    // count stays at 1.
    memory_fail_after = 0;
    memory_fail_count = 1;
    EXPECT_THROW(alloc_or_quit(10), out_of_memory_exit);
    EXPECT_EQ(warn_calls, 1);
    EXPECT_EQ(final_calls, 1);
}

TEST_F(memory_fixture, failure_of_the_retry_takes_the_final_path) {
    memory_fail_after = 0;  // memory_fail_count -1: every attempt fails
    EXPECT_THROW(alloc_or_quit(10), out_of_memory_exit);
    EXPECT_EQ(warn_calls, 1);
    EXPECT_EQ(final_calls, 1);
    EXPECT_FALSE(reserve_held());
}

TEST_F(memory_fixture, failure_inside_the_warning_takes_the_final_path) {
    nested_allocation = true;
    // The fail count stays at -1, so the nested allocation fails as well and ends in the final
    // hook before the warning returns.
    memory_fail_after = 0;
    EXPECT_THROW(alloc_or_quit(10), out_of_memory_exit);
    EXPECT_EQ(warn_calls, 1);
    EXPECT_EQ(final_calls, 1);
}

TEST_F(memory_fixture, impossible_size_is_a_failure) {
    reserve_release();
    // As a size_t this is 2 below the wrap to zero, so adding the 4 extra bytes would give 2. It
    // must count as a failure, not yield a tiny block.
    EXPECT_THROW(alloc_or_quit(static_cast<size_t>(-2)), out_of_memory_exit);
    EXPECT_EQ(final_calls, 1);
}

TEST_F(memory_fixture, init_ends_the_injection) {
    memory_fail_after = 0;
    text_init_globals();
    EXPECT_EQ(memory_fail_after, -1);
    EXPECT_EQ(memory_fail_count, -1);
    // The reset ends the injection but keeps the reserve taken in SetUp.
    EXPECT_TRUE(reserve_held());
    memory_free(alloc_or_quit(10));
    EXPECT_EQ(warn_calls, 0);
}

}  // namespace
