#!/usr/bin/env bash
# End-to-end test of the commands on UTF-8 text, with LC_ALL C.UTF-8 for
# Trel: a column block across a line of CJK text and a line of ASCII copies
# and pastes whole characters that line up in the cells, replace-all of é by
# e gives the expected bytes, ESC w with Right Justify gives a French
# paragraph equal right edges in display cells, and the file selector shows
# a file named café.txt.
#
# Usage: bash tests/e2e/utf8_commands_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" utf8commands "$@"

dir="$work/files"
mkdir -p "$dir"
# cells_of TEXT: the display cells the text takes.
cells_of() { printf '%s' "$1" | wc -L; }
trel_locale=C.UTF-8

# A column block: display columns 0 to 3 of 0123456789 and 日本語abc,
# marked on the first line, are 0123 and 日本; pasted at column 0 of the
# first line they stand in the same four cells of both lines.
printf '0123456789\n日本語abc\n' >"$dir/columns.txt"
start_in "$dir" columns.txt
check "the CJK line shows" row_is 3 "日本語abc"
keys F3
check "the column menu is shown" row_matches 0 '^Insert  Kill  Delete  Copy  Paste'
keys Down Right
check "the column phase starts at column 0" row_matches 0 '\[Start Col:  0, End Col :  0\]'
keys Right Right Right
check "the column phase spans columns 0 to 3" row_matches 0 '\[Start Col:  0, End Col :  3\]'
text C
check "Copy takes 4 columns of 2 lines" row_matches 0 '4 columns x 2 lines copied'
keys F3
text S
text cols.txt
keys Enter
check "SaveAs writes the buffer" row_matches 0 'cols\.txt has been written'
check "the buffer holds whole characters" file_is "$dir/cols.txt" "$(printf '0123\n日本')"
keys Home F3
text P
check "the paste goes in on both lines" row_matches 0 '4 columns x 2 lines pasted'
check "the ASCII line holds the pasted digits" row_is 2 "01230123456789"
check "the CJK line holds the pasted characters" row_is 3 "日本日本語abc"
check "the text after the paste starts in the same cell on both lines" \
  [ "$(cells_of "$(row 2 | sed 's/0123456789 *$//')")" = "$(cells_of "$(row 3 | sed 's/日本語abc *$//')")" ]
keys F11
check "F11 writes the file" message_shows "File has been written"
check "the file holds the pasted bytes" file_is "$dir/columns.txt" \
  "$(printf '01230123456789\n日本日本語abc')"

# Replace-all of é by e: every é goes, the other bytes stay.
printf 'caf\xc3\xa9 \xc3\xa9t\xc3\xa9\nth\xc3\xa9 na\xc3\xafve\n' >"$dir/accents.txt"
start_in "$dir" accents.txt
check "the accented file shows" row_is 2 "café été"
esc '*r'
check "Replace asks for the pattern" row_matches 0 "^Replace"
text "é"
keys Enter
text "e"
keys Enter
check "every é is replaced" row_is 2 "cafe ete"
keys F11
check "F11 writes the replaced file" message_shows "File has been written"
check "é became e and ï stayed" bytes_are "$dir/accents.txt" \
  63616665206574650a746865206e61c3af76650a

# Right Justify on a French paragraph: every line but the last is as wide
# as the right margin, in cells, on the screen and in the file.
cat >"$dir/french.txt" <<'EOF'
Le cœur a ses raisons que la raison ne connaît point ; on le sait en mille
choses. Déjà l'été s'achève, et la forêt où nous marchions garde à peine
l'écho de nos pas légers.
EOF
start_in "$dir" french.txt
esc o
text W
text R
text 40
keys Enter
check "the right margin is 40" screen_has_text "Right margin: 40"
screen_has_text "Right Justify ON" || text J
check "Right Justify is on" screen_has_text "Right Justify ON"
keys Enter Enter
check "the menus are gone" row_matches 0 'ESC-h for Help'
esc w
# equal_edges FIRST LAST: rows FIRST to LAST - 1 take 40 cells, row LAST fewer.
equal_edges() {
  local r
  for r in $(seq "$1" $(($2 - 1))); do
    [ "$(cells_of "$(row "$r" | sed 's/ *$//')")" -eq 40 ] || return 1
  done
  [ "$(cells_of "$(row "$2" | sed 's/ *$//')")" -lt 40 ] && row_is $(($2 + 1)) ""
}
check "the justified lines end at the margin in cells" equal_edges 2 6
keys F11
check "F11 writes the justified paragraph" message_shows "File has been written"
file_edges() {
  local widths
  widths="$(while IFS= read -r l; do cells_of "$l"; done <"$dir/french.txt")"
  [ "$(echo "$widths" | head -n -1 | sort -u)" = "40" ] && [ "$(echo "$widths" | tail -n 1)" -lt 40 ]
}
check "the file's lines are 40 cells wide but the last" file_edges

# The file selector shows a UTF-8 name as its characters.
mkdir -p "$dir/names"
echo "bonjour" >"$dir/names/café.txt"
echo "plain" >"$dir/names/plain.txt"
start_in "$dir/names" -b
check "the selector opens" row_matches 0 "Select/Type Filename To Edit"
check "café.txt shows as its characters" screen_has "^ +>?café\.txt +plain\.txt"
keys Down
check "the highlight goes to café.txt" screen_has_text "Curr File:  café.txt"
keys Enter
check "ENTER opens café.txt" row_is 2 "bonjour"
finish
