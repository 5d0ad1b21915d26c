// The keyboard layer on its own: a started screen on the headless backend
// with every global reset and HOME in an empty directory, and keys queued
// from key scripts.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_globals.h"
#include "app/keyboard.h"
#include "platform/headless.h"
#include "screen/init.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/window.h"
#include "support/key_script.h"

struct keyboard_test : testing::Test {
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() / "trel_keyboard_home";
        std::filesystem::create_directories(home_);
        setenv("HOME", home_.c_str(), 1);
        headless_start(80, 25);
        term_init();
        init_globals();
        compute_status_geometry();
        pointer_stack_setup(&prompt_stack, 10);
    }
    void TearDown() override {
        term_end();
        window_init_globals();
        headless_stop();
    }
    static void keys(const std::string& script) { headless_queue_keys(key_script(script)); }

    std::filesystem::path home_;
};
