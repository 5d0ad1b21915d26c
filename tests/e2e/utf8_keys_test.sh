#!/usr/bin/env bash
# End-to-end test of typing characters that the terminal sends as UTF-8:
# in a UTF-8 locale é and 日 go into a new file as their UTF-8 bytes, into
# a code page 437 file é goes in as the byte the screen shows and a
# character the code page lacks is refused with a message; in the C locale
# the same bytes stay unknown commands and the text is unchanged.
#
# Usage: bash tests/e2e/utf8_keys_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" utf8keys "$@"

dir="$work/files"
mkdir -p "$dir"

trel_locale=C.UTF-8
: >"$dir/typed.txt"
start_in "$dir" typed.txt
text "café日!"
check "é and 日 show as typed" row_matches 2 '^café日!'
keys F11
check "F11 writes the file" message_shows "File has been written"
check "a new file takes é and 日 as UTF-8" bytes_are "$dir/typed.txt" 636166c3a9e697a5210a

# A file of code page 437 bytes keeps the code page 437 view.
printf '\xb0\xb1\xb2\n' >"$dir/drawing.txt"
start_in "$dir" drawing.txt
text "é"
check "é shows as typed" row_matches 2 '^é░▒▓'
text "日"
check "日 is refused with a message" message_shows "No code page 437 character for that key"
keys F11
check "F11 writes the drawing" message_shows "File has been written"
check "é is saved as the code page 437 byte" bytes_are "$dir/drawing.txt" 82b0b1b20a

trel_locale=C
: >"$dir/c.txt"
start_in "$dir" c.txt
text "abé"
keys F11
check "in the C locale F11 writes the file" message_shows "File has been written"
check "in the C locale é types nothing" file_is "$dir/c.txt" "ab"
finish
