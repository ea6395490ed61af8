"""The levels' navmeshes, shipped in content/navmesh/level<N>.nav: baked by the game's own Recast
baker (`supplyrun bake-navmesh`) once levelgen has written the level scene, and checked without a
bake: each file's header and checksum here, its geometry key against the level as the game loads
it by `supplyrun bake-navmesh --check`."""
import os
import pathlib
import struct
import subprocess
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = 12
MAGIC = b"SRNAV002"  # engine/nav/NavMesh.cpp: "SRNAV" and the format's version
HEADER = struct.Struct("<8sQQII")  # magic, geometry key, payload size, CRC-32, reserved


def game(binary=None):
    """The supplyrun to bake with: the one named, $SUPPLYRUN, or the build tree's; None if unbuilt."""
    path = pathlib.Path(binary or os.environ.get("SUPPLYRUN") or ROOT / "build/app/supplyrun")
    return path if path.is_file() else None


def bake(content, binary=None):
    exe = game(binary)
    if not exe:
        print("navbake: no supplyrun built (./scripts/build build); content/navmesh left as it was", file=sys.stderr)
        return 1
    return subprocess.run([str(exe), "bake-navmesh", "--content", str(content)], check=False).returncode


def file_problems(content):
    """What is wrong with each shipped file on its own: missing, cut short, of another version, a bad checksum."""
    problems = []
    for n in range(1, LEVELS + 1):
        name = f"navmesh/level{n}.nav"
        path = content / name
        if not path.is_file():
            problems.append(f"content/{name} is missing")
            continue
        data = path.read_bytes()
        if len(data) < HEADER.size:
            problems.append(f"content/{name} is corrupt (cut short)")
            continue
        magic, _key, size, crc, _ = HEADER.unpack_from(data)
        if magic != MAGIC:
            word = "of a wrong version" if magic[:5] == MAGIC[:5] else "not a navmesh"
            problems.append(f"content/{name} is {word}")
        elif size != len(data) - HEADER.size or zlib.crc32(data[HEADER.size:]) != crc:
            problems.append(f"content/{name} is corrupt (its size or checksum does not match)")
    return problems


def check(content, binary=None):
    """Every problem of the shipped navmeshes; the geometry keys only when a supplyrun is at hand."""
    problems = file_problems(content)
    exe = game(binary)
    if not problems and exe:
        run = subprocess.run([str(exe), "bake-navmesh", "--check", "--content", str(content)],
                             capture_output=True, text=True, check=False)
        problems += [line for line in run.stderr.splitlines() if line.startswith("content/")]
        if run.returncode and not problems:
            problems.append(f"supplyrun bake-navmesh --check failed: {run.stderr.strip()}")
    return problems


if __name__ == "__main__":
    sys.exit(bake(ROOT / "content"))
