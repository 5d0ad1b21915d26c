// Replace: one replacement at the occurrence find_next lands on, with the
// confirmation question, the line-length refusal, the undo record, the
// damage of the changed row and the summary of the run.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "input/keymap.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "search/find.h"
#include "search/match.h"
#include "undo/undo.h"

namespace {

find_replace_state& state = find_replace;

void show_summary() {
    if (state.replacement_count <= 0) return;
    char text[64];
    std::snprintf(text, sizeof text, "%d %s", state.replacement_count, "replacement(s) made");
    show_message(text);
}

// The answers to "OK to replace ? ": Yes replaces, Quit ends the run, any
// other key leaves the occurrence as it is.
enum class confirmation { skip, replace, quit };
void answer_with(keymap_turn& t, confirmation c) { *static_cast<confirmation*>(t.data) = c; }
constexpr keymap_row confirmation_keys[] = {
    {'Y', [](keymap_turn& t) { answer_with(t, confirmation::replace); }},
    {'Q', [](keymap_turn& t) { answer_with(t, confirmation::quit); }},
};

// The question, with the occurrence on the screen.
confirmation ask_confirmation() {
    if (!state.match_visible) {
        goto_column(view.cursor_column);  // centres the occurrence's line
        state.match_visible = true;
    }
    confirmation answer = confirmation::skip;
    keymap_turn turn{std::toupper(question_key("OK to replace ? ", cursor_on_text) & 0xFF), &answer,
                     false};
    keymap_apply(confirmation_keys, turn);
    return answer;
}

// Stores text (which may be empty) as the current line through the line
// buffer.
void store_current_line(const char* text, int32_t length) {
    line_load();
    int32_t old_length = line_buffer.length;
    if (length > 0) std::memcpy(line_buffer.text, text, static_cast<size_t>(length));
    if (old_length > length)
        std::memset(line_buffer.text + length, ' ', static_cast<size_t>(old_length - length));
    line_buffer.length = length;
    line_commit_emptied();
}

}  // namespace

void replace_next(search_run& run) {
    const bool again = run.again;
    if (!again && run.first) state.replacement_count = 0;
    if (!find_next(run)) {
        if (!again && run.last) show_summary();
        return;
    }
    const match_plan plan = match_plan_make(state.pattern.text, state.pattern.length);
    line_record* line = current_line;
    const int32_t column = view.cursor_column;
    // Letters that fold may match in more bytes or fewer than the pattern's.
    int32_t at = column, matched = plan.length;
    match_plan_find(plan, line->text, line->length, &at, &matched);
    const search_text& replacement = state.replacement;
    const int32_t length = line->length - matched + replacement.length;
    if (length > max_line_length) {
        show_message("Can't replace - makes line too long");
        return;
    }
    if (state.confirm) {
        const confirmation answer = ask_confirmation();
        if (answer == confirmation::quit) {
            run.stop = run.last = true;
            show_summary();
            return;
        }
        if (answer != confirmation::replace) return;
    }

    ++state.replacement_count;
    const int32_t index = state.last_match.index;
    push_undo_replace(line->text + column, matched, replacement.text, replacement.length, index,
                      column);
    char rebuilt[line_buffer_size];
    std::memcpy(rebuilt, line->text, static_cast<size_t>(column));
    std::memcpy(rebuilt + column, replacement.text, static_cast<size_t>(replacement.length));
    std::memcpy(rebuilt + column + replacement.length, line->text + column + matched,
                static_cast<size_t>(line->length - column - matched));
    store_current_line(rebuilt, length);

    // The remembered positions follow the rewritten line; an earlier
    // replacement on the first match's line moves that match with its text.
    search_position& first = state.first_match;
    if (first.line == line) first.line = current_line;
    state.last_match.line = current_line;
    if (first.index == index && column < first.column)
        first.column =
            std::max(column + replacement.length, first.column + replacement.length - matched);

    if (state.match_visible) damage_current_line_from(column);
    if (run.last) show_summary();

    // The next unit searches on behind the inserted text.  An anchored
    // pattern matches once a line, so there the next unit goes on one right
    // of the cursor, which steps past a replacement that holds the pattern.
    int32_t inside = 0;
    bool holds_pattern = state.pattern.length > 0 &&
                         match_plan_find(plan, replacement.text, replacement.length, &inside);
    if (plan.anchor == anchor_none) state.resume_column = column + replacement.length;
    if (holds_pattern) {
        view.cursor_column = column + replacement.length;
        if (state.match_visible) restore_text_cursor();
    }
}
