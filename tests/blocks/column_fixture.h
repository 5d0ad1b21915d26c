// The column command on the headless screen: a file's lines, the column
// command run with its keys, Again, undo, typing, and the column buffer
// filled and read back as texts.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/column_block.h"
#include "edit/edit_fixture.h"
#include "edit/typing.h"
#include "platform/headless.h"
#include "support/key_script.h"
#include "support/line_lists.h"
#include "undo_replay/undo_replay.h"

using lines = std::vector<std::string>;

struct column_test : edit_test {
    void TearDown() override {
        line_list_free(&column_buffer.lines);
        edit_test::TearDown();
    }
    // The column command with its keys; they must all be read.
    void column(const std::string& keys) {
        headless_queue_keys(key_script(keys));
        run('c');
        EXPECT_EQ(headless_keys_left(), 0) << keys;
    }
    // Again, with the column command as the again command.
    void again() {
        dispatcher.again_command = {'c', command_number('c'), 1};
        run('a');
    }
    void undo() { run('u'); }
    void type(const std::string& keys) {
        for (char c : keys) {
            type_character(static_cast<unsigned char>(c));
        }
    }
    void at(int32_t number, int32_t column) {
        place(number, first_text_row + number - 1);
        goto_column(column);
    }
    void fill_buffer(const lines& texts) {
        line_list_free(&column_buffer.lines);
        line_list_append_texts(&column_buffer.lines, texts);
    }
    lines buffer() const { return line_list_texts(column_buffer.lines); }
};
