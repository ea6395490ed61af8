#!/usr/bin/env python3
"""Writes the truck's cargo loads (content/templates/cargo_*.json) from the table below.

Every load lies loose on the bed, packed against the headboard. The bottom layer leans on the
bed's low rim; a top layer stands clear above it, held only by its friction on the layer beneath:
it stays on through a lane change or a hard stop and goes over the side in a full-lock swerve.
Barrels are tall enough to tip over the rim by themselves and ride in one layer. The two mixed
loads are then made from these by the level generator's own recipe.
"""
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
CONTENT = HERE.parent.parent / "content"
sys.path.insert(0, str(HERE.parent / "levelgen"))

BED_TOP = 0.05  # the bed floor's top, above the truck's origin
GAP = 0.02      # each item starts this far above what it rests on and settles
FRICTION = 0.7
FRICTIONS = {"cargo_wood": 1.0}  # rough-sawn logs grip one another
HEADBOARD = 0.75       # the headboard's face, ahead of the truck's origin


def rows(depth, count):
    """Rows packed back from the headboard, a few centimetres apart."""
    return [round(HEADBOARD - GAP - depth / 2 - k * (depth + 2 * GAP), 3) for k in range(count)]


def boxes(width, depth, count):
    """Two columns side by side, packed back from the headboard."""
    return [(x, z) for z in rows(depth, count) for x in (-width / 2 - GAP, width / 2 + GAP)]


def ridge(depth, count):
    """One column down the middle, each item bridging the two columns beneath."""
    return [(0.0, z) for z in rows(depth, count)]


# name, item, mesh, material, size (x, y, z), mass, bottom layer (x, z), top layer (x, z)
LOADS = [
    ("sandbags", "Sandbag", "box", "cargo_sandbag", (0.8, 0.3, 0.5), 25, boxes(0.8, 0.5, 3), ridge(0.5, 2)),
    ("barrels", "Barrel", "cylinder", "cargo_barrel", (0.7, 0.9, 0.7), 60, boxes(0.7, 0.7, 3), []),
    ("mines", "VehicleMine", "box", "cargo_mine", (0.5, 0.15, 0.5), 12, boxes(0.5, 0.5, 3), ridge(0.5, 2)),
    ("wood", "WoodLog", "box", "cargo_wood", (0.35, 0.35, 2.6), 35,
     [(x, -0.8) for x in (-0.6, -0.2, 0.2, 0.6)], [(x, -0.8) for x in (-0.4, 0.0, 0.4)]),
    ("missiles", "Missile", "box", "cargo_missile", (0.4, 0.4, 2.6), 80,
     [(x, -0.8) for x in (-0.55, 0.0, 0.55)], [(x, -0.8) for x in (-0.275, 0.275)]),
    ("medical", "MedicalBox", "box", "cargo_medical", (0.6, 0.4, 0.5), 10, boxes(0.6, 0.5, 3), ridge(0.5, 2)),
    ("ammunition", "AmmoBox", "box", "cargo_ammo", (0.7, 0.35, 0.45), 25, boxes(0.7, 0.45, 3), ridge(0.45, 2)),
]


def item(name, mesh, material, size, mass, x, y, z):
    collider = ({"type": "CylinderCollider", "radius": 0.5, "height": 1} if mesh == "cylinder"
                else {"type": "BoxCollider", "size": [1, 1, 1]})
    collider["material"] = {"friction": FRICTIONS.get(material, FRICTION), "bounciness": 0}
    return {"name": name, "tag": "Assests", "position": [x, round(y, 4), z],
            "components": [{"type": "Rigidbody", "mass": mass}, collider,
                           {"type": "MeshRenderer", "mesh": f"builtin/{mesh}", "material": f"materials/{material}.json"}],
            "scale": list(size)}


def load(item_name, mesh, material, size, mass, bottom, top):
    height = size[1]
    layers = [(bottom, BED_TOP + GAP + height / 2), (top, BED_TOP + 2 * GAP + height * 1.5)]
    spots = [(x, y, z) for spots, y in layers for x, z in spots]
    return {"name": "Cargo", "children": [item(f"{item_name}{i + 1}", mesh, material, size, mass, *spot)
                                          for i, spot in enumerate(spots)]}


def main(root=CONTENT):
    for name, *description in LOADS:
        (root / f"templates/cargo_{name}.json").write_text(json.dumps(load(*description), indent=1) + "\n")
    import levelgen
    levelgen.mixed_load("missiles_medical", "missiles", "medical", root)
    levelgen.mixed_load("missiles_ammunition", "missiles", "ammunition", root)


if __name__ == "__main__":
    main()
