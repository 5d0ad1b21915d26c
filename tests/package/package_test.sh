#!/usr/bin/env bash
# The Debian package as built: its list of files, its control fields, the
# program and the manual page unpacked from it, and its maintainer scripts
# run against a scratch root (update-alternatives --root), where trel must
# stay below the distribution's editors and leave no alternative behind on
# removal.  Nothing is installed into this machine.
#
# Usage: bash tests/package/package_test.sh path/to/trel_VERSION_ARCH.deb
set -u
deb="$1"
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/trel-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "PASS: package: $*"; }
fail() { failed=$((failed + 1)); echo "FAIL: package: $*"; }
# check WHAT COMMAND...: runs COMMAND once.
check() {
  local what="$1"
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

version="$(sed -n '1s/^trel (\([^)]*\)).*/\1/p' "$source_dir/packaging/changelog")"
maintainer="$(sed -n 's/^ -- \(.* <[^>]*>\)  .*/\1/p' "$source_dir/packaging/changelog" | head -n 1)"
arch="$(dpkg --print-architecture)"

check "the file is named trel_${version}_${arch}.deb" [ "$(basename "$deb")" = "trel_${version}_${arch}.deb" ]

# ---- contents
contents="$(dpkg-deb -c "$deb")"
listed() { printf '%s\n' "$contents" | awk '{print $1, $2, $6}' | sort; }
expected="$(sort <<EOF
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/trel
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/trel/
-rw-r--r-- root/root ./usr/share/doc/trel/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/trel/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/trel.1.gz
EOF
)"
if [ "$(listed)" = "$expected" ]; then
  pass "dpkg-deb -c lists the program, the manual page and the docs, owned by root"
else
  fail "dpkg-deb -c lists other files:"
  diff <(printf '%s\n' "$expected") <(listed) | sed 's/^/| /'
fi

# ---- control fields, as dpkg-deb -I shows them
info="$(dpkg-deb -I "$deb")"
field() { printf '%s\n' "$info" | sed -n "s/^ $1: //p"; }
check "Package: trel" [ "$(field Package)" = trel ]
check "Version: $version, as in the changelog" [ "$(field Version)" = "$version" ]
check "Architecture: $arch" [ "$(field Architecture)" = "$arch" ]
check "Section: editors" [ "$(field Section)" = editors ]
check "Priority: optional" [ "$(field Priority)" = optional ]
check "Maintainer: the changelog's" [ "$(field Maintainer)" = "$maintainer" ]
depends="$(field Depends)"
check "Depends, from the binary (shlibdeps), names libc6 and libtinfo6 with versions" \
  eval 'printf "%s" "$depends" | grep -Eq "(^|, )libc6 \(>= [0-9.]+\)" &&
        printf "%s" "$depends" | grep -Eq "(^|, )libtinfo6 \(>= [0-9.]+\)"'
description="$(dpkg-deb -f "$deb" Description)"
check "a one-line description and a longer one" \
  eval '[ -n "$(printf "%s\n" "$description" | head -n 1)" ] &&
        [ "$(printf "%s\n" "$description" | wc -l)" -ge 3 ]'
check "dpkg-deb -I lists postinst and prerm, executable, in the control archive" \
  eval 'printf "%s\n" "$info" | grep -Eq "^ +[0-9]+ bytes, +[0-9]+ lines +\* +postinst " &&
        printf "%s\n" "$info" | grep -Eq "^ +[0-9]+ bytes, +[0-9]+ lines +\* +prerm "'
dpkg-deb -e "$deb" "$work/control"

# ---- the unpacked tree
root="$work/root"
dpkg-deb -x "$deb" "$root"
check "the unpacked usr/bin/trel --version prints the label and $version" \
  [ "$("$root/usr/bin/trel" --version)" = "DOS Trel-386 v3.5g (trel $version)" ]
check "the manual page is the source's trel.1, compressed" \
  cmp -s <(gzip -dc "$root/usr/share/man/man1/trel.1.gz") "$source_dir/trel.1"
check "the unpacked manual page renders without a warning" \
  eval '[ -z "$(gzip -dc "$root/usr/share/man/man1/trel.1.gz" | groff -ww -man -Tutf8 2>&1 >/dev/null)" ]'
check "the changelog is packaging/changelog, compressed" \
  cmp -s <(gzip -dc "$root/usr/share/doc/trel/changelog.gz") "$source_dir/packaging/changelog"
check "the copyright file is packaging/copyright" \
  cmp -s "$root/usr/share/doc/trel/copyright" "$source_dir/packaging/copyright"

# ---- the maintainer scripts, against the scratch root
# Two of Debian's own editors with the priorities their packages give.
mkdir -p "$root/etc/alternatives" "$root/var/lib/dpkg/alternatives" "$root/bin" "$work/path"
: >"$root/bin/nano"
: >"$root/usr/bin/vim.tiny"
alternatives() { update-alternatives --root "$root" --log "$work/alternatives.log" --quiet "$@"; }
alternatives --install /usr/bin/editor editor /bin/nano 40
alternatives --install /usr/bin/editor editor /usr/bin/vim.tiny 15
cat >"$work/path/update-alternatives" <<EOF
#!/bin/sh
exec /usr/bin/update-alternatives --root "$root" --log "$work/alternatives.log" --quiet "\$@"
EOF
chmod +x "$work/path/update-alternatives"
maintainer_script() { PATH="$work/path:$PATH" sh "$work/control/$1" "$2"; }
editor_link() { readlink "$root/etc/alternatives/editor"; }
listed_alternatives() { alternatives --list editor 2>/dev/null | sort | tr '\n' ' '; }

check "postinst configure succeeds" maintainer_script postinst configure
check "trel is offered for editor" \
  [ "$(listed_alternatives)" = "/bin/nano /usr/bin/trel /usr/bin/vim.tiny " ]
check "nano stays the editor: trel's priority is below the distribution's editors" \
  [ "$(editor_link)" = /bin/nano ]
alternatives --remove editor /bin/nano
alternatives --remove editor /usr/bin/vim.tiny
check "alone, trel is the editor, and editor.1.gz is its manual page" \
  eval '[ "$(editor_link)" = /usr/bin/trel ] &&
        [ "$(readlink "$root/etc/alternatives/editor.1.gz")" = /usr/share/man/man1/trel.1.gz ]'
check "prerm upgrade keeps the alternative" \
  eval 'maintainer_script prerm upgrade && [ "$(editor_link)" = /usr/bin/trel ]'
check "prerm remove succeeds" maintainer_script prerm remove
check "after removal no editor alternative is left" \
  eval '[ -z "$(listed_alternatives)" ] && [ ! -e "$root/etc/alternatives/editor" ] &&
        [ ! -L "$root/etc/alternatives/editor" ]'

echo "passed: $passed, failed: $failed"
[ "$failed" -eq 0 ]
