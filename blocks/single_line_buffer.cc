// The single-line buffer and its commands: CopyLine and CutLine fill it
// from the current line down; DelLine and the line joins fill it too.
// PasteLine is with the line-block paste.
#include "blocks/block_messages.h"
#include "blocks/clipboard_copy.h"
#include "blocks/line_block.h"
#include "blocks/line_removal.h"
#include "edit/edit_globals.h"
#include "screen/view.h"
#include "text/line_list_copies.h"
#include "undo/undo.h"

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
