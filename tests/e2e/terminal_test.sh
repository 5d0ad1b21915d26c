#!/usr/bin/env bash
# End-to-end test of the terminal backend: runs the real trel in tmux at
# 80 x 25 and 80 x 24 under several TERM values and checks the first screen,
# function, cursor, Alt and control keys arriving as their commands, Ctrl-C
# not ending the program, and the terminal given back (alternate screen left,
# the screen from before back, sane modes) after a quit, a stop and
# continue, and a SIGTERM.
#
# Usage: bash tests/e2e/terminal_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" terminal "$@"


row_lacks() { ! row_matches "$1" "$2"; }

# Bytes in hex, as a terminal would send them (send-keys -H, tmux 3.0 on).
tmux_major="$(tmux -V | sed -E 's/^tmux (next-)?([0-9]+).*/\2/')"
raw_keys=yes
if ! [ "$tmux_major" -ge 3 ] 2>/dev/null; then
  raw_keys=no
  echo "SKIP: the raw byte sequence checks need tmux 3.0 or later ($(tmux -V))"
fi
# raw_check DESCRIPTION HEX-BYTES -- COMMAND...: sends the bytes, then checks.
raw_check() {
  local what="$1" bytes=()
  shift
  while [ "$1" != -- ]; do bytes+=("$1"); shift; done
  shift
  [ "$raw_keys" = yes ] || return 0
  tm send-keys -t "$session" -H "${bytes[@]}"
  check "$what" "$@"
}

# start NAME COLUMNS ROWS TERM: a pane running trel through a small shell
# that marks the screen before, and records the exit status and stty -a after.
# TERM "default" leaves tmux's own default-terminal.
start() {
  session="$1"
  local dir="$work/$1"
  mkdir -p "$dir/home"
  cat >"$dir/run.sh" <<RUN
#!/bin/sh
cd "$dir/home" || exit 1
echo BEFORE-TREL-MARKER
sh -c 'echo \$\$ > "$dir/pid"; exec "\$0"' "$trel"
echo "TREL-EXIT=\$?"
stty -a > "$dir/stty.txt" 2>&1
echo AFTER-TREL-MARKER
exec sleep 300
RUN
  local set_term="TERM=$4"
  [ "$4" = default ] && set_term=""
  tm new-session -d -s "$session" -c "$dir/home" -x "$2" -y "$3" \
    "env HOME=$dir/home $set_term ESCDELAY=25 sh $dir/run.sh"
  pid_file="$dir/pid"
  stty_file="$dir/stty.txt"
}
trel_pid() { cat "$pid_file" 2>/dev/null; }
trel_alive() { local p; p="$(trel_pid)"; [ -n "$p" ] && kill -0 "$p" 2>/dev/null; }

rule_line="^-{80}\$"

first_screen() {
  check "product label at the top left" row_matches 0 '^DOS Trel-386 v3\.5g'
  check "rule line on row 1" row_matches 1 "$rule_line"
  check "\"ESC-h for Help\" in the message area" row_matches 0 'ESC-h for Help'
  check "alternate screen in use" alternate 1
}

# stty -a in the file shows each mode given, and none of them switched off.
modes_sane() {
  local mode
  [ -f "$1" ] || return 1
  for mode in echo icanon isig icrnl ixon opost; do
    grep -Eq "(^| )$mode( |;|\$)" "$1" || return 1
  done
}

# The terminal given back: alternate screen left, the earlier screen back,
# the exit status as expected and the modes sane.
given_back() {
  local status="$1"
  check "exit status $status" screen_has_text "TREL-EXIT=$status"
  check "alternate screen left" alternate 0
  check "the screen from before is back" screen_has_text "BEFORE-TREL-MARKER"
  check "stty shows echo, icanon, isig, icrnl, ixon, opost" modes_sane "$stty_file"
}

help_panel_round_trip() {  # opens help with the key given, pages through, closes it
  keys "$1"
  check "$1 opens the help panel" row_matches 0 'Trel Help Panel'
  check "help starts with the function keys" row_matches 2 '^F1=Again'
  keys Enter
  check "help shows its second page" screen_has_text "ESC-B=PageUp"
  keys Enter
  check "help closes on ENTER" row_lacks 0 'Trel Help Panel'
}

quit_all() {  # F12, Abs/All, and y when asked about unsaved changes
  keys F12
  check "F12 shows the quit menu" row_matches 0 'Abs/All  Save  Discard/Quit  Replace  Write  Update : '
  text a
  if wait_until 3 row_matches 0 'unsaved changes'; then text y; fi
}

