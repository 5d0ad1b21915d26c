// The wrap commands and what the screen shows after them: 'w' and the
// line-block Wrap leave the cursor after the paragraph as ParaDown does;
// the automatic wrap keeps the cursor on its character and the view where
// it was.
#include "edit/wrap.h"

#include <algorithm>

#include "edit/edit_globals.h"
#include "edit/motion.h"
#include "edit/wrap_paragraph.h"
#include "screen/options_record.h"
#include "screen/view.h"
#include "text/view_columns.h"

namespace {

// Where the paragraph stood on the screen before the wrap: the row of the
// line before it when that is shown (row 1 stands for the file's start
// above a first line on the top row), else whether it began on the top row.
struct paragraph_place {
    bool before_shown;
    int before_row;
    bool at_top;
};

paragraph_place place_of(const paragraph_span& span) {
    paragraph_place place{false, 0, span.first == view.top_line};
    line_record* before = prev_line(span.first);
    if (before == nullptr) {
        place.before_shown = place.at_top;
        place.before_row = first_text_row - 1;
    } else {
        place.before_shown = find_in_view(before, &place.before_row);
    }
    return place;
}

// Shows the wrapped paragraph from its first line at the remembered place,
// then moves on as ParaDown does.
void finish_after(const paragraph_span& span, const paragraph_place& place) {
    current_line = span.first;
    current_line_number_set(span.first_index + 1);
    view.cursor_column = 0;
    if (place.before_shown) {
        int wanted = place.before_row + 1;
        view.cursor_row = recompute_view(wanted);
        if (view.cursor_row == wanted)
            damage_view_from_cursor();
        else
            damage_view();
    } else {
        view.cursor_row = recompute_view(place.at_top ? first_text_row : middle_text_row());
        damage_view();
    }
    line_record* after = next_line(span.last);
    if (after != nullptr) {
        current_line = after;
        current_line_number_set(span.first_index + span.count + 1);
        goto_column(0);
    } else {
        current_line = span.last;
        current_line_number_set(span.first_index + span.count);
        goto_column(span.last->length);
    }
}

// One run of 'w'; false when no paragraph was found (the cursor then goes
// where ParaDown takes it).
bool wrap_one_paragraph() {
    line_commit();
    paragraph_span span;
    if (!paragraph_find(current_line, current_line_number(), &span)) {
        para_down();
        return false;
    }
    paragraph_place place = place_of(span);
    paragraph_result result;
    paragraph_wrap(&span, wrap_cursor{nullptr, 0}, view.cursor_column, &result);
    finish_after(span, place);
    return true;
}

}  // namespace

repetition wrap_para(const command_args&) {
    return wrap_one_paragraph() ? repetition::go_on : repetition::stop;
}

void wrap_block(line_record* first, line_record* last) {
    line_commit();
    // The last paragraph to wrap ends at or below the block's last non-empty line.
    line_record* end = last;
    while (end->length == 0 && end != first) end = prev_line(end);
    current_line = first;
    current_line_number_count();
    goto_column(0);
    if (end->length == 0) return;
    while (next_line(end) != nullptr && next_line(end)->length != 0) end = next_line(end);
    // An empty line or none: wraps never replace it.
    const line_record* stop = next_line(end);
    while (wrap_one_paragraph()) {
        if (current_line == stop || next_line(current_line) == nullptr) break;
    }
}

void auto_wrap(int force) {
    line_commit();
    if (current_line == nullptr || current_line->length == 0) return;
    if (!force &&
        (options.text_wrapping == 0 || view_width(current_text_state.view, current_line->text,
                                                  current_line->length) < options.right_margin))
        return;
    int32_t length = current_line->length;
    int32_t column = view.cursor_column;
    if (column > length) {
        column = length;
    } else {
        int32_t blanks = 0;
        while (blanks < length && current_line->text[blanks] == ' ') ++blanks;
        if (column < blanks) column = blanks;
    }
    int32_t index = current_line_number();
    paragraph_span span;
    if (!paragraph_find(current_line, index, &span)) return;
    const int32_t old_offset = index - span.first_index;
    const int old_row = view.cursor_row;
    paragraph_result result;
    paragraph_wrap(&span, wrap_cursor{current_line, column}, column, &result);

    // The cursor follows its character; the rows keep their lines as far
    // as the cursor stays on the screen.
    int32_t offset = result.cursor_line != nullptr ? result.cursor_offset : old_offset;
    current_line = result.cursor_line != nullptr ? result.cursor_line : span.first;
    current_line_number_set(span.first_index + offset + 1);
    view.cursor_column = result.cursor_column;
    int row = std::clamp(old_row + (offset - old_offset), first_text_row, last_text_row());
    view.cursor_row = recompute_view(row);
    damage_view();
    line_load();
}
