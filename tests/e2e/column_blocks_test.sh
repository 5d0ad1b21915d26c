#!/usr/bin/env bash
# End-to-end test of the column command in a real terminal: F3 marks three
# lines and four columns and copies them, F3 P pastes the rectangle
# elsewhere pushing the text right, ESC u takes it back, F3 S writes the
# buffer as a Linux text file, and the status panel shows its figures.
#
# Usage: bash tests/e2e/column_blocks_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" columns "$@"

for i in $(seq 1 30); do echo "line $i of the file"; done >"$work/home/a.txt"
start_in "$work/home" a.txt
check "the file is shown" row_is 2 "line 1 of the file"

keys Right Right Right Right Right F3
check "the column menu is shown" row_matches 0 '^Insert  Kill  Delete  Copy  Paste  Read  SaveAs  Xchng  Erase'
keys Down Down Right
check "the column phase shows its range" row_matches 0 '\[Start Col:  5, End Col :  5\]'
keys Right Right Right
check "three steps right end at column 8" row_matches 0 '\[Start Col:  5, End Col :  8\]'
text C
check "Copy copies a 4 x 3 rectangle" row_matches 0 '4 columns x 3 lines copied'
check "the marks are gone" row_is 4 "line 3 of the file"
check "the cursor is on the area's first line and left column" cursor_at 5 2

keys Down Down Down Down Down Down Down Down Down Home F3
text P
check "Paste pushes the text right" row_is 11 "1 ofline 10 of the file"
check "on three lines" row_is 13 "3 ofline 12 of the file"
check "the paste is counted" row_matches 0 '4 columns x 3 lines pasted'
esc u
check "ESC u takes the paste back" row_is 11 "line 10 of the file"
check "on every line" row_is 13 "line 12 of the file"
check "the undo is counted" row_matches 0 '4 columns x 3 lines deleted'

keys F3
text S
check "SaveAs asks for a name" row_matches 0 'Select/Type Filename to Write'
text cols.txt
keys Enter
check "the buffer is written" row_matches 0 'cols\.txt has been written'
check "as the copied characters" file_is "$work/home/cols.txt" "$(printf '1 of\n2 of\n3 of')"
check "with LF line ends" bash -c "! grep -q $'\r' '$work/home/cols.txt'"

esc s
check "the status panel shows the column buffer" row_is 9 "Column Buf:      18 Chars, 3 Lines"
keys Enter
check "ENTER closes the panel" row_is 2 "line 1 of the file"

finish
