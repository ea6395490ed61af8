#!/usr/bin/env python3
"""Writes tests/content/scenes/autopilot_curve.json, the autopilot's test level: level 1's set-up and
panels on a road that bends a quarter circle between fences, a stand-in mine on the line a
driver would take through the bend, and a parking place entered along +X; and
tests/content/scenes/autopilot_blocked.json, the same with a fence across the road, a level no route
gets through; and tests/content/scenes/autopilot_launcher.json, the bend's set-up on a straight road
with a missile launcher firing across it. Rerun after a change (`autopilotgen.py launcher` writes
the launcher's level alone, from the bend's)."""
import copy
import json
import math
import sys

import hazards
import levelgen as lg

ROAD_HALF_WIDTH = 7.0
ARC_CENTRE, ARC_RADIUS = (85.0, 45.0), 45.0
TEST_SCENES = lg.CONTENT.parent / "tests/content/scenes"  # test levels, not the game's


def road():
    """The road's centre line: north from the start, a quarter circle east, then straight on."""
    points = [(40.0, 14.0), (40.0, 45.0)]
    for k in range(1, 10):
        a = math.radians(10 * k)
        points.append((ARC_CENTRE[0] - ARC_RADIUS * math.cos(a), ARC_CENTRE[1] + ARC_RADIUS * math.sin(a)))
    points.append((146.0, 90.0))
    return points


