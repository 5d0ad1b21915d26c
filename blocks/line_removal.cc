// Where the cursor and the view go when a run of lines leaves the file.
#include "blocks/line_removal.h"

#include <algorithm>

#include "blocks/line_block.h"
#include "edit/edit_globals.h"
#include "screen/view.h"

namespace {

// Removal runs in two steps around one record: the take notes the run's neighbours and screen
// place while they are still linked, then moves the lines; the finish turns those notes into a
// current line, number and row. Until the finish, current_line may still point at a record that
// now sits in the other list, so it has to run before that list is freed.
line_removal line_removal_note(line_record* first, int32_t first_index) {
    line_removal r = {};
    r.before = prev_line(first);
    r.before_shown = r.before != nullptr && find_in_view(r.before, &r.before_row) != 0;
    r.first_at_top = view.top_line == first;
    r.first_index = first_index;
    return r;
}

void line_removal_unlink(line_removal* removal, line_record* line) {
    line_list* lines = current_lines();
    int status = list_ok;
    list_unlink(lines, line, &status);
    if (line == view.top_line) view.top_line = nullptr;
    if (line == view.bottom_line) view.bottom_line = nullptr;
    if (lines->count > 0) return;
    line_record* empty = line_record_new(empty_line_room);
    list_append(lines, empty);
    current_line = empty;
    removal->emptied = true;
}

}  // namespace

line_removal line_removal_take(line_record* first, line_record* last, int32_t first_index,
                               line_list* into) {
    line_removal removal = line_removal_note(first, first_index);
    removal.after = next_line(last);
    line_run_leaving(current_lines(), first, last);
    for (line_record* line = first; line != nullptr;) {
        // Read before the move, since appending relinks the record into the other list.
        line_record* following = next_line(line);
        line_removal_unlink(&removal, line);
        list_append(into, line);
        ++removal.count;
        if (line == last) break;
        line = following;
    }
    return removal;
}

void line_removal_finish(const line_removal& r) {
    // With the line before on row 4, the run began on row 5, and the line after it takes that row.
    int row = r.before_shown   ? r.before_row + 1
              : r.first_at_top ? first_text_row
                               : middle_text_row();
    int32_t number = r.first_index + 1;
    if (r.emptied) {
        current_line = first_line();
        row = first_text_row;
        number = 1;
    } else if (r.after != nullptr) {
        current_line = r.after;
    } else {
        // Not null here: the file still has lines and none follow the run. With first_index 7,
        // this line is number 7, a row higher but never above the text rows.
        current_line = r.before;
        row = std::max(row - 1, first_text_row);
        number = r.first_index;
    }
    current_line_number_set(number);
    view.cursor_row = recompute_view(row);
    damage_view();
}

int32_t line_index_of(const line_record* line) {
    if (line == current_line) return current_line_number();
    int32_t index = 0;
    // A line that is not in the file gives the file's line count.
    for (const line_record* l = first_line(); l != nullptr && l != line; l = next_line(l)) ++index;
    return index;
}
