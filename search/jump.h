// The jump menu and the commands that go to the first and the last line.
// They keep the cursor column and set the current line number themselves.
#pragma once
#include <cstdint>

// Goes to the current line at the start of the character that holds the
// byte offset: a jump keeps the cursor's byte offset, and in the UTF-8 view
// it may fall inside a character of the line it lands on.
void goto_character_at(int32_t offset);

// 'j': the jump menu "Start  End  Line  Tag : ".
void jump_command();
// '\': the file's first line.
void go_to_first_line();
// '~': the file's last line (on row 21 of 25 when the file is long enough).
void go_to_last_line();
