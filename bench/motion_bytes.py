#!/usr/bin/env python3
"""Bytes an editor writes to the terminal for cursor walks and page motions.

Runs each editor on the 1,000,000-line file in an 80 x 25 pseudo-terminal of the
shared editor benchmark (editor_bench.py, whose recipes and test files it uses),
sends one key per write and waits until the editor is idle before the next key:
60 x CurDn from line 1 (37 of them scroll), 60 x CurUp back, 40 x CurRight,
40 x CurLeft, 10 x PageDn, 10 x PageUp.  Prints a markdown table of the bytes.

usage: motion_bytes.py --binary build/bench/trel [--harness DIR] [editor ...]
       (editors default to vim and trel; the harness directory defaults to
       ../shared/bench beside the repository)
"""
import argparse
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

ap = argparse.ArgumentParser()
ap.add_argument("--binary", required=True, help="the trel binary")
ap.add_argument("--harness", default=os.path.join(HERE, "..", "..", "shared", "bench"))
ap.add_argument("editors", nargs="*", default=["vim", "trel"])
args = ap.parse_args()
sys.path.insert(0, os.path.abspath(args.harness))
import editor_bench as eb  # noqa: E402

path = os.path.join("/tmp/bench-files", "lines1m.txt")
if not os.path.exists(path):
    sys.exit("run editor_bench.py once first: it makes %s" % path)

STEPS = [("down x60", b"B", 60), ("up x60", b"A", 60), ("right x40", b"C", 40),
         ("left x40", b"D", 40), ("page down x10", b"6~", 10), ("page up x10", b"5~", 10)]

results = {}
for editor in args.editors:
    recipe = eb.RECIPES[editor]
    binary = os.path.abspath(args.binary) if editor == "trel" else recipe.binary
    dirs = eb.make_run_dirs()
    session = eb.PtySession(recipe.argv(binary, path, dirs), dirs["env"], dirs["work"])
    session.start()
    session.wait_until(eb.contains("0000001"), 30, "first screen")
    session.wait_idle(0.2, 10)
    counts = {}
    for name, key, times in STEPS:
        before = session.nbytes
        for _ in range(times):
            session.send(b"\x1b[" + key)
            session.wait_idle(0.03, 5)
        counts[name] = session.nbytes - before
    session.kill()
    session.close()
    shutil.rmtree(dirs["base"], ignore_errors=True)
    results[editor] = counts

print("| editor | " + " | ".join(name for name, _, _ in STEPS) + " |")
print("|---|" + "---|" * len(STEPS))
for editor in args.editors:
    print("| %s | " % editor + " | ".join(str(results[editor][name]) for name, _, _ in STEPS) + " |")
