#!/usr/bin/env bash
# End-to-end test of the UTF-8 view in a real terminal, with LANG and LC_ALL
# C.UTF-8 for Trel: a UTF-8 file's characters stand in the right cells at
# 80 x 25 and at 132 x 43 (the cursor after them where the terminal puts
# it), typed é, 日 and an emoji are saved as UTF-8, an ASCII file's row 0 is
# the C locale's, the view switch draws the text anew, and a code page 437
# drawing keeps the code page 437 view and looks as in the C locale.
#
# Usage: bash tests/e2e/utf8_view_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" utf8view "$@"

dir="$work/files"
mkdir -p "$dir"
wide="$(printf '日%.0s' $(seq 50))x"
line="$(printf 'café naïve 日本語 e\xcc\x81 😀|end')"
printf '%s\nplain\n%s\n' "$line" "$wide" >"$dir/utf8.txt"

trel_locale=C.UTF-8
for size in 80x25 132x43; do
  trel_columns="${size%x*}" trel_rows="${size#*x}"
  start_in "$dir" utf8.txt
  check "$size: the characters show" row_is 2 "$line"
  keys End
  check "$size: the end of the line is 26 cells on" cursor_at 26 2
  keys Home Right Right Right Right Right Right Right Right Right Right Right Right Right
  check "$size: 13 steps right stand on 語" cursor_at 15 2
  keys Down Down End
  # 101 cells: at 80 columns the view jumps 10 columns past the cursor.
  if [ "$trel_columns" = 80 ]; then
    check "$size: a wide line scrolls in cells" cursor_at 69 4
  else
    check "$size: a wide line fits" cursor_at 101 4
  fi
done
unset trel_columns trel_rows

# Typed characters are saved as UTF-8.
: >"$dir/typed.txt"
start_in "$dir" typed.txt
text "é日😀!"
check "typed characters show" row_is 2 "é日😀!"
check "the cursor stands after them" cursor_at 6 2
keys F11
check "F11 writes the file" message_shows "File has been written"
check "é, 日 and 😀 are saved as UTF-8" bytes_are "$dir/typed.txt" c3a9e697a5f09f9880210a

# Row 0 of an ASCII file: as in the C locale.
printf 'ascii only\n' >"$dir/ascii.txt"
trel_locale=C
start_in "$dir" ascii.txt
check "the C locale shows the file" row_is 2 "ascii only"
row0_c="$(row 0)"
trel_locale=C.UTF-8
start_in "$dir" ascii.txt
check "the UTF-8 locale shows the file" row_is 2 "ascii only"
check "row 0 is the C locale's" [ "$(row 0)" = "$row0_c" ]

# The view switch draws the text anew, and row 0 marks the code page 437 view.
start_in "$dir" utf8.txt
check "the UTF-8 view" row_is 2 "$line"
esc o
text v
text c
keys Enter Enter
check "the code page 437 view shows the bytes" row_matches 2 '^caf├⌐ na├»ve'
check "row 0 marks it" row_matches 0 ' 437 INS$'
esc o
text v
text u
keys Enter Enter
check "back in the UTF-8 view" row_is 2 "$line"
check "row 0 no longer marks it" row_matches 0 '      INS$'

# A code page 437 drawing keeps its view and looks as in the C locale.
printf '\xda\xc4\xc4\xbf\n\xb3\xb0\xb1\xb3\n\xc0\xc4\xc4\xd9\n' >"$dir/drawing.txt"
start_in "$dir" drawing.txt
check "the drawing shows its box" row_is 2 "┌──┐"
check "with its shades" row_is 3 "│░▒│"
keys Right
check "row 0 marks the code page 437 view" row_matches 0 ' 437 INS$'
drawing_utf8="$(screen | sed -n '3,5p')"
trel_locale=C
start_in "$dir" drawing.txt
check "the C locale shows the same box" row_is 2 "┌──┐"
check "the drawing's rows are the C locale's" [ "$(screen | sed -n '3,5p')" = "$drawing_utf8" ]
finish
