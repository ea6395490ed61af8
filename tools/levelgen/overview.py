#!/usr/bin/env python3
"""Top-down maps of the levels, for looking at a route before driving it:
    overview.py OUT_DIR [LEVEL ...]
writes OUT_DIR/level_N.png: the ground shaded by height and slope, the road worn brown, the
walls red, the start white and the parking entrance yellow, one pixel every 3 m, north up."""
import math
import pathlib
import struct
import sys
import zlib

import routes
import world

PIXEL = 3.0


def png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def overview(n, out):
    r = routes.route(n)
    look = r.look
    w, h = int(r.size[0] / PIXEL), int(r.size[1] / PIXEL)
    ground = r.groundfield
    heights = [[ground.sample_at(x * PIXEL, z * PIXEL) for x in range(w)] for z in range(h)]
    lo = min(v[0] for row in heights for v in row)
    hi = max(v[0] for row in heights for v in row)
    walls = world.edges(n)["children"]
    wx = sorted(o["position"][0] for o in walls[:2])
    wz = sorted(o["position"][2] for o in walls[2:])
    rows = []
    for z in range(h - 1, -1, -1):  # north (+Z) up
        row = []
        for x in range(w):
            height, worn = heights[z][x]
            shade = 0.75 + 0.35 * (height - lo) / max(1e-3, hi - lo)
            east = heights[z][min(w - 1, x + 1)][0] - height
            shade *= 1 - max(-0.3, min(0.3, east / PIXEL))
            colour = [g + (d - g) * worn for g, d in zip(look["grass"], look["dirt"])]
            px, pz = x * PIXEL, z * PIXEL
            if any(abs(px - v) < PIXEL for v in wx) and wz[0] <= pz <= wz[1] or \
               any(abs(pz - v) < PIXEL for v in wz) and wx[0] <= px <= wx[1]:
                colour, shade = [0.8, 0.1, 0.1], 1
            for pose, mark in ((r.start, [1, 1, 1]), (r.parking, [1, 0.85, 0.1])):
                if math.dist((px, pz), (pose.position[0], pose.position[2])) < 5:
                    colour, shade = mark, 1
            row += [max(0, min(255, int(c * shade * 255))) for c in colour]
        rows.append(row)
    png(out / f"level_{n}.png", w, h, rows)


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for n in [int(a) for a in sys.argv[2:]] or range(1, len(routes.LEVELS) + 1):
        overview(n, out)


if __name__ == "__main__":
    main()
