#!/usr/bin/env bash
# End-to-end test of saving edited lines with the default options (TABs
# expanded on reading, Tabstop 4): what the user did not touch is written as
# it was.  A Makefile recipe edited at its end still runs with make -n; a
# corrected field keeps a tab-separated row's columns; a letter typed over on
# line 58 of glob.h, and in the middle part of a long JSON line, changes
# that byte alone (cmp -l); ENTER inside a part adds one line end; lone CRs
# and CR-only line ends come back; ESC w joins a long line's parts without a
# blank; a pasted TAB is a TAB; a part that goes on shows the arrow after
# its text; and naming an unnamed file after an existing one asks first.
#
# Usage: bash tests/e2e/edited_lines_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" edited "$@"

dir="$work/files"
mkdir -p "$dir"
written() { message_shows "File has been written"; }
# bytes_differ FILE COPY N: FILE and COPY are as long and differ in N bytes.
bytes_differ() {
  [ "$(stat -c %s "$1")" = "$(stat -c %s "$2")" ] && [ "$(cmp -l "$1" "$2" | wc -l)" = "$3" ]
}

# ---- a Makefile recipe edited at its end ---------------------------------------
mkdir -p "$dir/sub"
printf 'all:\n\t$(MAKE) -C sub\n' >"$dir/Makefile"
printf 'all:\n\t@true\n' >"$dir/sub/Makefile"
start_in "$dir" Makefile
check "the recipe shows its TAB as blanks" row_is 3 '    $(MAKE) -C sub'
keys Down End
text " V=1"
keys F11
check "F11 writes the Makefile" written
check "make -n reads the recipe" sh -c "cd '$dir' && make -n all | grep -q 'sub V=1'"
check "the recipe keeps its TAB" sh -c "sed -n 2p '$dir/Makefile' | grep -q \"\$(printf '\\t')\""

# ---- a field of a tab-separated row corrected ----------------------------------
printf 'id\tname\tsize\n1\tapple\t3\n22\tbanana\t5\n' >"$dir/t.tsv"
start_in "$dir" t.tsv
check "the table is shown" row_is 4 '22  banana  5'
keys Down Down Right Right Right Right Insert
text cherry
keys F11
check "F11 writes the table" written
check "cut -f gives the row's fields" \
  sh -c "[ \"\$(sed -n 3p '$dir/t.tsv' | cut -f1,2,3 --output-delimiter=,)\" = 22,cherry,5 ]"
check "the other rows are as they were" sh -c "sed -n 2p '$dir/t.tsv' | cut -f2 | grep -qx apple"

# ---- line 58 of glob.h ------------------------------------------------------------
if [ -r /usr/include/glob.h ] && sed -n 58p /usr/include/glob.h | grep -q "$(printf '^\t')"; then
  cp /usr/include/glob.h "$dir/glob.h"
  cp /usr/include/glob.h "$dir/glob.orig"
  start_in "$dir" glob.h
  check "glob.h is shown" screen_has_text "_GLOB_H"
  keys F4
  text L58
  keys Enter
  check "line 58 is current" row_matches 0 'ln:58 '
  # The line's TABs end at column 12; column 14 is the G of |GLOB_NOESCAPE.
  keys Home
  for _ in $(seq 14); do keys Right; done
  keys Insert
  text g
  keys F11
  check "F11 writes glob.h" written
  check "one byte of glob.h differs" bytes_differ "$dir/glob.h" "$dir/glob.orig" 1
else
  skip "$session: /usr/include/glob.h with a TAB on line 58 is not there"
fi

# ---- a long JSON line --------------------------------------------------------------
python_ok=0
command -v python3 >/dev/null 2>&1 && python3 -c 'import json' >/dev/null 2>&1 && python_ok=1
value="$(head -c 500 /dev/zero | tr '\0' 'v')"
printf '{"first": "%s", "second": "%s", "n": 1}\n' "$value" "$value" >"$dir/data.json"
cp "$dir/data.json" "$dir/data.orig"
start_in "$dir" data.json
check "the open message says the long line is written back joined" \
  message_shows "Long lines split, written back joined"
