#!/usr/bin/env bash
# End-to-end test of saving what the user did not touch as it was read,
# with the default options (TABs expanded on reading, Tabstop 4): a
# Makefile with one comment changed still works with make -n and diff shows
# only that line; a 1,000-character line stays one line; both names of a
# file with two hard links show the edit; and a file changed by another
# program meanwhile is overwritten only after the question.
#
# Usage: bash tests/e2e/verbatim_save_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" verbatim "$@"

dir="$work/files"
mkdir -p "$dir"
# diff_only_line FILE COPY N: FILE and COPY differ in line N alone.
diff_only_line() {
  [ "$(diff "$1" "$2" | grep -E '^[0-9]' | tr '\n' ' ')" = "${3}c${3} " ]
}

# ---- a Makefile: one comment line changed ----------------------------------------
printf '# build the tool\nall: tool\n\ntool: main.c\n\tcc -o tool main.c\n\t@echo "built\tok"\n\nclean:\n\trm -f tool\n' \
  >"$dir/Makefile"
cp "$dir/Makefile" "$dir/Makefile.orig"
: >"$dir/main.c"
start_in "$dir" Makefile
check "the Makefile is shown with its TABs expanded" row_is 6 "    cc -o tool main.c"
keys End
text " and its tests"
keys F11
check "F11 writes the file" message_shows "File has been written"
check "make -n still reads the recipes" \
  sh -c "cd '$dir' && make -n all clean | grep -qx 'cc -o tool main.c'"
check "diff shows only the changed comment" diff_only_line "$dir/Makefile.orig" "$dir/Makefile" 1
check "the comment is written as typed" sh -c "head -n 1 '$dir/Makefile' | grep -qx '# build the tool and its tests'"

# ---- a line of 1,000 characters ---------------------------------------------------
long="$(head -c 1000 /dev/zero | tr '\0' 'x')"
printf 'first line\n%s\nlast line\n' "$long" >"$dir/long.txt"
cp "$dir/long.txt" "$dir/long.orig"
start_in "$dir" long.txt
check "the open message says the long line is written back joined" message_shows "Long lines split, written back joined"
text "A "
keys F11
check "F11 writes the file with the long line" message_shows "File has been written"
check "the long line is still one line of 1,000 characters" \
  sh -c "sed -n 2p '$dir/long.txt' | grep -qx 'x\{1000\}'"
check "diff shows only the first line" diff_only_line "$dir/long.orig" "$dir/long.txt" 1

# ---- two hard links -------------------------------------------------------------
printf 'shared\nline\twith a TAB\n' >"$dir/one.txt"
ln -f "$dir/one.txt" "$dir/two.txt"
start_in "$dir" one.txt
text "edited "
keys F11
check "F11 writes the linked file" message_shows "File has been written"
check "the name saved shows the edit" file_is "$dir/one.txt" "$(printf 'edited shared\nline\twith a TAB')"
check "the other name shows it too" file_is "$dir/two.txt" "$(printf 'edited shared\nline\twith a TAB')"
check "the two names are still one file" \
  sh -c "[ \"\$(stat -c %i '$dir/one.txt')\" = \"\$(stat -c %i '$dir/two.txt')\" ]"
check "no temporary file is left" sh -c "[ \"\$(ls '$dir' | grep -c '~')\" = 0 ]"

# ---- a file changed by another program meanwhile --------------------------------
printf 'mine\n' >"$dir/shared.txt"
start_in "$dir" shared.txt
check "the file is shown" row_is 2 "mine"
text "X"
printf 'theirs\n' >"$dir/shared.txt"
keys F11
check "the question comes first" row_matches 0 '^File changed on disk: Overwrite \?'
text "n"
check "N writes nothing" message_shows "File not written"
check "the other program's text stays" file_is "$dir/shared.txt" "theirs"
keys F11
check "asked again at the next Update" row_matches 0 '^File changed on disk: Overwrite \?'
text "y"
check "Y writes the file" message_shows "File has been written"
check "the text on disk is Trel's" file_is "$dir/shared.txt" "Xmine"
text "Z"
keys F11
check "after Trel's own write nothing is asked" message_shows "File has been written"
check "the second write is on disk" file_is "$dir/shared.txt" "XZmine"

finish
