#!/usr/bin/env python3
"""Reruns the level generator into a scratch folder and fails when a committed file it writes
differs: the levels in content/ are what their descriptions make, never edited by hand."""
import filecmp
import pathlib
import sys
import tempfile

import levelgen


def main():
    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch)
        (root / "templates").mkdir()
        (root / "scenes").mkdir()
        levelgen.main(root)
        stale = [str(f.relative_to(root)) for f in sorted(root.rglob("*.json"))
                 if not filecmp.cmp(f, levelgen.CONTENT / f.relative_to(root), shallow=False)]
    for name in stale:
        print(f"content/{name} differs from what tools/levelgen/levelgen.py makes; rerun it", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
