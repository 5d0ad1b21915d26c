// The jump menu and the commands that go to the first and the last line.
// They keep the cursor column and set the current line number themselves.
#pragma once

// 'j': the jump menu "Start  End  Line  Tag : ".
void jump_command();
// '\': the file's first line.
void go_to_first_line();
// '~': the file's last line (on row 21 of 25 when the file is long enough).
void go_to_last_line();
