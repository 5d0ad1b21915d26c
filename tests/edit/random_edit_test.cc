// Long seeded runs of editing commands, motions, scrolls, tags and jumps on
// files with empty lines, lines of 381 and 382 characters, TABs and bytes
// above 127; after every command the line list, the view and every text
// row must still agree with the text.  A failing seed prints its commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "edit/deletions.h"
#include "edit/motion.h"
#include "edit/typing.h"
#include "edit_fixture.h"
#include "platform/headless.h"
#include "search/jump.h"
#include "search/tags.h"

namespace {

// For each seed one generator first builds a file and then draws up to 400 steps: in 100 steps
// about 30 type a character, 3 switch between insert and overwrite, 2 switch Input xlate, 5 open a
// tag or jump menu, and the rest run a command from the table. Each step adds itself to the log,
// which is printed when a check fails. File and steps share the generator, so one draw more or
// less changes everything the seed draws after it.
struct command {
    const char* name;
    char key;
};

// Drawn evenly by the array's size; the name serves only the log, the key picks the command.
const command commands[] = {
    {"DelChar", 'D'},    {"Rubout", '#'},     {"DeleteWord", 'W'},  {"DelLeft", 'd'},
    {"DelRight", 'k'},   {"DelLine", 'l'},    {"left", ','},        {"right", '.'},
    {"up", '^'},         {"down", '$'},       {"WordLeft", '['},    {"WordRight", ']'},
    {"ParaUp", '{'},     {"ParaDown", '}'},   {"StartOfLine", '<'}, {"EndofLine", '>'},
    {"ExtMotion", ';'},  {"ScreenEdge", ':'}, {"Home", 'H'},        {"Middle", 'M'},
    {"Last", 'L'},       {"PageUp", 'B'},     {"PageDown", 'F'},    {"ScrollUp", '-'},
    {"ScrollDown", '+'}, {"ScrollLeft", '('}, {"ScrollRight", ')'}, {"TopOfFile", '\\'},
    {"EndOfFile", '~'},
};

std::vector<std::string> sample_file(std::mt19937& random) {
    std::vector<std::string> lines;
    // 1 to 60 lines, so the list never starts empty.
    int n = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < n; ++i) {
        switch (random() % 8) {
        case 0: lines.emplace_back(); break;
        case 1: lines.emplace_back(381, 'a'); break;
        // 200 + 182 = 382, exactly the limit, so one more character in this line would break it.
        case 2: lines.emplace_back(std::string(200, ' ') + std::string(182, 'b')); break;
        case 3: lines.emplace_back("\tx\t(y), z;\xe9\xff"); break;
        case 4: lines.emplace_back("    indented words here"); break;
        default: lines.emplace_back("line " + std::to_string(i) + " of text"); break;
        }
    }
    return lines;
}

struct random_edit_test : edit_test {
    std::string log;

    void step(std::mt19937& random) {
        unsigned pick = random() % 100;
        if (pick < 30) {
            // ENTER stands here twice and so comes up 2 times in 15; sizeof less 1 leaves out the
            // closing NUL.
            static const char typed[] = "abc xyz().;:\t\r\r";
            char c = typed[random() % (sizeof typed - 1)];
            log += std::string("type ") +
                   (c == '\r'   ? "ENTER"
                    : c == '\t' ? "TAB"
                                : std::string(1, c)) +
                   "\n";
            type_character(c);
            return;
        }
        if (pick < 33) {
            // Both fields change because run copies text_entry_mode into input_mode after a
            // command, which would take back a switch of input_mode alone.
            input_modes.text_entry_mode = input_modes.input_mode =
                input_modes.text_entry_mode == mode_insert ? mode_overwrite : mode_insert;
            log += "toggle mode\n";
            return;
        }
        if (pick < 35) {
            options.input_xlate ^= 1;
            log += "toggle xlate\n";
            return;
        }
        if (pick < 40) {
            static const char* const menus[] = {"t3",    "t\r",     "tc",  "jS", "jE",
                                                "jL7\r", "jL999\r", "jT3", "`3", "`x"};
            std::string keys = menus[random() % 10];
            log += "menu " + keys + "\n";
            // The answers are queued before the command starts, as it reads them while it runs:
            // "jL7\r" queues L, 7 and ENTER for the j command.
            headless_queue_keys(keys.substr(1));
            if (keys[0] == 't') run('t');
            if (keys[0] == 'j') run('j');
            if (keys[0] == '`') run('`');
            return;
        }
        const command& c = commands[random() % std::size(commands)];
        // About one command in six gets a count, from 2 to 5.
        int count = random() % 6 == 0 ? 2 + static_cast<int>(random() % 4) : 1;
        log += std::string(c.name) + " x" + std::to_string(count) + "\n";
        if (count == 1)
            run(c.key);
        else
            run(c.key, count);
    }

    void expect_lines_within_limit() {
        EXPECT_LE(line_buffer.length, max_line_length);
        for (const line_record* line = current_text_state.lines.first; line;
             line = next_line(line)) {
            // While the buffer holds the current line, the length that counts is the buffer's,
            // checked above, not the record's.
            if (line != current_line || line_buffer.length == 0) {
                EXPECT_LE(line->length, max_line_length);
            }
        }
    }
};

TEST_F(random_edit_test, the_text_view_and_screen_stay_consistent) {
    // TREL_RANDOM_SEEDS runs more seeds for a longer search.
    const char* more = std::getenv("TREL_RANDOM_SEEDS");
    const int seeds = more != nullptr ? std::atoi(more) : 40, steps = 400;
    for (int seed = 1; seed <= seeds; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        log.clear();
        // The seed before may have ended in overwrite mode.
        input_modes.text_entry_mode = input_modes.input_mode = mode_insert;
        load(sample_file(random));
        current_line_number();
        for (int i = 0; i < steps && !HasFailure(); ++i) {
            step(random);
            expect_consistent();
            expect_lines_within_limit();
            // A key left over would answer a later command's menu and make the log misleading.
            ASSERT_EQ(headless_keys_left(), 0);
        }
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << seed << " commands:\n" << log;
            return;
        }
    }
}

}  // namespace
