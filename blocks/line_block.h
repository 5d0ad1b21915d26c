// The line block that marking fills, the line-block buffer and the
// single-line buffer, and the commands that move whole lines in and out of
// the current file through them: the line-block command and its menu,
// Paste, CopyLine, CutLine and PasteLine.
#pragma once
#include <cstdint>

#include "edit/buffers.h"
#include "input/command_args.h"
#include "text/lines.h"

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

// Holds the lines of one Kill until its undo record has them; empty between
// operations.
extern text_state kill_list;

// The line-block command (b, F2): marks a block and runs the menu letter
// chosen, or, through Again, the saved block's letter on the saved block
// when its lines are still those of the current file.  The count belongs
// to the operation, so the command runs once.
repetition line_block_command(const command_args& a);
// Paste (p, F7; menu letter P): copies of the line-block buffer's lines go
// above the current line (below it when it is the last of several lines);
// the first of them becomes current.  Pushes an inserted-lines undo record.
void paste_line_block();
// Frees every line of the line-block buffer; shows nothing.
void flush_line_block();

// CopyLine (C, Ctrl-C): copies of the current line and the lines below it,
// as many as the count, replace the single-line buffer; runs once.
repetition copy_lines(const command_args& a);
// CutLine (X, Ctrl-X): the same lines move into the single-line buffer;
// pushes a removed-line-set undo record.
repetition cut_lines(const command_args& a);
// PasteLine (V, Ctrl-V): pastes the single-line buffer as Paste does.
void paste_lines();

// Exchanges the whole line-block buffer record with the whole column buffer
// record (column_buffer, blocks/column_block.h): both lists stay valid in
// both directions.  Shows nothing; the callers show their own message.
void exchange_line_column();

// Empties the list of a Kill (the records of an earlier run are dropped,
// not freed, as the text store does with its lines).
void line_block_init_globals();
