#!/usr/bin/env bash
# End-to-end test of typing characters that the terminal sends as UTF-8:
# in a UTF-8 locale é goes in as the code page 437 byte the screen shows
# and a character the code page lacks is refused with a message; in the C
# locale the same bytes stay unknown commands and the text is unchanged.
#
# Usage: bash tests/e2e/utf8_keys_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" utf8keys "$@"

dir="$work/files"
mkdir -p "$dir"
message_shows() { row_matches 0 "^.{25}$1"; }
# bytes_are FILE HEX: the file's bytes, in hexadecimal.
bytes_are() { [ "$(od -An -tx1 "$1" | tr -d ' \n')" = "$2" ]; }

trel_locale=C.UTF-8
: >"$dir/typed.txt"
start_in "$dir" typed.txt
text "café"
check "é shows as typed" row_matches 2 '^café'
text "日"
check "日 is refused with a message" message_shows "No code page 437 character for that key"
text "!"
keys F11
check "F11 writes the file" message_shows "File has been written"
check "é is saved as the code page 437 byte" bytes_are "$dir/typed.txt" 63616682210a

trel_locale=C
: >"$dir/c.txt"
start_in "$dir" c.txt
text "abé"
keys F11
check "in the C locale F11 writes the file" message_shows "File has been written"
check "in the C locale é types nothing" file_is "$dir/c.txt" "ab"
finish
