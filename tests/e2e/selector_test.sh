#!/usr/bin/env bash
# End-to-end test of the file selector in a real terminal: "trel -b" opens
# it at once, a directory named alone opens it there and asks again after a
# file that is not text, the file menu walks into a subdirectory and opens a file there,
# F11 on an unnamed file asks for the name through it, GoToFile switches by
# a typed name, and a directory that cannot be read or a start directory
# too deep to name leave the editor working; "-b" or a directory alone
# there ends at once, saying why.
#
# Usage: bash tests/e2e/selector_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" selector "$@"

# start DIRECTORY [RUNNER...] -- ARGS: trel in DIRECTORY; the shell then shows its status.
start() {
  local dir="$1"
  runner=""
  shift
  while [ "$1" != "--" ]; do runner="$runner $1"; shift; done
  shift
  start_in "$dir" "$@"
}

mkdir -p "$work/files/sub" "$work/files/zdir"
echo "alpha text" >"$work/files/a.txt"
echo "in the subdirectory" >"$work/files/sub/x.txt"
echo "notes here" >"$work/files/notes.txt"
chmod 755 "$work" "$work/home"

# "-b": the selector at once, under the Replace title.
start "$work/files" -- -b
check "-b opens the selector" row_matches 0 "Select/Type Filename To Edit"
check "the selector shows the directory" row_is 3 "  Curr Dir: $work/files"
check "directories come first" row_matches 5 "^  >\.  +\.\.$"
check "then sub and zdir" row_matches 6 "^   sub  +zdir$"
check "then the files" row_matches 7 "^   a\.txt  +notes\.txt$"
check "the help line is at the bottom" row_is 24 \
  "CurUp/CurDn/CurLeft/CurRight, PgUp/PgDn, ENTER (select entry), ESC-q (Quit)"
keys Down Down Right
check "the highlight is on notes.txt" row_is 21 "  Curr File:  notes.txt"
keys Enter
check "the chosen file is opened" row_is 2 "notes here"
check "under its bare name" row_matches 0 "^notes\.txt "

start "$work/files" -- -b
check "-b opens the selector again" row_matches 0 "Select/Type Filename To Edit"
esc q
check "choosing nothing ends with status 0" screen_has "^status 0$"

# A directory named alone, then a file there that is not text: asked again
# in that directory, as "-b" asks.
mkdir -p "$work/binary"
printf 'ab\032\000cd' >"$work/binary/data.bin"
echo "text here" >"$work/binary/z.txt"
start "$work/files" -- "$work/binary"
check "a directory opens the selector there" row_is 3 "  Curr Dir: $work/binary"
keys Right Right
check "the highlight is on data.bin" row_is 21 "  Curr File:  data.bin"
keys Enter
check "it is not a text file" row_matches 0 "Not a text file \(ENTER to continue\)"
keys Enter
check "asked again, in that directory" row_matches 0 "Could not open\. Again\?"
check "the selector is still there" row_is 3 "  Curr Dir: $work/binary"
keys Right Right Right Enter
check "the second choice is opened" row_is 2 "text here"

# The file menu: into sub by the highlight, then a file there.
start "$work/files" -- a.txt
check "a.txt is shown" row_is 2 "alpha text"
keys F8
text f
check "the file menu's File asks through the selector" row_matches 0 "Select/Type Filename to Open"
keys Down Enter
check "sub is entered" row_is 3 "  Curr Dir: $work/files/sub"
# The highlight keeps its position: entry 2 is x.txt in sub.
check "the highlight starts on x.txt" row_is 21 "  Curr File:  x.txt"
keys Enter
check "x.txt in sub is opened" row_is 2 "in the subdirectory"
check "under a name relative to the start" row_matches 0 "^sub/x\.txt "

