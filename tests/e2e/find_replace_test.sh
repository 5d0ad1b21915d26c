#!/usr/bin/env bash
# End-to-end test of Find and Replace in a real terminal: runs trel in tmux
# at 80 x 25 on a numbered file, finds a word with F5 and wraps at the end,
# goes on with F1, shows "Not Found: " for a missing word, quotes every line
# with ESC * r '^' '> ' and takes the last replacement back with ESC u.
#
# Usage: bash tests/e2e/find_replace_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" find "$@"

for i in $(seq 1 40); do
  if [ $((i % 10)) -eq 5 ]; then echo "line $i has a marker"; else echo "line $i"; fi
done >"$work/home/a.txt"
start_in "$work/home" a.txt
check "the file is shown" row_is 2 "line 1"

keys F5
check "the find prompt is on row 0" row_is 0 "Find (F10 to clear):"
text marker
keys Enter
check "F5 lands on the next occurrence" cursor_at 13 6
keys F1
check "F1 goes on to the next" row_matches 0 'ESC-h for Help'
check "F1 lands on line 15" cursor_at 14 16
# A fresh Find counts the occurrence under the cursor as the first.
esc 4f
keys Enter
check "a count of 4 wraps at the end of the file" cursor_at 13 6
check "the view stays at the top" row_is 2 "line 1"

keys F5 F10
text nowhere
keys Enter
check "a missing word shows Not Found" row_matches 0 'Not Found: nowhere'
check "the cursor stays" cursor_at 13 6

esc '\'
keys Home
keys Escape
sleep 0.1
text '*r'
check "the replace prompt is on row 0" row_matches 0 '^Replace \(F10 to clear\): '
keys F10
text '^'
keys Enter
check "the replacement is asked in the box" row_is 2 "With:"
text '> '
keys Enter
check "the summary counts every line once" row_matches 0 '40 replacement\(s\) made'
check "the last line is quoted" row_is 11 "> line 40"
check "the cursor is back on the last replacement" cursor_at 0 11
esc u
check "ESC u takes the last replacement back" row_is 11 "line 40"
check "the line before stays quoted" row_is 10 "> line 39"
esc '\'
check "the first line is quoted once" row_is 2 "> line 1"

keys F12
text A
check "quitting asks about the changes" screen_has 'Are you sure\?|modified'
text y
check "trel ends" screen_has "status 0"
finish