def fence(name, a, b):
    """A straight piece of fence from a to b, a metre longer at each end so the bends close."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az) + 2.0
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    return lg.obj(name, [{"type": "BoxCollider", "size": [0.4, 2.0, length]},
                         {"type": "MeshRenderer", "mesh": "builtin/box", "castShadows": False}],
                  position=[(ax + bx) / 2, 1.0, (az + bz) / 2], rotation=[0, yaw, 0], scale=[1, 1, 1])


def fences(points):
    out = []
    for side in (-1, 1):
        for i in range(len(points) - 1):
            (ax, az), (bx, bz) = points[i], points[i + 1]
            d = math.hypot(bx - ax, bz - az)
            nx, nz = (bz - az) / d, -(bx - ax) / d  # to the right of the way along
            o = side * ROAD_HALF_WIDTH
            out.append(fence(f"Fence{'LR'[side > 0]}{i + 1}", (ax + nx * o, az + nz * o), (bx + nx * o, bz + nz * o)))
    first, last = points[0], points[-1]
    out.append(fence("FenceStart", (first[0] - ROAD_HALF_WIDTH, first[1]), (first[0] + ROAD_HALF_WIDTH, first[1])))
    out.append(fence("FenceEnd", (last[0], last[1] - ROAD_HALF_WIDTH), (last[0], last[1] + ROAD_HALF_WIDTH)))
    return out


def stand_in_mine():
    """Half a metre of trigger where the line through the bend runs, tagged as the autopilot's
    test rules name it: a mine as the truck sees it, without the explosion."""
    a = math.radians(45)
    r = ARC_RADIUS - ROAD_HALF_WIDTH + 2.4
    return lg.obj("StandInMine", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
                                  {"type": "MeshRenderer", "mesh": "builtin/sphere"}],
                  tag="StandInMine", position=[ARC_CENTRE[0] - r * math.cos(a), 0.25, ARC_CENTRE[1] + r * math.sin(a)],
                  scale=[1, 0.5, 1])


LAUNCHER_ROAD = [(40.0, 14.0), (40.0, 170.0)]
LAUNCHER_AT = 70.0  # metres along the road to the line of fire
# Its trigger 4 m nearer the line than on the levels: the missile meets a truck driving on at the
# careful pace, which shows it is waiting that keeps the truck whole.
LAUNCHER_TRIGGER_AT = hazards.LAUNCHER_VOLUME_AT + 4
LAUNCHER_PARKING = [40.0, 0.0, 150.0]  # entered along +Z


def launcher_scene(bend):
    """The bend's set-up, panels and trucks on a straight road between fences, a launcher on its
    right firing across it, and the parking place at its end."""
    scene = copy.deepcopy(bend)
    level = next(o for o in scene["objects"] if o["name"] == "Level1")
    ground_path = "templates/autopilot_launcher_ground.json"
    kept = []
    for c in level["children"]:
        if c["name"].startswith("Fence") or c["name"] == "StandInMine":
            continue
        if c["name"] == "Ground":
            for comp in c["components"]:
                if "heightField" in comp:
                    comp["heightField"] = ground_path
        if c["name"] == "Destination":
            c["children"][0]["position"] = LAUNCHER_PARKING
            c["children"][0]["rotation"] = [0, 0, 0]
        kept.append(c)
    road = hazards.Road([[x, 0, z] for x, z in LAUNCHER_ROAD])
    (x, z) = LAUNCHER_ROAD[-1]
    walls = [f for f in fences(LAUNCHER_ROAD) if f["name"] != "FenceEnd"]
    walls.append(fence("FenceEnd", (x - ROAD_HALF_WIDTH, z), (x + ROAD_HALF_WIDTH, z)))  # across the road's end
    launcher = hazards.launcher(road, LAUNCHER_AT)
    launcher["overrides"] = {"BoxCollider": hazards.trigger(hazards.LAUNCHER_VOLUME, (LAUNCHER_TRIGGER_AT, None,
                                                                                       hazards.LAUNCHER_OFFSET))}
    del launcher["overrides"]["BoxCollider"]["type"]
    level["children"] = kept + walls + [launcher]
    start = next(c for c in kept if c["name"] == "Start")["position"]
    ground = {"resolution": 65, "size": [200, 200], "amplitude": 1.5, "frequency": 0.02, "octaves": 2, "seed": 3,
              "base": 0,
              "flats": [{"center": [start[0], start[2]], "radius": 10, "falloff": 8, "height": 0},
                        {"center": [LAUNCHER_PARKING[0], LAUNCHER_PARKING[2] + 4], "radius": 14, "falloff": 8,
                         "height": 0}],
              "paths": [{"points": [[x, 0, z] for x, z in LAUNCHER_ROAD], "width": 12, "falloff": 6}]}
    return scene, ground_path, ground


def write_launcher_scene():
    bend = json.loads((TEST_SCENES / "autopilot_curve.json").read_text())
    scene, ground_path, ground = launcher_scene(bend)
    (TEST_SCENES / "autopilot_launcher.json").write_text(json.dumps(scene, indent=1) + "\n")
    (lg.CONTENT / ground_path).write_text(json.dumps(ground, indent=1) + "\n")


def main():
    points = road()
    lg.LEVELS = 1
    lg.SCENERY = 0
    lg.START = [40.0, 1.0, 22.0]
    lg.PARKING = [122.0, 0.0, 90.0]
    lg.GROUND = "templates/autopilot_curve_ground.json"
    scene = lg.scene()
    level = next(o for o in scene["objects"] if o["name"] == "Level1")
    level["children"] = [c for c in level["children"] if not c["name"].startswith(("AnimalPoints", "Scenery"))]
    for c in level["children"]:
        if c["name"] == "Destination":
            c["children"][0]["rotation"] = [0, 90, 0]  # entered along +X
    level["children"] += fences(points) + [stand_in_mine()]
    ground = {"resolution": 65, "size": [200, 200], "amplitude": 1.5, "frequency": 0.02, "octaves": 2, "seed": 3,
              "base": 0,
              "flats": [{"center": [lg.START[0], lg.START[2]], "radius": 10, "falloff": 8, "height": 0},
                        {"center": [128.0, 90.0], "radius": 14, "falloff": 8, "height": 0}],
              "paths": [{"points": [[x, 0, z] for x, z in points], "width": 12, "falloff": 6}]}
    (TEST_SCENES / "autopilot_curve.json").write_text(json.dumps(scene, indent=1) + "\n")
    blocked = copy.deepcopy(scene)
    next(o for o in blocked["objects"] if o["name"] == "Level1")["children"].append(
        fence("FenceAcross", (100.0, 90.0 - ROAD_HALF_WIDTH - 1), (100.0, 90.0 + ROAD_HALF_WIDTH + 1)))
    (TEST_SCENES / "autopilot_blocked.json").write_text(json.dumps(blocked, indent=1) + "\n")
    (lg.CONTENT / lg.GROUND).write_text(json.dumps(ground, indent=1) + "\n")
    write_launcher_scene()


if __name__ == "__main__":
    write_launcher_scene() if sys.argv[1:] == ["launcher"] else main()
