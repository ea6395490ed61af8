#!/usr/bin/env python3
"""The frame's cost as the scenery grows: `supplyrun --benchmark --scatter N` for N = 1, 4 and 16
(or those given), each flown RUNS times under Xvfb on Mesa's software renderer with two threads;
prints the median of the runs' frame-time percentiles and each density's p50 against 1x.

    bench/render/scatter_table.py [--supplyrun build/app/supplyrun] [--level 6] [--runs 3] [1 4 16]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import tempfile

LINE = re.compile(r"frame time p50 ([\d.]+) ms, p95 ([\d.]+) ms, p99 ([\d.]+) ms; (\d+) draw calls and (\d+) triangles")


def fly(supplyrun, level, scatter):
    data = tempfile.mkdtemp(prefix="supplyrun-scatter-")
    try:
        env = dict(os.environ, LP_NUM_THREADS="2", ALSOFT_DRIVERS="null")
        out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", supplyrun, "--data-dir", data,
                              "--benchmark", "--no-explosion", "--level", str(level), "--scatter", str(scatter)],
                             env=env, capture_output=True, text=True, check=True).stdout
    finally:
        shutil.rmtree(data, ignore_errors=True)
    found = LINE.search(out)
    if not found:
        raise SystemExit(f"no frame times in the benchmark's report:\n{out}")
    return [float(v) for v in found.groups()]


def main():
    args = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    args.add_argument("--supplyrun", default="build/app/supplyrun")
    args.add_argument("--level", type=int, default=6)
    args.add_argument("--runs", type=int, default=3)
    args.add_argument("scatter", type=int, nargs="*", default=[1, 4, 16])
    a = args.parse_args()
    rows = []
    for n in a.scatter:
        runs = [fly(a.supplyrun, a.level, n) for _ in range(a.runs)]
        rows.append((n, [statistics.median(r[k] for r in runs) for k in range(5)]))
        print(f"scatter {n}x: " + "; ".join(f"p{p} " + " ".join(f"{r[k]:.1f}" for r in runs) + " ms"
                                            for k, p in enumerate((50, 95, 99))), flush=True)
    base = rows[0][1][0]
    print(f"\nlevel {a.level}, median of {a.runs} runs, 1280x720, LP_NUM_THREADS=2")
    print("scatter |  p50 ms |  p95 ms |  p99 ms | draws | triangles | p50 vs first")
    for n, (p50, p95, p99, draws, tris) in rows:
        print(f"{n:>6}x | {p50:7.1f} | {p95:7.1f} | {p99:7.1f} | {draws:5.0f} | {tris:9.0f} | {p50 / base:5.2f}x")


if __name__ == "__main__":
    main()
