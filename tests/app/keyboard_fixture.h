// The keyboard layer on its own: a started screen on the headless backend
// (screen_start: every global reset, HOME in an empty directory), and keys
// queued from key scripts.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "input/input_mode.h"
#include "input/keyboard.h"
#include "platform/headless.h"
#include "screen/screen_fixture.h"
#include "screen/window.h"
#include "support/key_script.h"

struct keyboard_test : testing::Test {
    void SetUp() override { screen_start(); }
    void TearDown() override {
        screen_stop();
        window_init_globals();
    }
    static void keys(const std::string& script) { headless_queue_keys(key_script(script)); }
};
