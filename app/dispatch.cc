// The command dispatcher: the count prefix typed in command mode, the
// repetition loop, Again, and the bookkeeping after every command.
#include "app/dispatch.h"

#include "app/command_table.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "input/macro_keys.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/lines.h"
#include "text/memory.h"
#include "undo/undo.h"

namespace {

bool is_count_character(char k) { return (k >= '0' && k <= '9') || k == '*'; }

void enter_count_mode() {
    input_modes.input_mode = mode_command;
    report(redraw_row, error_none, mode_command);
}

// A digit or '*' of the count prefix; the prefix is shown after the '%'
// that the command-mode status line has at column 0.
void extend_count(char k) {
    if (dispatcher.count_digits_held == 0) enter_count_mode();
    if (k == '*' || dispatcher.count_digits[0] == '*') {
        dispatcher.count_digits_held = 0;
        dispatcher.count_digits[0] = 0;
        enter_count_mode();
    }
    if (dispatcher.count_digits_held >= count_digits_size) {
        ring_bell();
        return;
    }
    dispatcher.count_digits[dispatcher.count_digits_held++] = k;
    dispatcher.count_digits[dispatcher.count_digits_held] = 0;
    const char shown[2] = {k, 0};
    term_print(dispatcher.count_digits_held, 0, cursor_stays, shown);
}

// Rubout inside the count prefix: takes back the last character.
void drop_count_character() {
    term_move(dispatcher.count_digits_held + 1, 0);
    term_erase_left();
    dispatcher.count_digits[--dispatcher.count_digits_held] = 0;
}

// The repeat count the held prefix stands for, and whether it is "*";
// empties the prefix.
int32_t take_count(bool* star) {
    int32_t count = 0;
    if (dispatcher.count_digits[0] == '*') {
        count = repeat_count_star;
        *star = true;
    } else {
        for (int i = 0; i < dispatcher.count_digits_held; ++i)
            count = count * 10 + (dispatcher.count_digits[i] - '0');
    }
    dispatcher.count_digits_held = 0;
    dispatcher.count_digits[0] = 0;
    restore_text_cursor();
    return count == 0 ? 1 : count;
}

// With a count, the motions that have a plain variant run as that variant:
// ESC CurRight moves by characters, ESC PageDn pages.
char plain_variant(char c) {
    switch (c) {
    case ']': return '.';
    case '[': return ',';
    case '{': return '^';
    case '}': return '$';
    case 'W': return 'D';
    case '\\': return 'B';
    case '~': return 'F';
    default: return c;
    }
}

}  // namespace

void note_last_command(const remembered_command& c) {
    dispatcher.last_command = c;
    // Info and Jump leave the cached line number valid for the next command.
    line_number_cache_trusted = c.character == 'i' || c.character == 'j';
}

void run_command(const command_entry& entry, command_args a) {
    const command_routine routine = entry.routine;
    if (routine == nullptr) return;
    // Memory running out stops a repetition after the run that met it, the
    // stop key between runs.
    const bool until_stopped = a.star && entry.until_stopped;
    uint32_t failures = memory_failures();
    for (a.index = 1;; ++a.index) {
        if (routine(a) == repetition::stop) break;
        if (!until_stopped && a.index >= a.count) break;
        if (memory_failures() != failures) break;
        if (keyboard_stop_requested()) {
            show_message(repeat_stopped);
            break;
        }
    }
}

void dispatch_command(char k) {
    int32_t count = 0;  // 0: no count prefix
    bool star = false;
    if (is_count_character(k)) {
        extend_count(k);
        return;
    }
    if (dispatcher.count_digits_held > 0) {
        if (k == '#') {
            drop_count_character();
            return;
        }
        count = take_count(&star);
    }
    if (k == key_enter) {
        input_modes.input_mode = input_modes.text_entry_mode;
        report(redraw_row, error_none, input_modes.text_entry_mode);
        restore_text_cursor();
        return;
    }
    const char typed = k;
    int n = command_number(k);
    if (count == 0) {
        count = 1;
    } else {
        k = plain_variant(k);
        n = command_number(k);
    }
    if (k == again_key) {
        k = dispatcher.again_command.character;
        n = dispatcher.again_command.number;
        count = dispatcher.again_command.repeat_count;
        star = dispatcher.again_command.star;
    }
    if (n < 0) {
        input_modes.input_mode = input_modes.text_entry_mode;
        report(redraw_row, error_unknown_command, input_modes.text_entry_mode);
        return;
    }

    const command_entry& command = command_table[n];
    int noted_read_state = macro_keys.read_state;
    run_command(command, {.count = count,
                          .star = star,
                          .key = typed,
                          .again = typed == again_key,
                          .previous = dispatcher.last_command.character});
    if (!command.keeps_undo) flush_undo();
    if (noted_read_state == read_keyboard && command.repeatable)
        dispatcher.again_command = {k, n, count, star};
    note_last_command({k, n, count, star});
    if (status_line.shown_mode == mode_command)
        report(redraw_row, error_none, input_modes.text_entry_mode);
    input_modes.input_mode = input_modes.text_entry_mode;
}
