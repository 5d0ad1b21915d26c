// A started screen on the headless backend with a file's lines in the
// current line list, the undo queue ready, and helpers that run a command
// as the dispatcher would and check that the screen, the view and
// the cached line number still agree with the text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/dispatch.h"
#include "blocks/line_block.h"
#include "edit/edit_globals.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "screen/options_record.h"
#include "screen/screen_fixture.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "support/screen_text.h"
#include "support/state_check.h"
#include "text/lines.h"
#include "undo/undo.h"

struct edit_test : ::testing::Test {
    void SetUp() override { start(80, 25); }
    void TearDown() override { stop(); }

    void start(int columns, int rows) {
        screen_start(columns, rows);
        init_undo();
        edit_init_globals();
        buffers_init_globals();
        line_block_init_globals();
        term_apply_colours();
    }
    void stop() {
        single_line_buffer_flush();
        init_undo();
        screen_stop();
    }

    // The file's lines; the first is current on row 2, the screen drawn.
    void load(const std::vector<std::string>& lines) {
        screen_load_lines(lines);
        current_line_number_set(1);
        damage_view();
    }

    // Makes line number current on the given row, with the screen drawn.
    void place(int32_t number, int row) {
        line_commit();
        current_line = walk_lines(first_line(), '+', number - 1);
        current_line_number_set(number);
        view.cursor_row = recompute_view(row);
        damage_view();
    }

    // Runs the command of character key count times, as the dispatcher
    // does after a count prefix; Again ('a') runs the again command.
    void run(char key, int32_t count = 1) {
        const bool again = key == again_key;
        const int number = again ? dispatcher.again_command.number : command_number(key);
        run_command(command_table[number], {.count = count,
                                            .key = key,
                                            .again = again,
                                            .previous = dispatcher.last_command.character});
        note_last_command({command_table[number].character, number, count});
        input_modes.input_mode = input_modes.text_entry_mode;
    }

    // The text as it stands, the uncommitted line buffer included.
    std::vector<std::string> text() const { return current_text(); }
    std::string line_text(const line_record* line) const {
        int32_t length = 0;
        const char* t = shown_line_text(line, &length);
        return std::string(t, static_cast<size_t>(length));
    }
    int32_t true_line_number() const {
        int32_t n = 1;
        for (const line_record* p = current_text_state.lines.first; p != current_line;
             p = next_line(p))
            ++n;
        return n;
    }
    int32_t line_number_of(const line_record* line) const {
        int32_t n = 1;
        for (const line_record* p = current_text_state.lines.first; p && p != line;
             p = next_line(p))
            ++n;
        return n;
    }

    // What must hold after every command (tests/support/state_check.h).
    void expect_consistent(const char* where = "") { expect_state_holds(where); }

    std::string message() const {
        return screen_text(status_line.message_column, 0, message_width);
    }
    // The message without its trailing blanks.
    std::string shown_message() const {
        std::string m = message();
        return m.substr(0, m.find_last_not_of(' ') + 1);
    }
};
