#!/usr/bin/env bash
# End-to-end test of saving and leaving: runs the real trel in tmux at
# 80 x 25 and checks a new file written with F11 and left with ESC q A, the
# question before a modified file is dropped, the count of unsaved files,
# the name asked for an unnamed file, saves the disk refuses (a read-only
# or full tmpfs when root, permission bits otherwise), and the recovery
# files that SIGTERM, SIGHUP and a vanished terminal leave, with the notice
# when such a file is opened again.
#
# Usage: bash tests/e2e/quit_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" quit "$@"

mounts=()

cleanup() {
  local status=$? m
  end_started || status=1
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null; done
  remove_work
  exit "$status"
}
trap cleanup EXIT

no_file() { [ ! -e "$1" ] && [ ! -L "$1" ]; }
# only_names DIR NAME...: DIR holds exactly these names (no temporary file).
only_names() {
  local dir="$1"
  shift
  [ "$(cd "$dir" && ls -A | sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]
}

# start NAME ARGS...: a pane running trel with ARGS in $work/NAME/work, HOME
# in $work/NAME/home; the shell around it records the exit status.  The
# case's directory is made beforehand by the caller when it needs files.
start() {
  session="$1"
  shift
  dir="$work/$session"
  mkdir -p "$dir/work" "$dir/home"
  local quoted="" a
  for a in "$@"; do quoted="$quoted '$a'"; done
  cat >"$dir/run.sh" <<RUN
#!/bin/sh
cd "$dir/work" || exit 1
sh -c 'echo \$\$ > "$dir/pid"; exec "\$0" "\$@"' "$trel" $quoted 2>"$dir/stderr.txt"
echo "TREL-EXIT=\$?"
exec sleep 300
RUN
  tm new-session -d -s "$session" -x 80 -y 25 \
    "env HOME=$dir/home TERM=xterm-256color ESCDELAY=25 sh $dir/run.sh"
  wait_until 5 row_matches 1 '^-{80}$'
}
trel_pid() { cat "$dir/pid" 2>/dev/null; }
exited_with() { screen_has_text "TREL-EXIT=$1"; }


# ---- a new file written with F11 and left with ESC q A --------------------------
start new-file notes.txt
check "a missing file shows \"New File: notes.txt\"" message_shows 'New File: notes\.txt'
text "hello world"
check "typed text shows" row_matches 2 '^hello world'
keys F11
check "F11 says \"File has been written\"" message_shows 'File has been written'
check "F11 wrote the file" file_is "$dir/work/notes.txt" "hello world"
check "no temporary file is left" only_names "$dir/work" notes.txt
keys Escape q
check "ESC q shows the quit menu, the name ending a column before the edge" \
  row_matches 0 '^Abs/All  Save  Discard/Quit  Replace  Write  Update : {17}notes\.txt$'
text A
check "A leaves with status 0" exited_with 0
check "the terminal is given back" alternate 0

# ---- dropping a modified file asks first --------------------------------------
mkdir -p "$work/discard/work"
printf 'first\n' >"$work/discard/work/a.txt"
start discard a.txt
text X
keys Escape q
text D
check "D on a modified file asks" row_matches 0 '^File has been modified: Are you sure \? \(y or n\) :'
text n
check "n keeps it: \"File has been retained\"" message_shows 'File has been retained'
check "the text is still there" row_matches 2 '^Xfirst'
keys F12
check "F12 shows the quit menu" row_matches 0 '^Abs/All'
text q
check "Q asks as well" row_matches 0 '^File has been modified'
text y
check "y drops the only file: status 0" exited_with 0
check "the file on disk is unchanged" file_is "$dir/work/a.txt" "first"

# ---- abandoning everything asks with the count ---------------------------------
mkdir -p "$work/abandon/work"
for f in a b c; do printf '%s\n' "$f" >"$work/abandon/work/$f.txt"; done
start abandon a.txt b.txt c.txt
text X
keys Escape n
text Y
keys Escape q
text A
check "A asks about 2 files" row_matches 0 '^2 file\(s\) with unsaved changes\. Are you sure\?'
text n
check "any other answer ends the menu" row_matches 0 '^b\.txt '
keys Escape q
text A
check "asked again" row_matches 0 '^2 file\(s\) with unsaved changes'
text y
check "y leaves with status 0" exited_with 0
check "nothing was written" only_names "$dir/work" a.txt b.txt c.txt
check "a.txt is unchanged" file_is "$dir/work/a.txt" "a"

# ---- an unnamed file gets its name through the selector ------------------------
start unnamed
text "some text"
keys F11
check "F11 on an unnamed file asks for a name" row_matches 0 ' - Select/Type Filename to Write'
text "chosen.txt"
keys Enter
check "the file is written under that name" file_is "$dir/work/chosen.txt" "some text"
check "the status line shows the name" row_matches 0 '^chosen\.txt '
keys Escape q
text A
check "left with status 0" exited_with 0

# ---- saves the disk refuses ----------------------------------------------------
# refused NAME PATH: trel on PATH (in a prepared directory), an edit, F11 and
# ESC q S: both refused, the file as it was, no temporary file, the text kept.
refused() {
  local name="$1" path="$2" target_dir
  target_dir="$(dirname "$work/$name/work/$path")"
  local before
  before="$(ls -A "$target_dir" | sort | tr '\n' ' ')"
  start "$name" "$path"
  text "new "
  keys F11
  check "F11 says \"Failed to write file\"" message_shows 'Failed to write file'
  keys Escape q
  text S
  check "Save says \"Failed to write file\" too" message_shows 'Failed to write file'
  check "the file stays open with its text" row_matches 2 '^new old text'
  check "the file on disk is as it was" file_is "$work/$name/work/$path" "old text"
  check "no temporary file is left" \
    test "$(ls -A "$target_dir" | sort | tr '\n' ' ')" = "$before"
  keys Escape q
  text D
  check "dropping it asks first" row_matches 0 '^File has been modified'
  text y
  check "then it leaves with status 0" exited_with 0
}

root=0
[ "$(id -u)" = 0 ] && root=1
can_mount=0
if [ "$root" = 1 ]; then
  mkdir -p "$work/probe"
  if mount -t tmpfs -o size=64k tmpfs "$work/probe" 2>/dev/null; then
    can_mount=1
    umount "$work/probe"
  fi
fi

# locked_dir DIR: DIR (with its files in place) can no longer be written.
locked_dir() {
  if [ "$root" = 1 ]; then
    mount -o remount,ro "$1"
  else
    chmod 555 "$1"
  fi
}
# prepare_dir DIR SIZE: an empty DIR, a fresh tmpfs of SIZE when root.
prepare_dir() {
  mkdir -p "$1"
  if [ "$root" = 1 ]; then
    mount -t tmpfs -o "size=$2" tmpfs "$1" && mounts+=("$1")
  fi
}

if [ "$root" = 1 ] && [ "$can_mount" = 0 ]; then
  skip "refused saves: running as root without the right to mount a tmpfs"
else
  d="$work/unwritable-dir/work/locked"
  prepare_dir "$d" 1m
  printf 'old text\n' >"$d/a.txt"
  locked_dir "$d"
  refused unwritable-dir locked/a.txt

  d="$work/through-link/work/locked"
  prepare_dir "$d" 1m
  printf 'old text\n' >"$d/real.txt"
  ln -s locked/real.txt "$work/through-link/work/link.txt"
  locked_dir "$d"
  refused through-link link.txt
  check "the link is still a link" test -L "$work/through-link/work/link.txt"

  if [ "$root" = 1 ]; then
    d="$work/full-disk/work/full"
    prepare_dir "$d" 64k
    printf 'old text\n' >"$d/a.txt"
    dd if=/dev/zero of="$d/filler" bs=4k 2>/dev/null
    refused full-disk full/a.txt
  else
    mkdir -p "$work/unwritable-file/work"
    printf 'old text\n' >"$work/unwritable-file/work/a.txt"
    chmod 444 "$work/unwritable-file/work/a.txt"
    refused unwritable-file a.txt
    skip "full file system: needs root to mount a small tmpfs"
  fi
fi

# ---- recovery files --------------------------------------------------------------
# recovery_case NAME: three files, a.txt edited on a line the cursor left,
# b.txt edited in the line buffer only (current), c.txt untouched.
recovery_case() {
  mkdir -p "$work/$1/work"
  printf 'alpha\nsecond\n' >"$work/$1/work/a.txt"
  printf 'beta\n' >"$work/$1/work/b.txt"
  printf 'gamma\n' >"$work/$1/work/c.txt"
  start "$1" a.txt b.txt c.txt
  text A
  keys Down Home
  text X
  keys Escape n
  check "b.txt is current" row_matches 0 '^b\.txt '
  text B
  check "typed into b.txt" row_matches 2 '^Bbeta'
}
recovered() {
  check "a.txt.save holds a.txt's text" file_is "$dir/work/a.txt.save" "$(printf 'Aalpha\nXsecond')"
  check "b.txt.save holds the line buffer's text" file_is "$dir/work/b.txt.save" "Bbeta"
  check "no recovery file for the untouched c.txt" no_file "$dir/work/c.txt.save"
  check "the files themselves are untouched" \
    test "$(cat "$dir/work/a.txt" "$dir/work/b.txt" "$dir/work/c.txt")" = "$(printf 'alpha\nsecond\nbeta\ngamma')"
  check "no temporary file is left" only_names "$dir/work" a.txt a.txt.save b.txt b.txt.save c.txt
}

recovery_case sigterm
kill -TERM "$(trel_pid)"
check "status 143" exited_with 143
check "the terminal is given back" alternate 0
recovered
check "the recovery files are named on stderr" grep -q 'b.txt.save' "$dir/stderr.txt"

recovery_case sighup
kill -HUP "$(trel_pid)"
check "status 129" exited_with 129
check "the terminal is given back" alternate 0
recovered

recovery_case lost-terminal
pid="$(trel_pid)"
tm kill-session -t lost-terminal
if wait_until 5 sh -c "! kill -0 $pid 2>/dev/null"; then
  pass "lost-terminal: trel ends once its terminal is gone"
else
  fail "lost-terminal: trel ends once its terminal is gone"
fi
session=lost-terminal
recovered

# A second signal while the first save is running is only noted.
mkdir -p "$work/busy/work"
seq 1 300000 | sed 's/^/a line of text number /' >"$work/busy/work/big.txt"
start busy big.txt
check "the big file is open" row_matches 2 '^a line of text number 1$'
text X
kill -TERM "$(trel_pid)"
kill -HUP "$(trel_pid)" 2>/dev/null
kill -TERM "$(trel_pid)" 2>/dev/null
check "status 143 from the first signal" exited_with 143
expected_lines=300000
check "the recovery file is complete" \
  test "$(wc -l <"$dir/work/big.txt.save" 2>/dev/null)" = "$expected_lines"
check "its first line has the edit" \
  test "$(head -n 1 "$dir/work/big.txt.save" 2>/dev/null)" = "Xa line of text number 1"
check "no temporary file is left" only_names "$dir/work" big.txt big.txt.save

# Opening a file with a recovery file beside it says so.
mkdir -p "$work/reopen"
cp -r "$work/sigterm/work" "$work/reopen/work"
start reopen a.txt
check "the message line names the recovery file" message_shows 'Recovery file: a\.txt\.save'
check "the file itself opens as it was" row_matches 2 '^alpha$'
keys Escape q
text A
check "left with status 0" exited_with 0

echo "e2e quit: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
