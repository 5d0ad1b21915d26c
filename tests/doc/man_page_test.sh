#!/usr/bin/env bash
# The manual page: it renders without a warning, and every option of the
# program's usage line (what it prints for an option it does not know) is
# in it.
#
# Usage: bash tests/doc/man_page_test.sh path/to/trel path/to/trel.1
set -u
trel="$1"
page="$2"
failed=0

warnings="$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)"
if [ -n "$warnings" ]; then
  echo "FAIL: the manual page renders with warnings:"
  echo "$warnings"
  failed=1
else
  echo "PASS: the manual page renders without warnings"
fi

rendered="$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)"
usage="$("$trel" --no-such-option 2>&1 >/dev/null)"
status=$?
if [ "$status" -ne 2 ] || ! printf '%s\n' "$usage" | grep -q '^usage: trel'; then
  echo "FAIL: an unknown option gives status $status and: $usage"
  failed=1
fi
options="$(printf '%s\n' "$usage" | grep '^usage:' | grep -oE '(^|[[ |])(--?[a-z-]*|\+N)' |
  sed -E 's/^[[ |]//' | sort -u)"
[ -n "$options" ] || { echo "FAIL: no options found in: $usage"; failed=1; }
for option in $options; do
  # In the page's text, as a word of its own.
  if printf '%s\n' "$rendered" | grep -qE -- "(^|[^-a-z])$(printf '%s' "$option" | sed 's/[+]/[+]/')([^-a-z]|$)"; then
    echo "PASS: the manual page names $option"
  else
    echo "FAIL: the manual page does not name $option"
    failed=1
  fi
done
exit "$failed"
