// The deleting commands, the joining of two lines, and the removal of a
// column range that column blocks and undo use.
#pragma once
#include <cstdint>

#include "input/command_args.h"
#include "text/lines.h"

// Whether a deletion pushes its own undo record: yes when it runs as the
// command, no inside another command or an undo replay.
enum class records_undo : bool { no, yes };

// first_run: the first run of a repetition; a line that a join takes away
// then empties the single-line buffer before it goes in.
// DelChar: the character at the cursor; at the line end joins the next line.
void delete_char(records_undo records, bool first_run);
// Rubout: the character left of the cursor; at column 0 joins with the line above.
void rubout(records_undo records, bool first_run);
// DeleteWord: from the cursor to the end of the word.
void delete_word(bool first_run);
void del_left();   // 'd' everything left of the cursor
void del_right();  // 'k' from the cursor to the end of the line
// DelLine: the current line, into the single-line buffer.
void delete_line(records_undo records, bool first_run);

// The rows of 'D', '#', 'W' and 'l': the deletion as the command, recording it.
repetition del_char_command(const command_args& a);
repetition rubout_command(const command_args& a);
repetition delete_word_command(const command_args& a);
repetition del_line_command(const command_args& a);

// Removes the n bytes at the cursor from the loaded line buffer (fewer at
// its end), recording nothing; the row is damaged.
void remove_at_cursor(int32_t n);

// Appends the next line to the current one and removes the next line;
// returns 1 when the lines were joined, 0 when there is no next line or the
// result would pass 381 characters ("Can't join lines - lines too long").
int join_lines(bool first_run);

// Removes columns first..last of line and, when row is a screen row, from
// that row of the screen; the view does not scroll for it.
void delete_range(line_record* line, int32_t first, int32_t last, int row);
