#!/usr/bin/env bash
# End-to-end test of macros in a real terminal: records a macro with the
# macro menu, executes it with a count, takes the whole execution back with
# one ESC u, writes it to a macro file, and after a restart reads it back
# and plays it the same; a macro that executes itself is stopped by Ctrl-C.
#
# Usage: bash tests/e2e/macros_test.sh path/to/trel
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" macros "$@"

printf 'first\n' >"$work/home/a.txt"
start_in "$work/home" a.txt
check "the file is shown" row_is 2 "first"

esc m
check "the macro menu is shown" row_matches 0 '^Create  Stop  Delete  Write  Read  eXecute  List :'
text C
check "the name is asked" row_matches 0 '^Macro name:'
text abc
keys Enter
check "recording starts" row_matches 0 'Defining macro: abc'
text hello
keys Enter
esc m
text S
check "Stop defines the macro" row_matches 0 'Macro defined: abc'
check "the macro's keys were typed once" row_is 2 "hello"

esc 3x
check "Execute asks for the name" row_matches 0 '^Macro name:'
text abc
keys Enter
check "three more passes" row_is 5 "hello"
check "the first line stays below them" row_is 6 "first"
check "the cursor is on the first line" cursor_at 0 6

esc u
check "one ESC u takes all three passes back" row_is 3 "first"
check "nothing of them is left" row_is 4 ""

esc m
text W
text abc
keys Enter
check "the file selector asks for the file" row_matches 0 'Select/Type Filename to Write'
text abc.mac
keys Enter
check "the macro is written" row_matches 0 'abc.mac written'
check "the macro file has 2092 bytes" test "$(stat -c %s "$work/home/abc.mac" 2>/dev/null)" = 2092

# A runaway: a macro that executes itself, read from a file, stopped by
# Ctrl-C.  The file is built here byte by byte: the links and the version,
# both magic numbers, the key count, the name and the keys a ESC x s e l f
# ENTER, then zero slots.
{
  head -c 8 /dev/zero
  printf '35g\0\252\125\0\0\125\252\0\0\010\0\0\0'
  printf 'self'
  head -c 16 /dev/zero
  for k in 141 033 170 163 145 154 146 015; do printf "\\$k\\0\\0\\0"; done
  head -c $((4 * (512 - 8))) /dev/zero
} >"$work/home/self.mac"
check "the hand-made file has 2092 bytes" test "$(stat -c %s "$work/home/self.mac")" = 2092
esc m
text R
text self.mac
keys Enter
check "the runaway macro is read" row_matches 0 'self.mac read'
esc x
text self
keys Enter
sleep 0.5
keys C-c
check "Ctrl-C stops the macro" row_matches 0 'Macro stopped'
check "it had typed for a while" row_matches 3 '^aaaaaaaaaa'
esc u
check "one ESC u takes the stopped run back" row_is 3 "first"

# After a restart the file gives the same macro.
printf 'first\n' >"$work/home/b.txt"
start_in "$work/home" b.txt
check "the second file is shown" row_is 2 "first"
esc m
text R
check "the file selector asks for the file to read" row_matches 0 'Select/Type Filename to Read'
text abc.mac
keys Enter
check "the macro is read" row_matches 0 'abc.mac read'
esc x
text abc
keys Enter
check "it plays the same" row_is 2 "hello"
check "the first line follows it" row_is 3 "first"
esc s
check "the status panel counts one macro" screen_has 'Macros Defined:  1'
keys Enter

finish
