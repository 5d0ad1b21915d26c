#!/usr/bin/env bash
# End-to-end test of Trel among other programs, in tmux: `printf 'a\nb\n' |
# trel -` and a save under a name; a pipe that keeps coming stopped by ESC;
# `trel -` at a terminal refused; a copy reaching tmux's buffer through OSC 52
# (`set-clipboard on`); git commit with EDITOR=trel, saved (git gets the
# message) and abandoned (git aborts); and less's `v`, which passes +N.
#
# Usage: bash tests/e2e/editor_of_others_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" others "$@"

info_line() { esc i; wait_until 5 row_matches 0 "ln:$1 "; }
quit_all() { esc q; text A; }

mkdir -p "$work/files"

# ---- printf 'a\nb\n' | trel -
run_in "$work/files" 'printf "a\nb\n" | "$trel" -'
check "both piped lines show" eval 'row_is 2 a && row_is 3 b && row_is 4 ""'
keys F11
check "a save asks for a name" row_matches 0 "Select/Type Filename to Write"
text "piped.txt"
keys Enter
check "the save writes both lines under it" file_is "$work/files/piped.txt" "$(printf 'a\nb')"
check "and names the file" row_matches 0 "^piped\.txt "
quit_all
check "the quit ends with status 0" screen_has "^status 0$"

# ---- a pipe that keeps coming, stopped by ESC
run_in "$work/files" '{ printf "x\ny\n"; while [ ! -e stop ]; do sleep 0.05; done
  while echo late; do sleep 0.05; done; } 2>/dev/null | "$trel" -'
check "the reading notice shows while the pipe keeps us waiting" \
  screen_has_text "Reading file, now at line 2"
keys Escape
check "ESC stops the read, keeping what came" eval 'row_is 2 x && row_is 3 y && row_is 4 ""'
check "and says so" message_shows "Reading stopped after 2 Lines"
touch "$work/files/stop"
sleep 0.3
check "what the pipe sends later is not read" row_is 4 ""
quit_all
check "the quit ends it all with status 0" screen_has "^status 0$"

# ---- trel - at a terminal
run_in "$work/files" '"$trel" -'
check "a terminal as standard input gets the usage" \
  eval 'screen_has_text "trel: -: standard input is a terminal, not a text to read" &&
        screen_has "^usage: trel"'
check "and status 2" screen_has "^status 2$"

# ---- a copy reaches tmux's buffer (OSC 52 with set-clipboard on)
printf 'first line\nsecond line\nthird\n' >"$work/files/copy.txt"
run_in "$work/files" '"$trel" copy.txt'
tm set-option -g set-clipboard on
wait_until 5 row_is 2 "first line"
keys F2 Down
text C
check "two lines copied" message_shows '2 line\(s\) copied'
check "tmux's buffer holds them" \
  eval '[ "$(tm show-buffer 2>/dev/null)" = "$(printf "first line\nsecond line\n")" ]'
keys Up F3 Down Right Right Right Right Right
text c
check "a column block replaces it, rows joined by a line feed" \
  eval '[ "$(tm show-buffer 2>/dev/null)" = "$(printf "first\nsecon")" ]'
check "and the screen is as it was: no byte of the sequences shows" \
  eval 'row_is 2 "first line" && row_is 3 "second line" && row_is 4 third && row_is 5 "" &&
        row_matches 0 "5 columns x 2 lines copied +\(i\) +INS$"'
quit_all

# ---- git commit with EDITOR=trel
repo="$work/repo"
git init -q "$repo"
echo one >"$repo/a.txt"
git -C "$repo" add a.txt
commit='EDITOR="$trel" git -c user.name=Tester -c user.email=tester@example.invalid commit'
commits() { git -C "$repo" rev-list --count HEAD 2>/dev/null || echo 0; }
run_in "$repo" "$commit"
check "git starts trel on COMMIT_EDITMSG" eval 'screen_has "^# Please enter the commit message" &&
  row_matches 0 "COMMIT_EDITMSG|DOS Trel-386"'
text "Add the first file"
keys F11
check "the message is saved" message_shows "File has been written"
quit_all
check "git commits with the message typed" \
  eval '[ "$(git -C "$repo" log -1 --format=%s 2>/dev/null)" = "Add the first file" ]'
check "and git ends with status 0" screen_has "^status 0$"

echo two >>"$repo/a.txt"
git -C "$repo" add a.txt
run_in "$repo" "$commit"
wait_until 5 screen_has "^# Please enter the commit message"
text "Never saved"
esc q
text A
check "quitting a modified message asks first" screen_has_text "with unsaved changes"
text y
check "without a saved message git aborts" screen_has "Aborting commit due to empty commit message"
check "with status 1" screen_has "^status 1$"
check "and makes no commit" [ "$(commits)" = 1 ]

# ---- less's v passes +N
seq 1 300 | sed 's/^/line /' >"$work/files/long.txt"
cat >"$work/files/visual.sh" <<EOF
#!/bin/sh
echo "\$@" >"$work/files/visual-args"
exec "$trel" "\$@"
EOF
chmod +x "$work/files/visual.sh"
run_in "$work/files" 'LESS= LESSEDIT= VISUAL=./visual.sh less long.txt'
wait_until 5 row_is 0 "line 1"
text "100g"
wait_until 5 row_is 0 "line 100"
text v
check "less starts trel with +N and the file" \
  eval 'grep -Eq "^\+[0-9]+ long\.txt$" "$work/files/visual-args" 2>/dev/null'
line="$(sed -E 's/^\+([0-9]+) .*/\1/' "$work/files/visual-args" 2>/dev/null)"
check "on line $line" info_line "$line"
check "that line in the middle of the text rows" row_is 11 "line $line"
quit_all
check "back in less" eval 'wait_until 5 screen_has "^line 100$"'
text q
# A reply of the terminal that comes after less has let it go may be echoed
# before the status, as ^[: only the status counts here.
check "less ends with status 0" eval 'wait_until 5 screen_has "status 0$"'

finish
