#!/usr/bin/env bash
# End-to-end test of the recovery copies and of running out of memory: the
# real trel in tmux at 80 x 25.  An edit left idle is copied to the recovery
# folder; after kill -9, or after the terminal (the tmux server) is killed,
# the next start on the file asks about the copy and opens the text that
# was typed; a copy of a file that a running Trel has open is only pointed
# out.  Under ulimit -v, a counted paste that runs out of memory stops and
# the file can still be saved, a file too big to hold is dropped whole,
# and when memory runs out for good the emergency file is written.
#
# Usage: bash tests/e2e/recovery_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" recovery "$@"

# start NAME DIR ARGS...: a pane named NAME running trel with ARGS in DIR
# (made when missing), HOME in $work/home for every pane, so that a later
# start finds the copies of an earlier one; the shell around it records
# the exit status.  $limit (a ulimit command) runs first when set.
start() {
  session="$1"
  dir="$2"
  shift 2
  mkdir -p "$dir"
  local quoted="" a
  for a in "$@"; do quoted="$quoted '$a'"; done
  cat >"$work/$session.sh" <<RUN
#!/bin/sh
cd "$dir" || exit 1
${limit:-}
sh -c 'echo \$\$ > "$work/$session.pid"; exec "\$0" "\$@"' "$trel" $quoted
echo "TREL-EXIT=\$?"
exec sleep 300
RUN
  tm new-session -d -s "$session" -x 80 -y 25 \
    "env HOME=$work/home TERM=xterm-256color ESCDELAY=25 sh $work/$session.sh"
  wait_until 5 started_up || true
}
# The screen is up: the rule line, or the recovery question over it.
started_up() { row_matches 1 '^-{80}$' || row_matches 0 '^Recovery copy'; }
trel_pid() { cat "$work/$session.pid" 2>/dev/null; }
exited_with() { screen_has_text "TREL-EXIT=$1"; }
folder="$work/home/.local/state/trel"
# A copy in the recovery folder holding TEXT after its header.
copy_holds() {
  local f
  for f in "$folder"/*.trel; do
    [ -f "$f" ] && [ "$(sed '1,/^$/d' "$f")" = "$1" ] && return 0
  done
  return 1
}
asks_about_a_copy() { row_matches 0 '^Recovery copy .*:  Open  Keep  Discard \?'; }
no_copies_of() { ! ls "$folder/$1".* >/dev/null 2>&1; }

# ---- kill -9 after an idle pause --------------------------------------------------
crash="$work/crash"
mkdir -p "$crash"
printf 'first line\nsecond\n' >"$crash/a.txt"
start crash "$crash" a.txt
text "typed before the crash "
check "after 2 s idle the copy holds the typed text" \
  copy_holds "$(printf 'typed before the crash first line\nsecond')"
modes="$(stat -c %a "$folder" "$folder"/a.txt.*.trel 2>/dev/null | tr '\n' ' ')"
if [ "$modes" = "700 600 " ]; then pass "folder 0700, copy 0600"; else fail "modes: $modes"; fi
kill -KILL "$(trel_pid)"
check "kill -9 ends it" exited_with 137
start crash-again "$crash" a.txt
check "the next start asks about the copy" asks_about_a_copy
text O
check "O opens the text that was typed" row_matches 2 '^typed before the crash first line$'
check "the message says it is not yet saved" message_shows 'Recovered text opened, not yet saved'
keys F11
check "F11 saves the recovered text" \
  file_is "$crash/a.txt" "$(printf 'typed before the crash first line\nsecond')"
check "the copy goes with the save" no_copies_of a.txt
keys Escape q
text A
check "left with status 0" exited_with 0

# ---- the terminal killed -------------------------------------------------------------
restart_server
lost="$work/lost"
mkdir -p "$lost"
printf 'alpha\n' >"$lost/b.txt"
start lost "$lost" b.txt
text "lost terminal "
sleep 0.3
pid="$(trel_pid)"
tm kill-server >/dev/null 2>&1
if wait_until 10 sh -c "! kill -0 $pid 2>/dev/null"; then
  pass "trel ends with its terminal"
else
  fail "trel outlived its terminal"
fi
check "the copy holds what was typed, the last keys included" copy_holds "lost terminal alpha"
restart_server
start lost-again "$lost" b.txt
check "the next start asks about the copy" asks_about_a_copy
text O
check "O opens the text that was typed" row_matches 2 '^lost terminal alpha$'
keys Escape q
text A
text y
check "left with status 0" exited_with 0
check "an ordinary end removes the copies" no_copies_of b.txt

# ---- a copy of a file open in a running Trel ------------------------------------------
restart_server
twice="$work/twice"
mkdir -p "$twice"
printf 'shared\n' >"$twice/c.txt"
start twice "$twice" c.txt
text "first trel "
check "the first Trel's copy is written" copy_holds "first trel shared"
first_pid="$(trel_pid)"
start second "$twice" c.txt
check "the second Trel only points it out" message_shows "Also open in Trel process $first_pid"
check "and opens the file itself" row_matches 2 '^shared$'
keys Escape q
text A
check "the second one leaves" exited_with 0
session=twice
keys Escape q
text A
text y
check "the first one leaves" exited_with 0

# ---- out of memory under ulimit -v --------------------------------------------------
restart_server
if ldd "$trel" 2>/dev/null | grep -q 'libasan\|libtsan'; then
  skip "ulimit -v cases: a sanitizer build maps more address space than any limit allows"
else
  oom="$work/oom"
  mkdir -p "$oom"
  yes 'a line to paste a great many times over and over again' | head -n 1000 >"$oom/p.txt"
  limit="ulimit -v 150000"
  # A count one digit too long: the paste runs out, the count stops after the
  # warning, the next keys work and a save writes every line.
  start paste "$oom" p.txt
  keys C-c
  keys Escape
  sleep 0.1
  text 99999999
  keys C-v
  if wait_until 60 row_matches 0 '^WARNING: Trel is nearly out of memory'; then
    pass "the paste runs out: the warning"
  else
    fail "no warning"
  fi
  text ' '
  text X
  check "the count stopped: the keys work" row_matches 2 '^X'
  keys F11
  if wait_until 30 message_shows 'File has been written'; then
    pass "a save after the warning works"
  else
    fail "no save after the warning"
  fi
  saved_lines="$(wc -l <"$oom/p.txt")"
  if [ "$saved_lines" -gt 1000 ]; then pass "the pasted lines were saved ($saved_lines)"; else fail "saved $saved_lines lines"; fi
  # Running out once more ends the program, after the emergency file.
  keys Escape
  sleep 0.1
  text 99999999
  keys C-v
  if wait_until 60 row_matches 0 '^ERROR: Trel is out of memory'; then
    pass "memory runs out for good: the notice"
  else
    fail "no final notice"
  fi
  text ' '
  check "status 2" exited_with 2
  check "the emergency file holds more than the save" \
    sh -c "[ \$(wc -l <'$oom/p.txt.save') -gt $saved_lines ]"

  # A file too big to hold is dropped whole; the file already open stays.
  restart_server
  yes 'a line of a file that is much too big for the memory it may have' | head -c 200M \
    >"$oom/big.txt"
  printf 'small\n' >"$oom/s.txt"
  start big "$oom" s.txt big.txt
  if wait_until 60 row_matches 0 '^WARNING: Trel is nearly out of memory'; then
    pass "reading runs out: the warning"
  else
    fail "no warning while reading"
  fi
  text ' '
  check "the file is dropped with a message" message_shows 'Insufficient memory'
  keys Enter
  check "the small file is there" row_matches 2 '^small$'
  text Y
  keys F11
  check "and can be saved" file_is "$oom/s.txt" "Ysmall"
  limit=""
  rm -f "$oom/big.txt"
fi

echo "e2e recovery: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
