#!/usr/bin/env bash
# End-to-end test of open files and command dispatch in a real terminal:
# runs trel in tmux at 80 x 25 on three files, cycles them with NextFile
# (ESC n and Alt-keypad-+) checking that each keeps its cursor, toggles the
# mode with a count, gives an unknown command, and ends with status 8 on a
# lone file that is not text.
#
# Usage: bash tests/e2e/open_files_test.sh path/to/trel
set -u

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 path/to/trel" >&2
  exit 2
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed; the end-to-end open-files test needs it"
  exit 0
fi

trel="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/trel-e2e-open.XXXXXX")"
socket="$work/tmux.socket"
session=open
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
screen_has() { screen | grep -Eq -- "$1"; }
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
esc() { keys Escape; sleep 0.1; text "$1"; }  # ESC, then the command characters

start() {  # start trel with the arguments; the shell then shows its status
  tm kill-server >/dev/null 2>&1
  tm new-session -d -s "$session" -x 80 -y 25 \
    "cd $work/home && env HOME=$work/home TERM=xterm-256color ESCDELAY=25 $trel $*; echo \"status \$?\"; sleep 300"
}

mkdir -p "$work/home"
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

start bad.txt
check "a file that is not text is refused" row_matches 0 "Not a text file \\(ENTER to continue\\)"
keys Enter
check "a lone file that is not text ends with status 8" screen_has "^status 8$"

echo "passed: $passed, failed: $failed"
[ "$failed" -eq 0 ]
