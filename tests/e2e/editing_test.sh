#!/usr/bin/env bash
# End-to-end test of editing in a real terminal: runs trel in tmux at 80 x 25
# on a numbered file, types, splits, joins and deletes, moves by words,
# lines, pages and to the file's ends, sets and jumps to tags, and takes the
# edits back with ESC u and Ctrl-Z, checking the screen after each step.
#
# Usage: bash tests/e2e/editing_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" edit "$@"

for i in $(seq 1 100); do echo "line $i of the file"; done >"$work/home/a.txt"
start_in "$work/home" a.txt
check "the file is shown" row_is 2 "line 1 of the file"

# Typing, a split with its undo, a join by DelChar at the end of the line.
text "new "
check "typed text is inserted" row_is 2 "new line 1 of the file"
keys Enter
check "ENTER splits the line" row_is 3 "line 1 of the file"
check "the cursor is on the new line" cursor_at 0 3
esc u
check "ESC u joins the split again" row_is 2 "new line 1 of the file"
keys C-z
check "Ctrl-Z takes back the last typed character" row_is 2 "newline 1 of the file"
keys C-z C-z C-z
check "three more take back the rest of the typing" row_is 2 "line 1 of the file"
keys End Delete
check "DelChar at the end joins the next line" row_is 2 "line 1 of the fileline 2 of the file"
esc u
check "undo splits the join" row_is 3 "line 2 of the file"

# Deletions: DeleteWord, DelRight, DelLine and their undo.
keys Home
esc W
check "DeleteWord removes the first word" row_is 2 " 1 of the file"
keys F10
check "F10 deletes to the end of the line" row_is 2 ""
keys F9
check "F9 deletes the line" row_is 2 "line 2 of the file"
keys C-z C-z C-z
check "three undos restore the line" row_is 2 "line 1 of the file"

# Motions: words, pages with the position, the ends of the file.
keys Escape
sleep 0.1
keys Right
check "ESC CurRight moves by words" cursor_at 5 2
keys PageDown PageDown
check "two pages down" row_matches 0 'ln:45 col:6  45% \(100 lines\)'
check "the view shows line 45 on top" row_is 2 "line 45 of the file"
esc '~'
check "EndOfFile puts the last line on row 21" row_is 21 "line 100 of the file"
check "EndOfFile shows the last line's position" row_matches 0 'ln:100 col:6'
esc '\'
check "TopOfFile goes back to line 1" row_matches 0 'ln:1 col:6'

# Tags and the jump menu.
keys F4
check "the jump menu is shown" row_matches 0 '^Start  End  Line  Tag :'
text L
text 57
keys Enter
check "Jump Line goes to line 57" row_matches 0 'ln:57 col:6'
esc t
text 3
check "the tag is set" row_matches 0 'Tag 3 set'
esc '\'
esc '`'
text 3
check "the grave command jumps to the tag" row_matches 0 'ln:57 col:6'

finish
