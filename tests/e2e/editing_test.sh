#!/usr/bin/env bash
# End-to-end test of editing in a real terminal: runs trel in tmux at 80 x 25
# on a numbered file, types, splits, joins and deletes, moves by words,
# lines, pages and to the file's ends, sets and jumps to tags, and takes the
# edits back with ESC u and Ctrl-Z, checking the screen after each step.
#
# Usage: bash tests/e2e/editing_test.sh path/to/trel
set -u

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 path/to/trel" >&2
  exit 2
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed; the end-to-end editing test needs it"
  exit 0
fi

trel="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/trel-e2e-edit.XXXXXX")"
socket="$work/tmux.socket"
session=edit
export LANG=C.UTF-8 LC_ALL=C.UTF-8
passed=0
failed=0

tm() { tmux -S "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t "$session" 2>/dev/null; }
row() { screen | sed -n "$(($1 + 1))p"; }
row_is() { [ "$(row "$1" | sed 's/ *$//')" = "$2" ]; }
row_matches() { row "$1" | grep -Eq -- "$2"; }
cursor_at() { [ "$(tm display-message -p -t "$session" '#{cursor_x},#{cursor_y}')" = "$1,$2" ]; }

wait_until() {
  local limit=$(($1 * 20)) i=0
  shift
  while ! "$@"; do
    i=$((i + 1))
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.05
  done
}
check() {
  local what="$1"
  shift
  if wait_until 5 "$@"; then
    passed=$((passed + 1))
    echo "PASS: $what"
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
    screen | sed 's/^/| /'
  fi
}
keys() { tm send-keys -t "$session" "$@"; }
text() { tm send-keys -t "$session" -l "$1"; }
esc() { keys Escape; sleep 0.1; text "$1"; }  # ESC, then the command character
# (a pause lets the ESC arrive alone, as a key of its own)

mkdir -p "$work/home"
for i in $(seq 1 100); do echo "line $i of the file"; done >"$work/home/a.txt"
tm new-session -d -s "$session" -x 80 -y 25 \
  "cd $work/home && env HOME=$work/home TERM=xterm-256color ESCDELAY=25 $trel a.txt; sleep 300"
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

echo "passed: $passed, failed: $failed"
[ "$failed" -eq 0 ]
