// Find: the two commands, one unit of a run (the prompts on a fresh run, the
// step past the occurrence under the cursor on later units and on Again),
// and the search for the next occurrence with its wrap-around.
//
// A run ends when the search comes back to where it began: once the search
// has gone past the end of the file (or began before the first match), the
// first line that reaches the first match's column, or passes its line,
// ends the run.  That holds however many occurrences there are, and also
// when replacements have changed the text the first match stood in.
#include "search/find.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "edit/edit_globals.h"
#include "input/keyboard.h"
#include "screen/line_input.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "search/match.h"

namespace {

find_replace_state& state = find_replace;

constexpr int replacement_prompt_column = 6;
constexpr const char* replacement_prompt = "With: ";
// Characters of the screen width that the input fields leave free.
constexpr int pattern_field_margin = 25, replacement_field_margin = 7;
constexpr char confirm_suffix[] = " v";

// Copies length bytes into a text area, cut to its size.
void set_text(search_text* area, const char* text, int32_t length) {
    length = std::clamp<int32_t>(length, 0, search_text_size - 1);
    std::memcpy(area->text, text, static_cast<size_t>(length));
    area->text[length] = 0;
    area->length = length;
}

// The fields' widths at the present screen size.
int pattern_field_width() {
    return std::min(search_field_limit, screen_columns - pattern_field_margin);
}
int replacement_field_width() {
    return std::min(search_field_limit, screen_columns - replacement_field_margin);
}

// Reads an answer on row at column into a copy of area's text, in a field
// whose width follows the screen; returns the answer's length.
int32_t read_answer(const search_text& area, char* answer, int (*field_width)(), int column,
                    int row) {
    std::memcpy(answer, area.text, static_cast<size_t>(area.length) + 1);
    return read_line_input_in_field(answer, search_text_size, field_width, column, row, row_cleared,
                                    text_given);
}

void read_pattern() {
    const char* prompt =
        message_texts[state.mode == search_mode_find ? msg_find_prompt : msg_replace_prompt];
    push_message(prompt);
    state.prompt_pushed = true;
    char answer[search_text_size];
    int32_t length = read_answer(state.pattern, answer, pattern_field_width,
                                 static_cast<int>(std::strlen(prompt)), 0);
    if (length > 0) set_text(&state.pattern, answer, length);
}

// The answer, cleared with F10 or not, is the replacement: an empty answer
// is an empty replacement, since the field offers the old one to keep.
void read_replacement() {
    boxed_prompt(replacement_prompt, replacement_prompt_column, information_row);
    char answer[search_text_size];
    view_save_reset();
    int32_t length = read_answer(state.replacement, answer, replacement_field_width,
                                 replacement_prompt_column, information_row);
    view_restore();
    restore_box_rows();
    const int32_t suffix = sizeof confirm_suffix - 1;
    if (length >= suffix && std::memcmp(answer + length - suffix, confirm_suffix, suffix) == 0) {
        length -= suffix;
        state.confirm = true;
    }
    set_text(&state.replacement, answer, length);
}

// The record at a 0-based index, walking from the nearer of the first and
// the current line; null beyond the end.
const line_record* line_at_index(int32_t index) {
    line_list* lines = current_lines();
    if (index < 0 || index >= lines->count) return nullptr;
    int32_t current = current_line_number();
    line_record* from = first_line();
    int32_t steps = index;
    if (current >= 0 && std::abs(index - current) < index) {
        from = current_line;
        steps = index - current;
    }
    return walk_lines(from, steps >= 0 ? '+' : '-', std::abs(steps));
}

// Whether a remembered position still names the same line of this file
// (compares records without following them).
bool still_there(const search_position& p) { return line_at_index(p.index) == p.line; }

// On Again, the remembered run goes on only when its lines are still where
// they were; otherwise this run starts afresh from the cursor.  When nothing
// has happened since the search (no command, no typing), it also goes on
// behind the last replacement.
void continue_run(int32_t from_column, bool typed, char previous) {
    bool untouched = (previous == find_key || previous == replace_key) && !typed &&
                     current_line == state.last_match.line &&
                     view.cursor_column == state.left_column &&
                     current_lines()->count == state.left_line_count;
    if (!untouched) state.resume_column = -1;
    if (state.have_first && (!still_there(state.first_match) || !still_there(state.last_match)))
        state.have_first = false;
    if (!state.have_first) {
        state.replacement_count = 0;
        state.resume_column = -1;
        return;
    }
    if (untouched) return;
    // Starting at or before the first match, the search meets it before
    // it wraps around.
    int32_t index = current_line_number();
    const search_position& first = state.first_match;
    state.lap = index < first.index || (index == first.index && from_column <= first.column);
}

void show_pattern_message(const char* label, bool whole) {
    char text[4 * search_text_size];
    if (whole)
        std::snprintf(text, sizeof text, "%s %s", label, state.pattern.text);
    else
        std::snprintf(text, sizeof text, "%s%.*s", label, message_pattern_cut, state.pattern.text);
    ring_bell();
    show_message(text);
}

// Whether the pattern occurs anywhere in the current file.  A replace run
// through Again that comes back to its first match has replaced that one:
// when nothing is left, the run ends as a search that found nothing.
bool occurs_in_file() {
    line_record* line = first_line();
    if (state.pattern.length == 0 || line == nullptr) return false;
    const match_plan plan = match_plan_make(state.pattern.text, state.pattern.length);
    const int32_t count = current_lines()->count;
    int32_t column = 0;
    return match_plan_scan(plan, &line, 0, count, &column) < count;
}

// Puts the cursor on the last match's line (moving the view only when the
// line is on the screen, or on the run's last unit) and remembers the
// position.
void land(const search_run& run, line_record* line, int32_t index, int32_t column) {
    current_line = line;
    view.cursor_column = column;
    current_line_number_set(index + 1);
    state.last_match = {line, index, column};
    int row = 0;
    state.match_visible = run.last || find_in_view(line, &row) != 0;
    if (state.match_visible) goto_column(column);
}

// One unit of the current search mode, as the dispatcher repeats it.
repetition search_unit(const command_args& a) {
    search_run run{.again = a.again,
                   .first = a.index == 1,
                   .last = !a.star && a.index >= a.count,
                   .single = !a.star && a.count == 1,
                   .previous = a.previous};
    // Typed text still in the line buffer is a change since the last unit.
    const bool typed = line_buffer.length != 0;
    line_commit();
    state.start_column = view.cursor_column;
    if (!run.again && run.first) {
        state.confirm = false;
        read_pattern();
        if (state.mode == search_mode_replace && state.pattern.length > 0) read_replacement();
        state.have_first = false;
    } else {
        int32_t from =
            state.start_column <= max_line_length ? state.start_column + 1 : state.start_column;
        if (run.first) continue_run(from, typed, run.previous);
        if (state.resume_column >= 0) from = state.resume_column;
        view.cursor_column = from;
    }
    state.resume_column = -1;
    if (state.mode == search_mode_find)
        find_next(run);
    else
        replace_next(run);
    if (run.last) {
        if (state.prompt_pushed) pop_message();
        state.left_column = view.cursor_column;
        state.left_line_count = current_lines()->count;
        state.prompt_pushed = false;
        restore_text_cursor();
    }
    return run.stop ? repetition::stop : repetition::go_on;
}

}  // namespace