keys End
check "at the first part's end the arrow follows the text" row_matches 2 "→ *$"
keys Home Down Right Right Right Insert
text V
keys F11
check "F11 writes the JSON file" written
check "one byte of the long line differs" bytes_differ "$dir/data.json" "$dir/data.orig" 1
check "the file is still one line" sh -c "[ \"\$(wc -l <'$dir/data.json')\" = 1 ]"
if [ "$python_ok" = 1 ]; then
  check "json.tool reads it" python3 -m json.tool "$dir/data.json"
fi
keys Insert Right Enter
keys F11
check "ENTER inside a part adds one line end" sh -c "[ \"\$(wc -l <'$dir/data.json')\" = 2 ]"
check "and no other byte" sh -c "[ \"\$(tr -d '\n' <'$dir/data.json' | wc -c)\" = \"\$(tr -d '\n' <'$dir/data.orig' | wc -c)\" ]"

# ---- lone CRs -----------------------------------------------------------------------
printf 'one\rtwo\r\nthree\r\n' >"$dir/cr.txt"
cp "$dir/cr.txt" "$dir/cr.orig"
printf 'a\rb\rc\r' >"$dir/cr_only.txt"
start_in "$dir" cr.txt cr_only.txt
check "the file with a lone CR is shown" row_is 2 "one♪two"
keys F11
check "F11 writes the file with a lone CR" written
check "the lone CR is written back" cmp "$dir/cr.txt" "$dir/cr.orig"
esc n
keys F11
check "F11 writes the file of CR-only line ends" written
check "its CRs come back, with the line end of a last line" \
  sh -c "[ \"\$(od -An -c '$dir/cr_only.txt' | tr -s ' ')\" = ' a \\r b \\r c \\r \\n' ]"

# ---- ESC w over a long line's parts ---------------------------------------------
words=""
while [ "${#words}" -lt 900 ]; do words="$words lorem ipsum dolor"; done
words="${words# }"
printf '%s\n' "$words" >"$dir/para.txt"
start_in "$dir" para.txt
check "the long line is shown" row_matches 2 "^lorem ipsum"
esc w
keys F11
check "F11 writes the wrapped paragraph" written
check "no word is cut where the reader split the line" \
  sh -c "! tr ' ' '\n' <'$dir/para.txt' | grep -vxE 'lorem|ipsum|dolor|'"
check "the words are all there" \
  sh -c "[ \"\$(tr -s ' \n' '  ' <'$dir/para.txt' | sed 's/ $//')\" = '$words' ]"

# ---- a bracketed paste holding TABs -------------------------------------------
printf 'all:\n' >"$dir/paste.mk"
start_in "$dir" paste.mk
check "the file is shown" row_is 2 "all:"
keys End
tm set-buffer -b trel "$(printf '\n\techo pasted\n\t@true')"
tm paste-buffer -p -b trel -t "$session"
check "the pasted lines are shown" row_is 4 "    @true"
keys F11
check "F11 writes the pasted lines" written
check "the pasted TABs are TABs" file_is "$dir/paste.mk" "$(printf 'all:\n\techo pasted\n\t@true')"

# ---- naming an unnamed file after an existing one --------------------------------
head -c 35149 /dev/zero | tr '\0' 't' >"$dir/notes.txt"
cp "$dir/notes.txt" "$dir/notes.orig"
start_in "$dir"
check "the editor is ready" row_matches 0 'ESC-h for Help'
text oops
keys F11
check "a name is asked" row_matches 0 'Select/Type Filename to Write'
text notes.txt
keys Enter
check "the question comes first" row_matches 0 '^File already exists: Overwrite \?'
text n
check "N writes nothing" message_shows "File not written"
check "the existing file stays" cmp "$dir/notes.txt" "$dir/notes.orig"
check "the file is still unnamed" row_matches 0 '^Unnamed File'
keys F11
text notes.txt
keys Enter
check "asked again" row_matches 0 '^File already exists: Overwrite \?'
text y
check "Y writes it" written
check "the file holds the text typed" file_is "$dir/notes.txt" "oops"

finish
