// The messages that the line-block and column commands (and the undo of
// their records) show: the counts of what an operation handled, and the
// refusal of Again once the block's lines are gone.  undo_replay/ includes
// this header: the undo of a column cut says what it took back.
#pragma once
#include <cstdint>
#include <string>

// The word of menu (words parted by blanks) that begins with letter ("Kill"
// for K), or the letter itself when none does.
std::string menu_word(const char* menu, char letter);
// "3 line(s)" followed by done (" copied", " pasted" ...).
void show_line_count(int32_t count, const char* done);
// "5 columns x 3 lines" followed by done (" copied", " pasted" ...).
void show_column_count(int32_t columns, int32_t lines, const char* done);
// "Must define new block to repeat " and the menu word of letter.
void show_block_needed(const char* menu, char letter);
