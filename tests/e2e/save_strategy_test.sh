#!/usr/bin/env bash
# End-to-end test of how a save keeps the file it saves: the real trel in
# tmux at 80 x 25, as root and as the ordinary user nobody.  Extended
# attributes and ACLs stay through F11, the quit menu's Write and Save; a
# writable file in a folder the user may not write is saved in place; a
# caller holding the file open (as crontab -e does) keeps its inode; a
# group-writable file of another owner keeps its owner and group.
#
# Usage: bash tests/e2e/save_strategy_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" save-strategy "$@"

if [ "$(id -u)" != 0 ]; then
  echo "SKIP: save strategy: the cases switch between root and nobody, which needs root"
  finish
  exit $?
fi
if ! command -v setfattr >/dev/null || ! command -v setfacl >/dev/null; then
  echo "SKIP: save strategy: setfattr and setfacl (packages attr, acl) are not installed"
  finish
  exit $?
fi

# nobody must reach the files: the work folder opens to all, its files stay
# as each case makes them.
chmod 755 "$work"
nobody_home="$work/nobody-home"
mkdir -p "$nobody_home"
chown nobody:nogroup "$nobody_home"

# start NAME USER DIR ARGS...: a pane running trel as USER (root or nobody)
# with ARGS in DIR; the shell around it records the exit status.
start() {
  session="$1"
  local user="$2" dir="$3"
  shift 3
  local quoted="" a as="" home="$work/home"
  for a in "$@"; do quoted="$quoted '$a'"; done
  if [ "$user" = nobody ]; then
    as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
    home="$nobody_home"
  fi
  cat >"$work/$session.sh" <<RUN
#!/bin/sh
cd "$dir" || exit 1
$as env HOME=$home TERM=xterm-256color ESCDELAY=25 "$trel" $quoted
echo "TREL-EXIT=\$?"
exec sleep 300
RUN
  chmod 755 "$work/$session.sh"
  tm new-session -d -s "$session" -x 80 -y 25 "sh $work/$session.sh"
  wait_until 5 row_matches 1 '^-{80}$'
}
exited_with() { screen_has_text "TREL-EXIT=$1"; }
attributes_of() { getfattr --absolute-names -d "$1" 2>/dev/null | grep '^user\.'; }
acl_of() { getfacl -p "$1" 2>/dev/null | grep '^user:nobody:'; }
owner_of() { stat -c '%U:%G %a %i' "$1"; }
has_attributes() { [ "$(attributes_of "$1")" = 'user.test="42"' ] && [ "$(acl_of "$1")" = user:nobody:rw- ]; }
only_names() {
  local dir="$1"
  shift
  [ "$(cd "$dir" && ls -A | sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]
}
# with_attributes FILE TEXT OWNER: makes the file with an attribute and an ACL entry.
with_attributes() {
  printf '%s\n' "$2" >"$1"
  chown "$3" "$1"
  setfattr -n user.test -v 42 "$1"
  setfacl -m u:nobody:rw "$1"
}

for user in root nobody; do
  # ---- attributes and ACLs through F11, Write and Save ------------------------------
  restart_server
  d="$work/attrs-$user"
  mkdir -p "$d"
  chown "$user" "$d"
  with_attributes "$d/y.txt" old "$user"
  with_attributes "$d/w.txt" other "$user"
  start "attrs-$user" "$user" "$d" y.txt
  text "f11 "
  keys F11
  check "$user: F11 writes" file_is "$d/y.txt" "f11 old"
  check "$user: F11 keeps the attribute and the ACL" has_attributes "$d/y.txt"
  esc q
  text W
  sleep 0.3
  text w.txt
  keys Enter
  check "$user: Write asks before overwriting" row_matches 0 '^File already exists: Overwrite \?'
  text y
  check "$user: Write writes the other file" file_is "$d/w.txt" "f11 old"
  check "$user: Write keeps its attribute and ACL" has_attributes "$d/w.txt"
  text "save "
  esc q
  text S
  check "$user: Save writes and closes" exited_with 0
  check "$user: Save keeps the attribute and the ACL" has_attributes "$d/y.txt"
  check "$user: Save wrote the text" file_is "$d/y.txt" "f11 save old"
  check "$user: nothing is left beside" only_names "$d" y.txt w.txt

  # ---- a caller holding the file open keeps its inode --------------------------------
  restart_server
  d="$work/held-$user"
  mkdir -p "$d"
  chown "$user" "$d"
  printf 'job\n' >"$d/crontab"
  chown "$user" "$d/crontab"
  inode="$(stat -c %i "$d/crontab")"
  setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups sh -c "exec sleep 30 <'$d/crontab'" &
  holder=$!
  start "held-$user" "$user" "$d" crontab
  text "new "
  keys F11
  check "$user: the held file is written" file_is "$d/crontab" "new job"
  if [ "$(stat -c %i "$d/crontab")" = "$inode" ]; then
    pass "$user: the held file keeps its inode"
  else
    fail "$user: the held file got a new inode"
  fi
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
  esc q
  text A
  check "$user: left" exited_with 0
done

# ---- nobody: a writable file in a folder nobody may not write ---------------------
restart_server
d="$work/read-only-folder"
mkdir -p "$d"
printf 'old\n' >"$d/f.txt"
chmod 666 "$d/f.txt"
chmod 555 "$d"
inode="$(stat -c %i "$d/f.txt")"
start read-only-folder nobody "$d" f.txt
text "new "
keys F11
check "nobody: \"File has been written\"" message_shows 'File has been written'
check "nobody: saved in place" file_is "$d/f.txt" "new old"
if [ "$(stat -c %i "$d/f.txt")" = "$inode" ]; then pass "nobody: same inode"; else fail "nobody: new inode"; fi
check "nobody: no safety copy is left" sh -c "! ls '$nobody_home/.local/state/trel/'* >/dev/null 2>&1"
esc q
text A
check "nobody: left" exited_with 0
chmod 755 "$d"

# ---- nobody: a group-writable file of another owner -------------------------------
restart_server
d="$work/shared-folder"
mkdir -p "$d"
chmod 777 "$d"
printf 'shared\n' >"$d/s.txt"
chown root:nogroup "$d/s.txt"
chmod 664 "$d/s.txt"
before="$(owner_of "$d/s.txt")"
start shared-folder nobody "$d" s.txt
text "by nobody "
keys F11
check "nobody: the shared file is written" file_is "$d/s.txt" "by nobody shared"
after="$(owner_of "$d/s.txt")"
if [ "$after" = "$before" ]; then
  pass "nobody: owner, group, mode and inode kept ($after)"
else
  fail "nobody: $before became $after"
fi
check "nobody: nothing is left beside" only_names "$d" s.txt
esc q
text A
check "nobody: left" exited_with 0

echo "e2e save strategy: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
