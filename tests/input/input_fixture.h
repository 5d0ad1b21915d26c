// The keyboard on the headless backend alone: no screen, no commands, and
// no reports set (a message or the end of a playback goes nowhere).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "input/input_mode.h"
#include "input/keyboard.h"
#include "input/macro_keys.h"
#include "platform/headless.h"
#include "support/key_script.h"

struct input_test : testing::Test {
    void SetUp() override {
        headless_start();
        keyboard_init_globals();
        macro_keys_init_globals();
        input_mode_init_globals();
    }
    void TearDown() override { headless_stop(); }
    static void keys(const std::string& script) { headless_queue_keys(key_script(script)); }
};
