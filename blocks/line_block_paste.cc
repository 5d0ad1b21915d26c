// Pasting the line-block buffer (Paste, menu letter P, and the paste after
// Read) and the single-line buffer (PasteLine).
#include "blocks/block_messages.h"
#include "blocks/line_block.h"
#include "edit/edit_globals.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/line_list_copies.h"
#include "undo/undo.h"

namespace {

constexpr char pasted_text[] = " pasted";

// Pastes the line-block buffer; the undo record carries letter.
void paste_buffer(char letter) {
    line_commit();
    const line_list& buffer = line_block_buffer.lines;
    if (buffer.count == 0) {
        show_message("Line buffer empty - Nothing to paste");
        return;
    }
    line_list* lines = current_lines();
    int32_t index = current_line_number();
    int row = view.cursor_row;
    // Above the current line, but below the last line of several.
    line_record* after = prev_line(current_line);
    if (next_line(current_line) == nullptr && current_line != first_line()) {
        after = current_line;
        ++index;
        ++row;
    }
    // Lines pasted between two parts of a long line end the line before them.
    bool inside = after != nullptr && line_joins_next(after);
    line_record* first_pasted = nullptr;
    int status = list_ok;
    for (const line_record* n = buffer.first; n != nullptr; n = next_line(n)) {
        line_record* copy = line_record_copy(n);
        list_insert_after(lines, after, copy, &status);
        if (first_pasted == nullptr) first_pasted = copy;
        after = copy;
    }
    // The buffer's lines are lines of their own, a long line among them whole.
    line_run_apart(first_pasted, after);
    line_run_entered(lines, first_pasted, after);
    current_line = first_pasted;
    current_line_number_set(index + 1);
    // The rows below the pasted lines show the lines that follow them now.
    view.cursor_row = recompute_view(row);
    damage_view();
    show_line_count(buffer.count, pasted_text);
    push_undo_ins_lines(letter, buffer.count, index, view.cursor_column,
                        inside ? undo_inside_line : undo_between_lines);
}

}  // namespace

void paste_line_block() { paste_buffer('p'); }

void paste_lines() {
    line_commit();
    line_buffers_exchange(&line_block_buffer, &single_line_buffer);
    paste_buffer('V');
    line_buffers_exchange(&line_block_buffer, &single_line_buffer);
    show_line_count(single_line_buffer.lines.count, pasted_text);
}

void flush_line_block() { line_list_free(&line_block_buffer.lines); }