repetition find_command(const command_args& a) {
    state.mode = search_mode_find;
    return search_unit(a);
}

repetition replace_command(const command_args& a) {
    state.mode = search_mode_replace;
    return search_unit(a);
}

int find_next(search_run& run) {
    line_commit();
    line_record* start = current_line;
    const int32_t start_index = current_line_number();
    const bool again = run.again;
    const bool first_unit = run.first;
    const int32_t count = current_lines()->count;
    const bool watch = state.have_first;
    const search_position first = state.first_match;

    bool found = false, back_at_start = false;
    line_record* line = start;
    int32_t index = start_index, column = view.cursor_column;
    if (state.pattern.length > 0 && line != nullptr) {
        const match_plan plan = match_plan_make(state.pattern.text, state.pattern.length);
        // Every line once, then the start line again from column 0.  The
        // lines are searched in stretches: to the end of the file, or, once
        // the first match lies ahead, to the line before it, which ends the
        // run when nothing before its column matches.
        int32_t remaining = count + 1;
        while (remaining > 0) {
            const bool ahead = watch && state.lap;
            if (ahead && index > first.index) {
                back_at_start = true;
                break;
            }
            int32_t limit = std::min(remaining, count - index);
            if (ahead) limit = std::min(limit, first.index - index);
            if (limit > 0) {
                int32_t passed = match_plan_scan(plan, &line, column, limit, &column);
                if (passed < limit) {
                    index += passed;
                    found = true;
                    break;
                }
                index += passed;
                remaining -= passed;
                column = 0;
            }
            if (remaining <= 0) break;
            if (line == nullptr) {
                line = first_line();
                index = 0;
                if (ahead) {
                    back_at_start = true;
                    break;
                }
                state.lap = true;
                continue;
            }
            if (ahead && index == first.index) {
                found = match_plan_find(plan, line->text, line->length, &column);
                if (!found || column >= first.column) {
                    back_at_start = true;
                    found = false;
                }
                break;
            }
        }
    }

    if (found) {
        if (!state.have_first) {
            state.first_match = {line, index, column};
            state.have_first = true;
            state.lap = false;
        }
        land(run, line, index, column);
        return 1;
    }
    const bool restore_only = !back_at_start && run.single;
    run.stop = run.last = true;
    if (back_at_start) {
        if (state.mode == search_mode_find)
            show_pattern_message("No more occurances: ", false);
        else if (again && !occurs_in_file())
            show_pattern_message("No more occurances:", true);
        const search_position& last = state.last_match;
        land(run, last.line, last.index, last.column);
        return 0;
    }
    // No occurrence: back to where the unit began.
    if (first_unit && !again)
        show_pattern_message("Not Found: ", false);
    else if (again)
        show_pattern_message("No more occurances:", true);
    if (restore_only || start == nullptr) {
        current_line = start;
        view.cursor_column = state.start_column;
        current_line_number_set(start_index + 1);
        return 0;
    }
    const search_position& last = state.last_match;
    if (watch && start_index == first.index && state.start_column == first.column)
        land(run, last.line, last.index, last.column);
    else
        land(run, start, start_index, state.start_column);
    return 0;
}
