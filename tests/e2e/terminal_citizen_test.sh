#!/usr/bin/env bash
# End-to-end test of Trel at home in a Linux terminal: the window resized
# through 80x25, 120x40, 80x24, 60x15 (too small) and 100x30 while editing
# and with the jump and Find prompts, the quit menu, the help panel, the file
# selector and line marking open; a bracketed paste (tmux paste-buffer -p) of an indented
# block with Auto Indent on, taken back by one undo; a paste whose end marker
# never comes, ended by a pause; a FIFO and a directory
# on the command line; and the manual page.
#
# Usage: bash tests/e2e/terminal_citizen_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" citizen "$@"
manual="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/trel.1"

resize() { tm resize-window -t "$session" -x "$1" -y "$2"; }
dashes() { printf '%*s' "$1" '' | tr ' ' -; }
# The editing screen at WIDTH x HEIGHT: the rule across row 1, the mode text
# ending in the last column of row 0.
editing_at() {
  row_is 1 "$(dashes "$1")" && row_matches 0 "INS$" && [ "$(row 0 | wc -L)" -eq "$1" ] &&
    [ "$(screen | wc -l)" -eq "$2" ]
}
# Info (ESC i) shows the cursor's line and column on row 0.
position_is() { row_matches 0 "ln:$1 col:$2 "; }
info() { esc i; }

mkdir -p "$work/files/somedir"
seq 1 300 | sed 's/^/line /' >"$work/files/notes.txt"
echo "inside" >"$work/files/somedir/inner.txt"
mkfifo "$work/files/pipe"

# ---- resizing while editing
start_in "$work/files" notes.txt
check "the first screen" row_is 2 "line 1"
keys Down Right Right
resize 120 40
check "120x40: rule, status line and text rows" editing_at 120 40
check "120x40: the text rows reach the bottom" row_is 39 "line 38"
info
check "120x40: the cursor on its character" position_is 2 3
keys PageDown
info
check "120x40: PageDown steps 37 lines" position_is 39 3
resize 80 24
check "80x24: the editing screen" editing_at 80 24
info
check "80x24: the cursor kept" position_is 39 3
keys PageDown
info
check "80x24: PageDown steps 21 lines" position_is 60 3
resize 60 15
check "60x15: too small, said in one line" screen_has_text "Trel requires at least 20 rows and 80 columns"
text "zz"
sleep 0.3
check "60x15: the keys are held" screen_has_text "Trel requires at least"
resize 100 30
check "100x30: the editing screen" editing_at 100 30
check "100x30: the held keys ran once it fitted" screen_has "^lizzne 60"
info
check "100x30: the cursor after them" position_is 60 5

# ---- resizing with a prompt, a menu, a panel and the selector open
keys F4
text L
text "12"
resize 80 25
check "the Line prompt at 80x25" row_matches 0 "^Line: 12 *$"
text "3"
keys Enter
info
check "the prompt works after it" position_is 123 5

keys F5
text "line 14"
resize 100 30
check "the Find prompt at 100x30" row_matches 0 "^Find \(F10 to clear\): line 14 *$"
check "across the new width" row_is 1 "$(dashes 100)"
keys Enter
info
check "the search works after it" position_is 140 1

esc q
resize 120 40
check "the quit menu at 120x40" row_matches 0 "^Abs/All .* notes\.txt *$"
keys Enter
check "closed onto a 120x40 screen" editing_at 120 40

esc h
resize 80 24
check "the help panel's first page at 80x24" row_is 23 "more... press ENTER to view"
keys Enter
resize 120 40
check "its second page at 120x40" row_is 39 "ENTER (return to editing)"
keys Enter
check "closed onto a 120x40 screen again" editing_at 120 40

keys F8
text f
check "the file selector" row_matches 0 "Select/Type Filename to Open"
resize 100 30
check "the selector at 100x30" row_is 29 \
  "CurUp/CurDn/CurLeft/CurRight, PgUp/PgDn, ENTER (select entry), ESC-q (Quit)"
check "its rule across" row_is 28 "$(dashes 100)"
esc q
check "closed onto a 100x30 screen" editing_at 100 30
resize 80 25
check "back at 80x25" editing_at 80 25

# ---- resizing while lines are marked
keys F2
check "F2 marks lines" row_matches 0 "^Copy  Append  Kill"
keys Down Down
resize 120 40
check "the block menu at 120x40" row_matches 0 "^Copy  Append  Kill"
check "the rule across 120 columns" row_is 1 "$(dashes 120)"
check "both ends marked again" eval '[ "$(screen | grep -c "^>ine")" -eq 2 ]'
text C
check "the marked lines are copied" row_matches 0 "3 line\(s\) copied"
check "onto a 120x40 screen" editing_at 120 40

# ---- a bracketed paste of an indented block, Auto Indent on
start_in "$work/files"
check "an empty file, Auto Indent on" row_matches 0 "\(i\)"
keys Enter
text "  begin"
tm set-buffer -b block "$(printf 'if (x) {\n        y();\n    }')"
tm paste-buffer -p -d -b block -t "$session"
check "the first pasted line joins the typed one" row_is 3 "  beginif (x) {"
check "the indentation is kept as pasted" row_is 4 "        y();"
check "with no indent added" row_is 5 "    }"
esc u
check "one undo takes the paste back" row_is 3 "  begin"
check "all of it" row_is 4 ""

# ---- a paste whose end marker never comes: a pause ends it
keys End
tm send-keys -t "$session" -H 1b 5b 32 30 30 7e
text "hello"
sleep 1.5
text "x"
check "what came goes in as pasted, and typing goes on" row_is 3 "  beginhellox"
keys F12
check "F12 is a key again" row_matches 0 "^Abs/All  Save"
keys Enter

# ---- special files and directories on the command line
start_in "$work/files" pipe
check "a FIFO: the first screen at once" screen_has_text "Not a regular file: pipe"
check "with an unnamed file" row_is 2 ""
start_in "$work/files" somedir
check "a directory opens the selector there" row_is 3 "  Curr Dir: $work/files/somedir"
check "listing its files" screen_has "inner\.txt"

# ---- the manual page
restart_server
tm new-session -d -s "$session" -x 80 -y 25 "MANPAGER=cat man -l $manual; sleep 300"
check "man shows the page" screen_has "TREL\(1\)"

finish
