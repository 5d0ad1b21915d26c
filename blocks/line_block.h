// The line block that marking fills, the line-block buffer and the
// single-line buffer, and the commands that move whole lines in and out of
// the current file through them: the line-block command and its menu,
// Paste, CopyLine, CutLine and PasteLine.
#pragma once
#include <cstdint>

#include "text/lines.h"

// What select_lines (and select_columns for column blocks) fills.
struct line_block {
    line_record* first_line;  // in file order; the same record for one line
    line_record* last_line;
    int32_t line_count;   // first to last inclusive
    int32_t left_column;  // column blocks only
    int32_t right_column;
    char operation_letter;  // the menu letter chosen
    int32_t letter_index;   // its index in the caller's letters
    char copy_only_mark;    // column blocks: 'u' copies without side effects
};

// The line-block menu and its letters, in the same order.
constexpr char line_block_menu[] =
    "Copy  Append  Kill  Delete  Paste  Wrap  Read  SaveAs  Xchng  Flush :";
constexpr char line_block_letters[] = "CAKDPWRSXF";
constexpr int line_block_letter_count = sizeof line_block_letters - 1;
constexpr char block_copy = 'C', block_append = 'A', block_kill = 'K', block_delete = 'D',
               block_paste = 'P', block_wrap = 'W', block_read = 'R', block_save_as = 'S',
               block_exchange = 'X', block_flush = 'F';

// Room of the empty line that takes the place of a file's last removed line.
constexpr int32_t empty_line_room = 98;

// The single-line buffer: a line list in a record laid out like the current
// text state, so the block buffers can be exchanged whole.
extern text_state single_line_buffer;
// The line-block buffer, of the same layout.
extern text_state line_block_buffer;
// Holds the lines of one Kill until its undo record has them; empty between
// operations.
extern text_state kill_list;

// What Again repeats: the last block and its letter, and whether its lines
// may still be used.
enum class saved_block_state {
    none,      // no block yet, or the last selection ended with ENTER
    in_file,   // its lines were in the current file when it was saved
    consumed,  // Kill, Delete or Wrap took its lines out of the file
};
struct saved_line_block {
    line_block block;
    saved_block_state state;
};
extern saved_line_block saved_block;

// The line-block command (b, F2): marks a block and runs the menu letter
// chosen, or, through Again, the saved block's letter on the saved block
// when its lines are still those of the current file.
void line_block_command();
// Paste (p, F7; menu letter P): copies of the line-block buffer's lines go
// above the current line (below it when it is the last of several lines);
// the first of them becomes current.  Pushes an inserted-lines undo record.
void paste_line_block();
// Frees every line of the line-block buffer; shows nothing.
void flush_line_block();

// CopyLine (C, Ctrl-C): copies of the current line and the lines below it,
// as many as the repeat count, replace the single-line buffer.
void copy_lines();
// CutLine (X, Ctrl-X): the same lines move into the single-line buffer;
// pushes a removed-line-set undo record.
void cut_lines();
// PasteLine (V, Ctrl-V): pastes the single-line buffer as Paste does.
void paste_lines();

// Frees every line of the single-line buffer; its other fields stay.
void single_line_buffer_flush();
// Appends a copy of line (a new record of the same length and text); it
// goes on from the buffer's last line only where the two continue into
// each other.
void single_line_buffer_append_copy(const line_record* line);

// Exchanges the whole line-block buffer record with the whole column buffer
// record (column_buffer, blocks/column_block.h): both lists stay valid in
// both directions.  Shows nothing; the callers show their own message.
void exchange_line_column();

// Empties the line-block module's buffers and forgets the saved block (the
// records of an earlier run are dropped, not freed, as the text store does
// with its lines).
void line_block_init_globals();