# GoToFile: a typed name of an open file.
esc g
check "GoToFile lists the open files" row_matches 3 "^  Filename +Lines +Chars +Changed$"
check "both files are listed" row_matches 6 "^  >sub/x\.txt +1 +20 +No$"
text a.txt
keys Enter
check "the typed name switches to a.txt" row_is 2 "alpha text"

# F11 on an unnamed file asks for a name through the selector.
start "$work/files" --
text "written through the selector"
keys F11
check "F11 asks through the selector" row_matches 0 "Select/Type Filename to Write"
text out.txt
keys Enter
check "the file is written under the typed name" \
  file_is "$work/files/out.txt" "written through the selector"
check "and the file carries the name" row_matches 0 "^out\.txt "

# A name over 255 characters is refused in the selector.
keys F8
text f
check "the selector is open again" row_matches 0 "Select/Type Filename to Open"
text "$(printf 'n%.0s' $(seq 1 300))"
keys Enter
check "a typed name over 255 characters is refused" row_matches 0 "Filename too large"
esc q
check "ESC q leaves without a choice" row_matches 0 "No File Selected to Open"

# A directory that cannot be read: as a user without the read right.
mkdir -p "$work/files/locked"
echo "hidden" >"$work/files/locked/secret.txt"
chmod 311 "$work/files/locked"
runner=""
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null 2>&1; then
    chmod -R a+rX "$work/files" && chmod 311 "$work/files/locked" && chmod a+w "$work/files"
    runner="setpriv --reuid=65534 --regid=65534 --clear-groups"
  else
    runner="skip"
  fi
fi
if [ "$runner" = "skip" ]; then
  echo "SKIP: running as root without setpriv; the unreadable directory is not checked"
else
  start "$work/files" $runner -- a.txt
  check "a.txt is shown for the unreadable directory" row_is 2 "alpha text"
  keys F8
  text f
  check "the selector is open" row_matches 0 "Select/Type Filename to Open"
  text locked
  keys Enter
  check "an unreadable directory ends the prompt" row_matches 0 "No File Selected to Open"
  check "the file stays" row_is 2 "alpha text"
  keys F8
  text f
  check "the selector still starts in the start directory" row_is 3 "  Curr Dir: $work/files"
  esc q
fi

# A start directory whose path passes the 1024 bytes of the selector's areas.
deep="$work/deep"
for part in a b c d e; do deep="$deep/$(printf "$part%.0s" $(seq 1 230))"; done
mkdir -p "$deep"
echo "deep down" >"$deep/d.txt"
restart_server
tm new-session -d -s "$session" -x 80 -y 25 \
  "cd $work/deep && cd $(printf 'a%.0s' $(seq 1 230)) && cd $(printf 'b%.0s' $(seq 1 230)) && cd $(printf 'c%.0s' $(seq 1 230)) && cd $(printf 'd%.0s' $(seq 1 230)) && cd $(printf 'e%.0s' $(seq 1 230)) && env HOME=$work/home TERM=xterm-256color ESCDELAY=25 $trel d.txt; echo \"status \$?\"; sleep 300"
check "the deep file is shown" row_is 2 "deep down"
keys F8
text f
check "a start directory too deep to name gives no selector" row_matches 0 "No File Selected to Open"
text "still editing"
check "the editor goes on" row_is 2 "still editingdeep down"

# "-b" there, and a directory named alone: the selector cannot start, and
# nothing is open to go on with.
deep_cd="cd $work/deep"
for part in a b c d e; do deep_cd="$deep_cd && cd $(printf "$part%.0s" $(seq 1 230))"; done
for args in "-b" "$work/files"; do
  restart_server
  tm new-session -d -s "$session" -x 80 -y 25 \
    "$deep_cd && env HOME=$work/home TERM=xterm-256color ESCDELAY=25 $trel $args; echo \"status \$?\"; sleep 300"
  check "trel $args too deep to name ends with status 1" screen_has "^status 1$"
  check "trel $args says why" screen_has_text \
    "trel: Failed to get current pathname: the path is longer than 1023 bytes"
done

finish
