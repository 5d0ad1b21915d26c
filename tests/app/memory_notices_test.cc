// The out-of-memory notices: the first failure warns, waits for a key and
// goes on; a failure without the reserve ends the program with status 2.
#include "app/memory_notices.h"
#include "app/keyboard_fixture.h"
#include "support/screen_text.h"
#include "text/memory.h"

namespace {

struct memory_notices_test : keyboard_test {
    void SetUp() override {
        keyboard_test::SetUp();
        memory_notices_install();
        reserve_allocate();
    }
    void TearDown() override {
        memory_init_globals();
        reserve_release();
        keyboard_test::TearDown();
    }
};

TEST_F(memory_notices_test, first_failure_warns_and_continues) {
    keys("k");
    memory_fail_after = 0;
    memory_fail_count = 1;
    void* block = alloc_or_quit(100);
    ASSERT_NE(block, nullptr);
    memory_free(block);
    EXPECT_EQ(screen_row_trimmed(0),
              "WARNING: Trel is nearly out of memory - please save work and exit");
    EXPECT_EQ(headless_keys_left(), 0);
    EXPECT_FALSE(reserve_held());
}

TEST_F(memory_notices_test, failure_without_reserve_quits_with_status_2) {
    reserve_release();
    keys("k");
    memory_fail_after = 0;
    memory_fail_count = -1;
    int status = -1;
    try {
        alloc_or_quit(100);
    } catch (const headless_exit& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(headless_keys_left(), 0);
}

}  // namespace
