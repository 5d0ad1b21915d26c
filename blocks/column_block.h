// The column buffer and the column command: rectangles of text (a run of
// lines and a run of columns) copied, cut and deleted from the current
// file, pasted into it at the cursor column pushing the text on the right
// further right, read from a file and written to one.  undo_replay/
// includes this header: the undo of a column paste or cut runs the column
// paste and copy again.
#pragma once
#include <cstdint>

#include "blocks/line_block.h"
#include "edit/buffers.h"
#include "text/lines.h"

// The menu and its operation letters, in the same order.
constexpr char column_menu[] = "Insert  Kill  Delete  Copy  Paste  Read  SaveAs  Xchng  Erase";
constexpr char column_letters[] = "IKDCPRSXE";
constexpr int column_letter_count = sizeof column_letters - 1;
constexpr char column_insert = 'I', column_kill = 'K', column_delete = 'D', column_copy = 'C',
               column_paste = 'P', column_read = 'R', column_save_as = 'S', column_exchange = 'X',
               column_erase = 'E';
// The keys that end the line phase: cursor-left and cursor-right (their
// command characters) go on to the column phase; the letters end it.
constexpr char column_first_phase_letters[] = ",.IPRSXE";
constexpr int column_first_phase_count = sizeof column_first_phase_letters - 1;
// The area's copy-only mark while the undo record of a cut borrows the copy:
// it copies without deleting, pushes nothing and shows nothing.
constexpr char column_copy_only = 'u';

// The area being worked on (its letter is the operation letter in force),
// and the last one with its letter, kept for Again.  The saved area's first
// and last lines are watched by the text store (text/lines.h): a line that
// is freed leaves a null there, a line replaced by a commit is followed.
extern line_block column_area;
extern line_block saved_column_area;

// The column command (c, F3): marks an area, lines first and then columns
// when cursor-left or cursor-right is pressed, and runs the chosen menu
// operation count times; through Again, the saved area's operation.  The
// command itself runs once.
repetition column_block_command(const command_args& a);
// Columns are display columns of the current file's view (text/view_columns.h):
// in the UTF-8 view an area's edge inside a character takes the whole
// character, and a paste starts at its display column on every line.

// Pastes list at the cursor's display column into the file lines from the
// area's first line down, each list line inserted into one file line (a
// line shorter than the column, or a wide character that covers it, is
// padded with blanks up to it first).  The area becomes the lines handled;
// the cursor stays.  Records the paste for undo unless undo is replaying.
// With the letter I in force only lines wider than the column take their
// line.
void paste_columns(line_list* list, line_block* area);
// The same, each list line going in at the byte offset starts gives for
// its file line, without padding: the undo of a cut puts back what it took.
void paste_columns_back(line_list* list, line_block* area, const int32_t* starts);
// By the area's letter: C and D empty list and copy the area's columns into
// it; D and K delete them from the file (recorded for undo first).  With
// the copy-only mark it only appends the copy, silently, and, given starts
// (area line-count entries), tells where each line's columns began, in
// bytes.
void copy_columns(line_list* list, line_block* area, int32_t* starts = nullptr);
// Frees every line of list; says so when the letter in force is E.
void erase_columns(line_list* list);
// Pushes the undo record of a column cut: takes the area's text through
// copy_columns with the copy-only mark set, and where each line's columns
// begin.
void push_undo_col_cut(line_block* area, int32_t line_index, int32_t column);

// Resets the column command's globals (records of an earlier run are
// dropped, not freed); the composition root has the text store watch the
// saved area's lines.
void column_block_init_globals();
