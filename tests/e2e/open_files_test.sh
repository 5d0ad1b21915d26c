#!/usr/bin/env bash
# End-to-end test of open files and command dispatch in a real terminal:
# runs trel in tmux at 80 x 25 on three files, cycles them with NextFile
# (ESC n and Alt-keypad-+) checking that each keeps its cursor, toggles the
# mode with a count, gives an unknown command, and ends with status 8 on a
# lone file that is not text.
#
# Usage: bash tests/e2e/open_files_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" open "$@"

start() { start_in "$work/home" "$@"; }

for f in a b c; do
  for i in $(seq 1 30); do echo "$f line $i"; done >"$work/home/$f.txt"
done
printf 'text\001more\n' >"$work/home/bad.txt"

start a.txt b.txt c.txt
check "a.txt is shown first" row_is 2 "a line 1"
check "the open message counts the files" row_matches 0 "^.{25}3 files opened"

keys Down Down Right Right Right
check "the cursor moves in a.txt" cursor_at 3 4
esc n
check "ESC n shows b.txt" row_is 2 "b line 1"
check "b.txt starts at its top" cursor_at 0 2
keys Right
esc n
check "ESC n shows c.txt" row_is 2 "c line 1"
esc n
check "ESC n comes back to a.txt" row_matches 0 "^a\\.txt"
check "a.txt keeps its cursor" cursor_at 3 4
keys M-KP+
check "Alt-keypad-+ goes on to b.txt" row_matches 0 "^b\\.txt"
check "b.txt keeps its cursor" cursor_at 1 2

esc 3I
check "ESC 3 I toggles three times" row_matches 0 "      OVR$"
esc I
check "ESC I toggles back" row_matches 0 "      INS$"
esc y
check "ESC y is an unknown command" row_matches 0 "^.{25}Unknown command"

# The options menu saves trel386.opt in HOME, and the next start reads it.
start a.txt
check "a.txt is open again" row_is 2 "a line 1"
esc o
check "the options menu is shown" row_matches 0 "Tabs  Indent  Wrap  Colors  Match  Fileformat  View  Save :"
text I
check "the auto indent switch is shown" screen_has "Auto Indent ON *$"
text D
check "auto indent is switched off" screen_has "Auto Indent OFF *$"
keys Enter
text S
options_saved() { [ "$(stat -c %s "$work/home/trel386.opt" 2>/dev/null)" = 52 ]; }
check "Save writes the 52-byte options file" options_saved
start a.txt
check "the second start shows a.txt" row_is 2 "a line 1"
esc o
text I
check "the second start read auto indent off from the file" screen_has "Auto Indent OFF *$"

start bad.txt
check "a file that is not text is refused" row_matches 0 "Not a text file \\(ENTER to continue\\)"
keys Enter
check "a lone file that is not text ends with status 8" screen_has "^status 8$"

finish
