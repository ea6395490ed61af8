#!/usr/bin/env python3
"""Reruns the level and cargo generators into a scratch folder and fails when a committed file
they write differs: the levels and loads in content/ are what their descriptions make, never
edited by hand; the navmeshes shipped with the levels are what the game bakes of them."""
import filecmp
import pathlib
import sys
import tempfile

import levelgen
import navbake

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "cargogen"))
import cargogen  # noqa: E402


def main():
    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch)
        (root / "templates").mkdir()
        (root / "scenes").mkdir()
        cargogen.main(root)
        levelgen.main(root)
        stale = [str(f.relative_to(root)) for f in sorted(root.rglob("*.json"))
                 if not filecmp.cmp(f, levelgen.CONTENT / f.relative_to(root), shallow=False)]
    for name in stale:
        maker = "tools/cargogen/cargogen.py" if name.startswith("templates/cargo_") else "tools/levelgen/levelgen.py"
        print(f"content/{name} differs from what {maker} makes; rerun it", file=sys.stderr)
    # The navmeshes: their files here; their geometry keys by the game named on the command line.
    navmesh = navbake.check(levelgen.CONTENT, sys.argv[1] if len(sys.argv) > 1 else None)
    for line in navmesh:
        print(line if "rerun" in line else f"{line}; rerun tools/levelgen/levelgen.py with the game built", file=sys.stderr)
    return 1 if stale or navmesh else 0


if __name__ == "__main__":
    sys.exit(main())
