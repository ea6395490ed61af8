#!/usr/bin/env python3
"""Writes tests/route/content/scenes/route_test.json: the parking test's ground, truck, load,
play controller and panels, with the route's pieces round the truck's lane along +Z.

  x = 0     the truck from z = -20, checkpoints at z = 0, 15, 30, a parked jeep at 45, the
            parking place at 60
  x = 30    a jeep shuttling between three points 12 m apart
  x = -30   a jeep driving up to a camp entrance ("Base_Collider") at z = 52
  x = 60    a jeep driving down along -Z, with a spare "Base_Collider" box kept far away
  z = -20   a jeep across the truck's start, standing until a test gives it a speed
Rerun after changing it."""
import copy
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tools/levelgen"))
import route_pieces  # noqa: E402


def obj(name, components=(), children=(), **extra):
    return route_pieces.obj(name, components, children, **extra)


def agent(name, x, lane, speed=6, start=None, across=None):
    """A jeep of the template's make with its own points, driving the lane at x (or, given
    `across` as a z, the lane across the field at that z, its points then being x)."""
    root = f"Agents/{name}"
    t = json.loads((ROOT / "content" / route_pieces.JEEP).read_text())
    jeep = copy.deepcopy(t["children"][0])
    jeep["position"] = [x, 0, lane[0] if start is None else start] if across is None else [lane[0], 0, across]
    for c in jeep["components"]:
        if c["type"] == "NavigationScript":
            c["points"] = [f"{root}/Points/Point{i + 1}" for i in range(len(lane))]
        if c["type"] == "NavAgent":
            c["speed"] = speed
        if c["type"] == "RouteWheels":
            c["wheels"] = [w.replace("JeepRoute/Jeep", f"{root}/Jeep") for w in c["wheels"]]
    spot = (lambda v: [x, 0, v]) if across is None else (lambda v: [v, 0, across])
    points = obj("Points", children=[obj(f"Point{i + 1}", position=spot(v)) for i, v in enumerate(lane)])
    return obj(name, children=[jeep, points])


def main():
    route_pieces.write_templates()
    base = json.loads((ROOT / "tests/content/scenes/parking_test.json").read_text())
    objects = [o for o in base["objects"] if o["name"] != "ParkingPlace"]
    ground = objects[0]
    ground["components"].append({"type": "NavSurface", "walkable": True})
    canvas = next(o for o in objects if o["name"] == "Canvas")
    panel = next(c for c in canvas["children"] if c["name"] == "GamePlayPanel")
    panel["children"].append(route_pieces.guide("Canvas/GamePlayPanel/"))
    spots = [([0, 0, z], 0) for z in (0, 15, 30)]
    objects += [
        route_pieces.checkpoint_list("Checkpoints", spots, ""),
        {"name": "ParkingPlace", "template": "templates/parking_zone.json", "position": [0, 0, 60]},
        {"name": "CampEntrance", "template": route_pieces.CAMP_ENTRANCE, "position": [-32, 0, 52]},
        obj("Agents", children=[
            agent("Parked", 0, [45]),
            # Off the navmesh's tile seams by a little: an agent that lands exactly on a seam sticks.
            agent("Shuttle", 30, [0.3, 12.3, 24.3]),
            agent("Halter", -30, [0.3, 50]),
            agent("Reverser", 60, [40, 0]),
            # Across the truck's start, waiting (speed 0) until a test sends it.
            agent("Rammer", 0, [16, -16], speed=0, across=-20.3),
        ]),
        obj("SpareBase", children=[obj("Base_Collider", [{"type": "BoxCollider", "size": [8, 3, 1]}],
                                       position=[200, 1.5, 200])]),
        # A walkable block too high to climb onto: its top is navmesh no agent can reach.
        obj("Island", [{"type": "BoxCollider", "size": [10, 3, 10]}, {"type": "NavSurface", "walkable": True}],
            position=[-80, 1.5, 80]),
        obj("Zebra", [{"type": "BoxCollider", "size": [0.7, 1.4, 1.6]}, {"type": "Rigidbody", "mass": 200}],
            tag="Animals", position=[-12, 0.8, -12]),
    ]
    out = HERE / "content/scenes/route_test.json"
    out.write_text(json.dumps({"objects": objects}, indent=1) + "\n")


if __name__ == "__main__":
    main()
