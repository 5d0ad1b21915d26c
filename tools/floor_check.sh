#!/usr/bin/env bash
# The floors of the house: every quoted include of the program's sources goes to its own
# folder, to a lower floor of tools/floors.txt, or to a header that the table allows across;
# and no cycle of includes joins files of two folders (a file and its header are one node).
set -euo pipefail
cd "${1:-.}"
git ls-files '*.cc' '*.h' | grep -vE '^(tests|bench|build)/' |
  xargs grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1 \2/' |
  awk -v table="${FLOOR_TABLE:-tools/floors.txt}" '
function folder(p) { return index(p, "/") ? substr(p, 1, index(p, "/") - 1) : "" }
function node(p) { sub(/\.(cc|h)$/, "", p); return p }
BEGIN {
  while ((getline line < table) > 0) {
    sub(/#.*/, "", line)
    if (line ~ /^[[:space:]]*$/) continue
    k = split(line, w, /[[:space:]]+/)
    if (line ~ /\//) { across[w[1] " " w[2]] = 1; continue }
    n++
    for (i = 1; i <= k; i++) if (w[i] != "") floor_of[w[i]] = n
  }
}
{
  from = $1; to = $2; ff = folder(from); tf = folder(to)
  if (tf == "") next                              # the generated trel_version.h
  if (!(ff in floor_of)) { print from ": folder " ff " is not in " table; bad = 1; next }
  if (!(tf in floor_of)) { print from ": includes " to ", whose folder is not in " table; bad = 1; next }
  if (ff != tf && floor_of[tf] >= floor_of[ff] && !((ff " " to) in across)) {
    print from ": includes " to (floor_of[tf] > floor_of[ff] ? " (up)" : " (across)"); bad = 1
  }
  a = node(from); b = node(to)
  if (a != b && !((a, b) in edge)) { edge[a, b] = 1; out[a] = out[a] " " b }
  nodes[a] = 1; nodes[b] = 1
}
# Tarjan, iterative: a strongly connected set holding files of two folders is a cycle across folders.
function visit(v,    sp, w, lst, cnt, member, folders, f, text, x) {
  sp = 0; stack_call[++sp] = v; pos[sp] = 0
  idx[v] = low[v] = ++counter; st[++top] = v; on[v] = 1
  while (sp > 0) {
    v = stack_call[sp]
    cnt = split(out[v], lst, " ")
    if (pos[sp] < cnt) {
      w = lst[++pos[sp]]
      if (!(w in idx)) { idx[w] = low[w] = ++counter; st[++top] = w; on[w] = 1; stack_call[++sp] = w; pos[sp] = 0 }
      else if (on[w] && idx[w] < low[v]) low[v] = idx[w]
      continue
    }
    if (low[v] == idx[v]) {
      delete folders; text = ""
      do { member = st[top--]; on[member] = 0; folders[folder(member)] = 1; text = text " " member } while (member != v)
      f = 0; for (x in folders) f++
      if (f > 1) { print "a cycle of includes joins folders:" text; bad = 1 }
    }
    sp--
    if (sp > 0 && low[v] < low[stack_call[sp]]) low[stack_call[sp]] = low[v]
  }
}
END {
  for (v in nodes) if (!(v in idx)) visit(v)
  exit bad
}'
