#!/usr/bin/env bash
# End-to-end test of the line blocks in a real terminal: F2 marks three
# lines and Copy takes them, F7 pastes them and ESC u takes the paste back,
# Ctrl-X and Ctrl-V move a line from one file to the next, and SaveAs writes
# a block of a DOS file through the file selector as a Linux text file.
#
# Usage: bash tests/e2e/line_blocks_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" blocks "$@"

mkdir -p "$work/files"
for i in 1 2 3 4 5 6; do echo "line $i"; done >"$work/files/a.txt"
printf 'first of b\nsecond of b\n' >"$work/files/b.txt"
printf 'dos one\r\ndos two\r\ndos three\r\n' >"$work/files/dos.txt"
chmod 755 "$work" "$work/home"

start_in "$work/files" a.txt b.txt
check "a.txt is shown" row_is 2 "line 1"

keys F2
check "F2 shows the menu" row_matches 0 "^Copy  Append  Kill  Delete  Paste  Wrap  Read  SaveAs  Xchng  Flush :"
check "the start line is marked" row_is 2 ">ine 1"
keys Down Down
check "the marker follows the cursor" row_is 4 ">ine 3"
text C
check "Copy copies three lines" row_matches 0 "3 line\(s\) copied"
check "the markers are gone" row_is 2 "line 1"
check "and the cursor stays on the third line" cursor_at 0 4

keys F7
check "F7 pastes them above the current line" row_is 4 "line 1"
check "the pasted lines in order" row_is 6 "line 3"
check "the line below the paste follows it" row_is 7 "line 3"
check "Paste reports the count" row_matches 0 "3 line\(s\) pasted"
esc u
check "ESC u takes the paste back" row_is 5 "line 4"
check "the text below is as it was" row_is 7 "line 6"

# Ctrl-X on a.txt, to b.txt, Ctrl-V there.
keys Escape
sleep 0.1
keys PageUp
check "back on the first line" cursor_at 0 2
keys C-x
check "Ctrl-X cuts the line" row_is 2 "line 2"
check "CutLine reports it" row_matches 0 "1 line\(s\) copied and deleted"
esc n
check "ESC n shows b.txt" row_is 2 "first of b"
keys C-v
check "Ctrl-V pastes the cut line into b.txt" row_is 2 "line 1"
check "above what was there" row_is 3 "first of b"
keys F11
check "b.txt is written" file_is "$work/files/b.txt" "$(printf 'line 1\nfirst of b\nsecond of b')"

# SaveAs of a block of a DOS file, named through the selector.
start_in "$work/files" dos.txt
check "dos.txt is shown" row_is 2 "dos one"
keys F2 Down
text S
check "SaveAs asks through the file selector" row_matches 0 "Select/Type Filename to Write"
text block.txt
keys Enter
check "SaveAs reports the write" row_matches 0 "block\.txt has been written"
check "the block file has Linux line ends" \
  test "$(od -An -c "$work/files/block.txt" | tr -s ' ')" = " d o s o n e \n d o s t w o \n"
keys F2
text S
check "SaveAs again" row_matches 0 "Select/Type Filename to Write"
text block.txt
keys Enter
check "an existing file is asked about" row_matches 0 "File already exists: Overwrite \?"
text n
check "declining leaves it" row_matches 0 "block\.txt failed to write"
check "with its two lines" file_is "$work/files/block.txt" "$(printf 'dos one\ndos two')"

finish