# Full run at both common sizes with xterm-256color.
for size in 25 24; do
  start "xterm-80x$size" 80 "$size" xterm-256color
  first_screen
  keys F1
  check "F1 (Again of the initial Insert) switches to OVR" row_matches 0 'OVR'
  raw_check "Linux console F1 (ESC [ [ A) arrives" 1b 5b 5b 41 -- row_matches 0 'INS'
  raw_check "rxvt F1 (ESC [ 1 1 ~) arrives" 1b 5b 31 31 7e -- row_matches 0 'OVR'
  keys IC
  check "Insert switches back to INS" row_matches 0 'INS'
  keys C-s
  check "Ctrl-S reaches the editor (toggles to OVR)" row_matches 0 'OVR'
  keys C-q
  check "Ctrl-Q reaches the editor (back to INS)" row_matches 0 'INS'
  text abc
  keys Left Left
  text X
  check "CurLeft moves left" row_matches 2 '^aXbc'
  keys Home
  text Y
  check "Home goes to the start of the line" row_matches 2 '^YaXbc'
  keys End
  text Z
  check "End goes to the end of the line" row_matches 2 '^YaXbcZ'
  keys Home DC
  check "Delete deletes at the cursor" row_matches 2 '^aXbcZ( |$)'
  keys End BSpace
  check "Backspace (127) rubs out" row_matches 2 '^aXbc( |$)'
  keys Home DC DC DC DC
  check "the line is empty again" row_matches 2 '^ *$'
  keys M-Right
  check "Alt-CurRight (CSI 1;3C) runs ScrollRight" row_matches 0 'Scrolled right to column 40'
  keys M-Left
  check "Alt-CurLeft (CSI 1;3D) runs Scroll-Left" row_matches 0 'Scrolled left to column 0'
  raw_check "rxvt's ESC ESC [ C runs ScrollRight" 1b 1b 5b 43 -- \
    row_matches 0 'Scrolled right to column 40'
  raw_check "ESC ESC O D runs Scroll-Left" 1b 1b 4f 44 -- row_matches 0 'Scrolled left to column 0'
  keys Escape
  sleep 0.2  # longer than ESCDELAY: the ESC stands alone, as a prefix
  text ')'
  check "a lone ESC then ) runs ScrollRight" row_matches 0 'Scrolled right to column 40'
  keys Escape
  sleep 0.2
  text '('
  check "a lone ESC then ( runs Scroll-Left" row_matches 0 'Scrolled left to column 0'
  text def
  keys Left Left M-d
  check "Alt-d (ESC d) runs DelLeft" row_matches 2 '^ef( |$)'
  keys C-c
  sleep 0.3
  check "Ctrl-C does not end the program" trel_alive
  check "the screen is still the editor's" row_matches 1 "$rule_line"
  help_panel_round_trip M-h
  check "text back after the panel" row_matches 2 '^ef( |$)'
  quit_all
  given_back 0
done

# Stop from outside and fg, then SIGTERM, under an interactive shell with
# job control (a stop signal to a process group without one is discarded).
session=signals
dir="$work/signals"
mkdir -p "$dir/home"
pid_file="$dir/pid"
tm new-session -d -s signals -c "$dir/home" -x 80 -y 25 \
  "env -i PATH=$PATH HOME=$dir/home TERM=xterm-256color LANG=C.UTF-8 PS1='PROMPT\$ ' bash --norc --noprofile -i"
shell_line() { text "$1"; keys Enter; }
wait_until 5 screen_has_text 'PROMPT$'
shell_line "echo BEFORE-TREL-MARKER; sh -c 'echo \$\$ > $pid_file; exec \"\$0\"' '$trel'"
first_screen
text hello
check "typed text shows" row_matches 2 '^hello'
wait_until 5 trel_alive
kill -TSTP "$(trel_pid)"
check "SIGTSTP gives the terminal back" alternate 0
check "the shell has the terminal while trel is stopped" screen_has_text "Stopped"
shell_line "stty -a > $dir/stty-stopped.txt"
check "modes are sane while stopped" modes_sane "$dir/stty-stopped.txt"
shell_line "fg"
check "fg takes the alternate screen again" alternate 1
check "SIGCONT repaints the whole screen" row_matches 2 '^hello'
check "the rule line is repainted" row_matches 1 "$rule_line"
check "the status line is repainted" row_matches 0 'ESC-h for Help'
kill -TSTP "$(trel_pid)"
check "stopped again: the terminal given back" alternate 0
tm resize-window -t signals -x 100 -y 30
shell_line "fg"
check "a size taken while stopped is followed after fg" row_matches 1 "^-{100}\$"
check "the text is still there" row_matches 2 '^hello'
kill -TERM "$(trel_pid)"
check "SIGTERM gives the terminal back" alternate 0
shell_line "echo TREL-EXIT=\$?; stty -a > $dir/stty.txt"
stty_file="$dir/stty.txt"
given_back 143

# Other TERM values: the first screen, keys and the way out.
for term in screen-256color tmux-256color default; do
  start "term-$term" 80 24 "$term"
  first_screen
  keys F1
  check "F1 arrives" row_matches 0 'OVR'
  keys IC
  text ab
  keys Left
  text X
  check "CurLeft arrives" row_matches 2 '^aXb'
  help_panel_round_trip M-h
  quit_all
  given_back 0
done

# A terminal too small for the grid: the message, and the terminal untouched.
start "too-small" 79 24 xterm-256color
check "the too-small message is shown" screen_has_text "Trel requires at least 20 rows and 80 columns"
check "no alternate screen for the message" alternate 0
keys Enter
check "the program ends after a key" screen_has_text "TREL-EXIT="
check "stty is sane afterwards" modes_sane "$stty_file"

echo "e2e terminal: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
