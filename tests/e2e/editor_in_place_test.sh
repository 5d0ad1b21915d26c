#!/usr/bin/env bash
# End-to-end test of the two callers of $EDITOR that need a save in place,
# checked the way they check it: a crontab that holds its temporary file open
# and wants the same file back ("temp file must be edited in place"), reading
# the new text through its own descriptor; and a file in a folder the user
# cannot write, as some sudoedit set-ups hand over.  A save through a
# temporary file beside the target and a rename would satisfy neither.
#
# Usage: bash tests/e2e/editor_in_place_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" in-place "$@"

# Leaves trel, dropping what a failed save left unsaved.
quit_all() {
  esc q
  text A
  if wait_until 1 screen_has_text "with unsaved changes"; then text y; fi
}

mkdir -p "$work/files"

# ---- a crontab-like caller: the file held open, the same file wanted back
printf '# m h dom mon dow command\n' >"$work/files/crontab.tmp"
cat >"$work/files/caller.sh" <<'EOF'
#!/bin/sh
# Holds the file open while the editor runs, as crontab does.
exec 3<"$1"
before="$(stat -L -c %d:%i "$1")"
"$trel" "$1" || exit 1
if [ "$(stat -L -c %d:%i "$1")" != "$before" ]; then
  echo "caller: temp file must be edited in place"
  exit 1
fi
echo "caller read: $(head -n 1 <&3)"
EOF
run_in "$work/files" 'sh caller.sh crontab.tmp'
wait_until 5 row_is 2 "# m h dom mon dow command"
text "0 4 * * * true "
keys F11
check "the save says it is written" message_shows "File has been written"
quit_all
check "the caller finds the same file, and the new text in it" \
  screen_has "^caller read: 0 4 \* \* \* true # m h dom mon dow command$"

# ---- a file in a folder the user cannot write
user=""
if [ "$(id -u)" = 0 ]; then
  # Root writes any folder: the editor runs as nobody, with its own copy of
  # the program where nobody can reach it.
  user=nobody
  chmod 755 "$work"
  mkdir -p "$work/bin"
  cp "$trel" "$work/bin/trel"
  chmod 755 "$work/bin" "$work/bin/trel"
  trel="$work/bin/trel"
  chown -R nobody "$work/home"  # the recovery folder the first run made too
fi
mkdir -p "$work/locked"
printf 'setting = old\n' >"$work/locked/conf.txt"
[ -n "$user" ] && chown "$user" "$work/locked/conf.txt"
chmod 555 "$work/locked"
run_in "$work/locked" '"$trel" conf.txt' $user
wait_until 5 row_is 2 "setting = old"
keys End BSpace BSpace BSpace
text "new"
keys F11
check "the save into the locked folder says it is written" message_shows "File has been written"
check "the file holds the new text" file_is "$work/locked/conf.txt" "setting = new"
quit_all
check "and nothing is left beside it" eval '[ "$(ls -A "$work/locked")" = conf.txt ]'
check "the editor ends with status 0" screen_has "^status 0$"

finish
