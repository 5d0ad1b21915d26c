#!/usr/bin/env python3
# Runs the shared editor benchmark with a second Trel recipe, "trel-main",
# so that an older build and a newer one are measured in the same run,
# interleaved with the peers:
#   python3 bench/editor_bench_beside.py --editor all,trel-main \
#     --binary build/bench/trel --binary trel-main=OLD/trel
# Every other argument is the harness's own.  The harness is looked for in
# ../shared/bench beside the checkout, or in $EDITOR_BENCH_DIR.
import copy
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get("EDITOR_BENCH_DIR",
                                  os.path.join(here, "..", "..", "shared", "bench")))
import editor_bench  # noqa: E402

older = copy.copy(editor_bench.R_trel())
older.name = "trel-main"
editor_bench.RECIPES[older.name] = older
sys.exit(editor_bench.main())
