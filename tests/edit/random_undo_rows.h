// The randomised key-script test's check of the rows an undo of removed
// lines (a line-block Kill or Delete, a CutLine) puts them on, worked out
// before the undo from the record and the view as they stand:
//   - the cursor goes to the line that followed the removed lines (the
//     file's last line when they ended it): on its row when the view shows
//     it, else the view is placed for the middle row;
//   - the lines go back above that line, on its row; lines that ended the
//     file go below its last line, one row lower; lines that were all the
//     file had go in place of the empty line left for them;
//   - the view then shows the first line put back on that row, or as low as
//     the lines above it allow.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace random_undo_rows {

struct expectation {
    bool due = false;  // the next undo replays a removed line set
    int32_t line = 0;  // 0-based: the first line put back
    int row = 0;       // the row it must stand on
};

inline const line_record* first_of_file() {
    const line_list& lines = current_text_state.lines;
    return lines.count > 0 ? lines.first : nullptr;
}

// 0-based position of a line in the current file, or -1.
inline int32_t index_of(const line_record* line) {
    int32_t i = 0;
    for (const line_record* l = first_of_file(); l != nullptr; l = next_line(l), ++i)
        if (l == line) return i;
    return -1;
}

// What the next undo press must do, when the current queue's newest record
// is a removed line set and the press reaches the main loop (only its key
// reads have the idle hook; a question left open would take the key).
inline expectation before_undo() {
    expectation e;
    if (platform_idle == nullptr) return e;
    const list_header& records = current_undo_queue->records;
    if (records.count == 0) return e;
    const auto* r = static_cast<const undo_record*>(records.first);
    if (r->kind != undo_removed_line_set) return e;
    const line_list* saved = undo_saved_lines(r);
    const int32_t count = current_text_state.lines.count;
    if (saved == nullptr || saved->count == 0 || count == 0) return e;
    const line_record* only = first_of_file();
    bool stand_in = r->flag == undo_was_only_line && count == 1 && only->length == 0;
    bool below = !stand_in && r->line_index >= count;
    int32_t cursor_line = stand_in ? 0 : std::clamp<int32_t>(r->line_index, 0, count - 1);
    int32_t top = index_of(view.top_line), bottom = index_of(view.bottom_line);
    int row = cursor_line >= top && cursor_line <= bottom
                  ? first_text_row + cursor_line - top
                  : first_text_row + std::min(middle_text_row() - first_text_row, cursor_line);
    if (below) ++row;
    row = std::min(row, screen_rows - 1);
    e.due = true;
    e.line = below ? count : cursor_line;
    e.row = first_text_row + std::min(row - first_text_row, e.line);
    return e;
}

// "" when the undo left the cursor where e says.
inline std::string after_undo(const expectation& e) {
    if (!e.due) return "";
    int32_t line = index_of(current_line);
    if (line == e.line && view.cursor_row == e.row) return "";
    return "undo rows: the removed lines came back with line " + std::to_string(line + 1) +
           " on row " + std::to_string(view.cursor_row) + ", wanted line " +
           std::to_string(e.line + 1) + " on row " + std::to_string(e.row);
}

}  // namespace random_undo_rows
