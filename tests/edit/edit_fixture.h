// A started screen on the headless backend with a file's lines in the
// current line list, the undo queue ready, and helpers that run a command
// routine as the dispatcher would and check that the screen, the view and
// the cached line number still agree with the text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/command_table.h"
#include "app/dispatch.h"
#include "app/keyboard.h"
#include "blocks/line_block.h"
#include "edit/edit_globals.h"
#include "options/options.h"
#include "screen/screen_fixture.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "support/screen_text.h"
#include "text/lines.h"
#include "undo/undo.h"

struct edit_test : ::testing::Test {
    void SetUp() override { start(80, 25); }
    void TearDown() override { stop(); }

    void start(int columns, int rows) {
        screen_start(columns, rows);
        init_undo();
        edit_init_globals();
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
        redraw_text();
    }

    // Makes line number current on the given row, with the screen drawn.
    void place(int32_t number, int row) {
        line_commit();
        current_line = walk_lines(first_line(), '+', number - 1);
        current_line_number_set(number);
        view.cursor_row = recompute_view(row);
        redraw_text();
    }

    // Runs routine as the dispatcher runs command character key once.
    void run(char key, void (*routine)()) {
        dispatcher.command_key = key;
        dispatcher.repeat_count = 1;
        dispatcher.repeat_index = 1;
        routine();
        note_last_command({key, command_number(key), 1});
        app.input_mode = app.text_entry_mode;
    }
    // Runs it count times as a count prefix would (the dispatcher's loop).
    void run_times(char key, void (*routine)(), int count) {
        dispatcher.command_key = key;
        dispatcher.repeat_count = count;
        for (dispatcher.repeat_index = 1; dispatcher.repeat_index <= dispatcher.repeat_count;
             ++dispatcher.repeat_index)
            routine();
        note_last_command({key, command_number(key), count});
    }

    // The text as it stands, the uncommitted line buffer included.
    std::vector<std::string> text() const {
        std::vector<std::string> lines;
        const list_header& h = current_text_state.lines;
        for (const list_node* n = h.count > 0 ? h.first : nullptr; n; n = n->next) {
            const line_record* line = static_cast<const line_record*>(n);
            int32_t length = 0;
            const char* t = shown_line_text(line, &length);
            lines.emplace_back(t, static_cast<size_t>(length));
        }
        return lines;
    }
    std::string line_text(const line_record* line) const {
        int32_t length = 0;
        const char* t = shown_line_text(line, &length);
        return std::string(t, static_cast<size_t>(length));
    }
    int32_t true_line_number() const {
        int32_t n = 1;
        for (const list_node* p = current_text_state.lines.first; p != current_line; p = p->next)
            ++n;
        return n;
    }
    int32_t line_number_of(const line_record* line) const {
        int32_t n = 1;
        for (const list_node* p = current_text_state.lines.first; p && p != line; p = p->next) ++n;
        return n;
    }

    // The visible part of a line as a text row shows it.
    static std::string shown_row(const std::string& line) {
        std::string row;
        for (int c = terminal.view_left; c <= terminal.view_right; ++c) {
            char ch = c < static_cast<int>(line.size()) ? line[c] : ' ';
            if (ch == '\t') ch = tab_display_character;
            if (ch == 0 || ch == 1) ch = ' ';
            row += ch;
        }
        return row;
    }

    // What must hold after every command: the list is whole, the view's lines
    // and rows agree with it, every text row shows its line, the cursor
    // stands on the text cursor, and a number the cache trusts is right.
    void expect_consistent(const char* where = "") {
        SCOPED_TRACE(where);
        const list_header& h = current_text_state.lines;
        ASSERT_GT(h.count, 0);
        int32_t count = 0;
        const list_node* prev = &h;
        bool current_seen = false, top_seen = false;
        int top_index = 0, current_index = 0, bottom_index = -1;
        for (const list_node* n = h.first; n; n = n->next) {
            ASSERT_EQ(n->prev, prev) << "link at line " << count + 1;
            if (n == current_line) current_seen = true, current_index = count;
            if (n == view.top_line) top_seen = true, top_index = count;
            if (n == view.bottom_line) bottom_index = count;
            prev = n;
            ++count;
        }
        ASSERT_EQ(count, h.count);
        ASSERT_EQ(h.last, prev);
        ASSERT_TRUE(current_seen);
        ASSERT_TRUE(top_seen);
        ASSERT_GE(bottom_index, top_index);
        int rows_used = bottom_index - top_index + 1;
        EXPECT_EQ(rows_used, std::min(screen_rows - 2, count - top_index)) << "bottom line";
        EXPECT_EQ(view.cursor_row, first_text_row + current_index - top_index) << "cursor row";
        EXPECT_GE(view.cursor_row, first_text_row);
        EXPECT_LE(view.cursor_row, screen_rows - 1);
        std::vector<std::string> lines = text();
        for (int r = first_text_row; r < screen_rows; ++r) {
            int i = top_index + r - first_text_row;
            std::string want = i < count && i <= bottom_index ? shown_row(lines[i])
                                                              : std::string(screen_columns, ' ');
            std::string shown = screen_row(r);
            // The last column shows a character that scrolls in as stored (a
            // TAB is not replaced there), and horizontal scrolls move it.
            for (char& c : shown)
                if (c == '\t') c = tab_display_character;
            EXPECT_EQ(shown, want) << "row " << r;
        }
        EXPECT_EQ(screen_cursor(),
                  (screen_position{std::min<int32_t>(view.cursor_column, 511) - terminal.view_left,
                                   view.cursor_row}));
        if (current_line_number_keyed() > 0) {
            EXPECT_EQ(current_line_number_keyed(), current_index + 1) << "cached line number";
        }
    }

    std::string message() const {
        return screen_text(status_line.message_column, 0, message_width);
    }
    // The message without its trailing blanks.
    std::string shown_message() const {
        std::string m = message();
        return m.substr(0, m.find_last_not_of(' ') + 1);
    }
};
