# Shared pieces of the end-to-end tests: each one runs the real trel in tmux
# on a private socket with a fresh HOME, and polls the pane with timeouts.
#
# A test script sources this file with its session name and its arguments:
#   . "$(dirname "${BASH_SOURCE[0]}")/lib.sh" edit "$@"
# and ends with `finish`.

if [ $# -lt 2 ] || [ ! -x "$2" ]; then
  echo "usage: $0 path/to/trel" >&2
  exit 2
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed; the end-to-end tests need it"
  exit 0
fi

session="$1"
trel="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
work="$(mktemp -d "${TMPDIR:-/tmp}/trel-e2e-$session.XXXXXX")"
socket="$work/tmux.socket"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# A sanitizer build's leak check at exit stops the process's threads; a
# tmux server ending at the same moment sends the orphaned group SIGHUP and
# SIGCONT, which leaves the check waiting for ever.  Leaks are checked by
# the in-process tests; here the real binary only has to end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
passed=0
failed=0
mkdir -p "$work/home"

# The tmux server, and so every process in its panes, carries the work
# folder in its environment: that is how the end finds what the test started.
tm() { TREL_E2E_WORK="$work" tmux -S "$socket" -f /dev/null "$@"; }

# The processes this test started that are still alive.
started_processes() {
  grep -lsxz -- "TREL_E2E_WORK=$work" /proc/[0-9]*/environ | sed -E 's|^/proc/([0-9]+)/environ$|\1|'
}
# Ends the tmux server and waits up to 10 s for everything it ran to end;
# what is still there then is shown and killed, and the test fails.
end_started() {
  tm kill-server >/dev/null 2>&1
  local left i=0
  while left="$(started_processes)"; [ -n "$left" ] && [ "$i" -lt 200 ]; do
    sleep 0.05
    i=$((i + 1))
  done
  [ -z "$left" ] && return 0
  echo "FAIL: $session: still running at the end of the test:"
  ps -o pid,ppid,stat,etime,args -p "$(echo $left | tr ' ' ',')"
  kill -KILL $left 2>/dev/null
  return 1
}
remove_work() {
  chmod -R u+rwx "$work" 2>/dev/null
  rm -rf "$work"
}
# On every way out, a failed check or an error included: the exit status
# also fails when a process was left behind.
cleanup() {
  local status=$?
  end_started || status=1
  remove_work
  exit "$status"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t "$session" 2>/dev/null; }
row() { screen | sed -n "$(($1 + 1))p"; }
row_is() { [ "$(row "$1" | sed 's/ *$//')" = "$2" ]; }
row_matches() { row "$1" | grep -Eq -- "$2"; }
screen_has() { screen | grep -Eq -- "$1"; }
screen_has_text() { screen | grep -Fq -- "$1"; }
alternate() { [ "$(tm display-message -p -t "$session" '#{alternate_on}')" = "$1" ]; }
cursor_at() { [ "$(tm display-message -p -t "$session" '#{cursor_x},#{cursor_y}')" = "$1,$2" ]; }
file_is() { [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]; }
# message_shows REGEX: the message field of row 0, after the 25 columns of
# the name and position, starts so.
message_shows() { row_matches 0 "^.{25}$1"; }
# bytes_are FILE HEX: the file's bytes, in hexadecimal.
bytes_are() { [ "$(od -An -tx1 "$1" | tr -d ' \n')" = "$2" ]; }

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds or time runs out.
wait_until() {
  local limit=$(($1 * 20)) i=0
  shift
  while ! "$@"; do
    i=$((i + 1))
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.05
  done
}
pass() { passed=$((passed + 1)); echo "PASS: $session: $*"; }
fail() {
  failed=$((failed + 1))
  echo "FAIL: $session: $*"
  screen | sed 's/^/| /'
}
skipped=0
skip() { skipped=$((skipped + 1)); echo "SKIP: $*"; }
# check WHAT COMMAND...: waits up to 5 s for COMMAND; the screen is shown when it fails.
check() {
  local what="$1"
  shift
  if wait_until 5 "$@"; then pass "$what"; else fail "$what"; fi
}
keys() { tm send-keys -t "$session" "$@"; }
text() { tm send-keys -t "$session" -l "$1"; }
# ESC, then the command characters; the pause lets the ESC arrive alone.
esc() { keys Escape; sleep 0.1; text "$1"; }

# Ends the tmux server of the previous step and waits until it is gone, so
# that the next session does not meet a server still shutting down.
restart_server() {
  tm kill-server >/dev/null 2>&1
  local i=0
  while tm has-session >/dev/null 2>&1 && [ "$i" -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  rm -f "$socket"
}

# start_in DIRECTORY ARGS...: trel at 80 x 25 (or $trel_columns x
# $trel_rows) in DIRECTORY, behind the command in $runner if one is set;
# when it ends, the shell shows "status N".  Trel runs in the C locale
# unless $trel_locale names another (tmux itself stays in UTF-8, to show the
# code page 437 glyphs).
start_in() {
  local dir="$1"
  shift
  restart_server
  tm new-session -d -s "$session" -x "${trel_columns:-80}" -y "${trel_rows:-25}" \
    "cd $dir && env HOME=$work/home TERM=xterm-256color ESCDELAY=25 LC_ALL=${trel_locale:-C} ${runner:-} $trel $*; echo \"status \$?\"; sleep 300"
}

# run_in DIR COMMAND [USER]: a shell command in DIR at 80 x 25 (as USER when
# given, through setpriv), trel reached in it as $trel, HOME the test's own;
# when it ends, the pane shows "status N" and stays.
run_in() {
  local dir="$1" as=""
  [ $# -ge 3 ] && as="setpriv --reuid=$3 --regid=$(id -g "$3") --clear-groups"
  restart_server
  cat >"$work/run.sh" <<RUN
cd "$dir" || exit 1
export HOME="$work/home" TERM=xterm-256color ESCDELAY=25 trel="$trel"
$2
echo "status \$?"
exec sleep 300
RUN
  chmod 755 "$work/run.sh"
  tm new-session -d -s "$session" -x 80 -y 25 "$as sh $work/run.sh"
}

finish() {
  echo "passed: $passed, failed: $failed"
  [ "$failed" -eq 0 ]
}
