// The line-block command (b, F2): marking a block of lines, the menu of
// operations on it, and Again with the saved block.  Copy, Append, Kill and
// Delete share one walk over the block; Read and SaveAs are in
// line_block_files.cc, the pastes in line_block_paste.cc.
#include <cstring>

#include "blocks/block_messages.h"
#include "blocks/clipboard_copy.h"
#include "blocks/line_block.h"
#include "blocks/line_block_files.h"
#include "blocks/line_removal.h"
#include "blocks/select.h"
#include "edit/edit_globals.h"
#include "edit/wrap.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/line_list_copies.h"
#include "undo/undo.h"

namespace {

// The operations that work on the block's own lines (the others use only
// the buffers), and those that take its lines out of the file.
bool uses_block_lines(const line_block& block) {
    char letter = block.operation_letter;
    if (letter == block_save_as) return !save_writes_buffer(block);
    return std::strchr("CAKDW", letter) != nullptr;
}
bool takes_block_lines(char letter) { return std::strchr("KDW", letter) != nullptr; }
// The operations a repeat count runs again; a second Kill, Delete or Wrap
// would meet lines the first one took away.
bool honours_count(char letter) { return std::strchr("CAP", letter) != nullptr; }
// The operations that copy lines into the line-block buffer.
bool fills_buffer(char letter) { return std::strchr("CAD", letter) != nullptr; }

// Copy and Append: a copy of every block line goes to the line-block buffer.
// What Append adds is not one line with what the buffer held.
void copy_block(const line_block& block, const char* done) {
    line_list* buffer = &line_block_buffer.lines;
    line_record* held_last = buffer->count > 0 ? buffer->last : nullptr;
    int32_t count = line_list_append_copies(buffer, block.first_line, block.last_line);
    if (held_last != nullptr && count > 0) line_run_apart(next_line(held_last), held_last);
    show_line_count(count, done);
}

// Kill and Delete: the block's lines leave the file, into the kill list or
// the line-block buffer, and the undo record gets them.
void remove_block(const line_block& block, char letter) {
    line_list_free(&kill_list.lines);
    line_list* into = letter == block_kill ? &kill_list.lines : &line_block_buffer.lines;
    line_removal removal =
        line_removal_take(block.first_line, block.last_line, line_index_of(block.first_line), into);
    show_line_count(removal.count, letter == block_kill ? " killed" : " copied and deleted");
    line_removal_finish(removal);
    int32_t flag = removal.emptied ? undo_was_only_line : undo_was_inner_line;
    if (letter == block_kill)
        push_undo_line_set_taking('b', &kill_list.lines, removal.first_index, view.cursor_column,
                                  flag);
    else
        push_undo_line_set('b', &line_block_buffer.lines, removal.first_index, view.cursor_column,
                           flag);
    line_list_free(&kill_list.lines);
}

void run_operation(const line_block& block) {
    switch (block.operation_letter) {
    case block_copy:
        flush_line_block();
        copy_block(block, " copied");
        break;
    case block_append: copy_block(block, " appended"); break;
    case block_kill: remove_block(block, block_kill); break;
    case block_delete:
        flush_line_block();
        remove_block(block, block_delete);
        break;
    case block_paste: paste_line_block(); break;
    case block_wrap: wrap_block(block.first_line, block.last_line); break;
    case block_read: read_line_block(); break;
    case block_save_as: save_line_block(block); break;
    case block_exchange:
        exchange_line_column();
        show_message("Line and Column buffers exchanged");
        break;
    case block_flush:
        flush_line_block();
        show_message("Line Block buffer cleared");
        break;
    default: break;
    }
}

// Again: the saved block, unless its lines are gone or were never chosen.
// Returns whether the operation may run.
bool take_saved_block(line_block* block) {
    const saved_line_block& saved = saved_block;
    char letter = saved.block.operation_letter;
    if (saved.state == saved_block_state::none) return false;
    bool lines_gone = saved.state == saved_block_state::consumed ||
                      (uses_block_lines(saved.block) &&
                       line_run_number(saved.block.first_line, saved.block.last_line,
                                       saved.block.line_count) == 0);
    if (letter == block_delete || lines_gone) {
        show_block_needed(line_block_menu, letter);
        return false;
    }
    *block = saved.block;
    return true;
}

}  // namespace

repetition line_block_command(const command_args& a) {
    line_commit();
    // The count belongs to the operation: the marking motions run once each,
    // and the command runs once.
    int32_t count = a.count;
    bool again = a.again;
    line_block block = {};
    if (again) {
        if (!take_saved_block(&block)) return repetition::stop;
    } else {
        push_message(line_block_menu);
        if (!select_lines(&block, terminal.view_left, line_block_letters,
                          line_block_letter_count)) {
            pop_message();
            saved_block = {};
            return repetition::stop;
        }
    }
    char letter = block.operation_letter;
    int32_t runs = honours_count(letter) ? count : 1;
    for (int32_t n = 0; n < runs; ++n) run_operation(block);
    if (fills_buffer(letter)) clipboard_copy_lines(&line_block_buffer.lines);
    saved_block = {block, takes_block_lines(letter) ? saved_block_state::consumed
                                                    : saved_block_state::in_file};
    if (!again) pop_message();
    return repetition::stop;
}
