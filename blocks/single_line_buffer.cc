// The single-line buffer and its commands: CopyLine and CutLine fill it
// from the current line down; DelLine and the line joins fill it too.
// PasteLine is with the line-block paste.
#include "blocks/block_messages.h"
#include "blocks/clipboard_copy.h"
#include "blocks/line_block.h"
#include "blocks/line_removal.h"
#include "edit/edit_globals.h"
#include "screen/view.h"
#include "undo/undo.h"

void single_line_buffer_flush() { line_list_free(&single_line_buffer.lines); }

void single_line_buffer_append_copy(const line_record* line) {
    line_list* buffer = &single_line_buffer.lines;
    line_record* held_last = buffer->count > 0 ? buffer->last : nullptr;
    list_append(buffer, line_record_copy(line));
    // Each copy keeps the flags its line had in the file.  A counted DelLine
    // up from the end takes a long line's parts last first: a copy goes on
    // from the one before only where both say so, as in any line list.
    if (held_last != nullptr && !line_joins_next(held_last))
        line_run_apart(next_line(held_last), held_last);
}

int32_t line_list_append_copies(line_list* list, const line_record* first,
                                const line_record* last) {
    int32_t count = 0;
    for (const line_record* line = first; line != nullptr; line = next_line(line)) {
        list_append(list, line_record_copy(line));
        ++count;
        if (line == last) break;
    }
    return count;
}

namespace {

// The last line that a count of lines from the current one reaches.
line_record* last_counted_line(int32_t count) {
    line_record* last = current_line;
    for (int32_t n = 1; n < count && next_line(last) != nullptr; ++n) last = next_line(last);
    return last;
}

}  // namespace

repetition copy_lines(const command_args& a) {
    line_commit();
    single_line_buffer_flush();
    line_list_append_copies(&single_line_buffer.lines, current_line, last_counted_line(a.count));
    show_line_count(single_line_buffer.lines.count, " copied ");
    clipboard_copy_lines(&single_line_buffer.lines);
    return repetition::stop;
}

repetition cut_lines(const command_args& a) {
    line_commit();
    single_line_buffer_flush();
    line_removal removal = line_removal_take(current_line, last_counted_line(a.count),
                                             current_line_number(), &single_line_buffer.lines);
    show_line_count(single_line_buffer.lines.count, " copied and deleted");
    clipboard_copy_lines(&single_line_buffer.lines);
    line_removal_finish(removal);
    push_undo_line_set('X', &single_line_buffer.lines, removal.first_index, view.cursor_column,
                       removal.emptied ? undo_was_only_line : undo_was_inner_line);
    return repetition::stop;
}
