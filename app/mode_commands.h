// The commands that act on the modes themselves: Insert ('I') and
// Overwrite ('O').
#pragma once

// 'I': toggles the text entry mode between insert and overwrite.  Going to
// overwrite first makes the stored line equal to the line buffer.
void insert_command();
// 'O': overwrite mode.
void overwrite_command();
