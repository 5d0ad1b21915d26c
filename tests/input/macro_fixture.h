// A fixture that plays keys as a macro: a record of its own put in place
// of the macro key source's, on the fixture it is given (the keyboard alone
// or the whole screen).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "input/macro_keys.h"

template <class fixture>
struct macro_fixture : fixture {
    std::unique_ptr<macro_record> macro = std::make_unique<macro_record>();

    void play(std::initializer_list<int32_t> keys, int repeats_left) {
        macro->key_count = 0;
        for (int32_t k : keys) macro->keys[macro->key_count++] = k;
        macro_keys.current_macro = macro.get();
        macro_keys.read_state = read_playing;
        macro_keys.play_index = 0;
        macro_keys.macro_repeats_left = repeats_left;
    }
};
