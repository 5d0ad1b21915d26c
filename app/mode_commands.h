// The commands that act on the modes themselves: Insert ('I'), Overwrite
// ('O'), Again ('a', replaced by the dispatcher before it runs) and '_'
// (stores the line buffer).
#pragma once

// 'I': toggles the text entry mode between insert and overwrite.  Going to
// overwrite first makes the stored line equal to the line buffer.
void insert_command();
// 'O': overwrite mode.
void overwrite_command();
// 'a': nothing; the dispatcher has already put the again command in its place.
void again_key_command();
// '_': commits the line buffer.
void store_line_command();
