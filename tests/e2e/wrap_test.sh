#!/usr/bin/env bash
# End-to-end test of paragraph wrap in a real terminal: runs trel in tmux at
# 80 x 25, sets the margins in the wrap menu, refills a ragged paragraph
# with ESC w, takes it back with ESC u, wraps it again with Right Justify
# on, and types past the right margin with Text wrapping on.
#
# Usage: bash tests/e2e/wrap_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" wrap "$@"

cat >"$work/home/a.txt" <<'EOF'
one two
three four five six seven eight nine
ten eleven
twelve thirteen fourteen fifteen

short
EOF
start_in "$work/home" a.txt
check "the file is shown" row_is 3 "three four five six seven eight nine"

ragged_is_back() {
  row_is 2 "one two" && row_is 3 "three four five six seven eight nine" && row_is 4 "ten eleven" &&
    row_is 5 "twelve thirteen fourteen fifteen" && row_is 6 "" && row_is 7 "short"
}

# Margins 2 and 30, Right Justify off, from the wrap menu.
esc o
text W
check "the wrap menu is shown" row_matches 0 '^Enable  Disable  Left  Right  Justify :'
text R
text 30
keys Enter
text L
text 2
keys Enter
text J
check "the status shows the margins" \
  screen_has_text "Text wrapping OFF, Right Justify OFF, Left margin: 2, Right margin: 30"
keys Enter Enter
check "the menus are gone" row_is 2 "one two"

esc w
refilled() {
  row_is 2 "  one two three four five six" && row_is 3 "  seven eight nine ten eleven" &&
    row_is 4 "  twelve thirteen fourteen" && row_is 5 "  fifteen" && row_is 6 "" && row_is 7 "short"
}
check "ESC w refills the paragraph between the margins" refilled
check "the cursor goes to the line after the paragraph" cursor_at 0 6

esc u
check "ESC u gives back the ragged paragraph" ragged_is_back
check "the cursor is on the paragraph's first line" cursor_at 0 2

# Right Justify on: every line but the last ends at the right margin.
esc o
text WJ
keys Enter Enter
esc w
justified() {
  local r
  for r in 2 3 4; do [ "$(row "$r" | sed 's/ *$//' | wc -c)" -eq 31 ] || return 1; done
  row_is 2 "  one  two three four five six" && row_is 5 "  fifteen"
}
check "with Right Justify every line but the last ends at column 30" justified
esc u
check "ESC u gives back the ragged paragraph again" ragged_is_back

# Text wrapping on: the word typed past the margin goes to the next line,
# which the left margin indents.
esc '~'
esc o
text WE
keys Enter Enter
keys End
text " aaaa bbbb cccc dddd eeee"
check "the word typed past the margin is carried to the next line" row_matches 8 '^  eeee'
check "the cursor stands right after the carried word" cursor_at 6 8
check "the line above ends before the margin" row_matches 7 '^  short .*dddd$'
esc u
check "ESC u takes the automatic wrap back" row_is 7 "short aaaa bbbb cccc dddd eeee"

finish
