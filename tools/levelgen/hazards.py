#!/usr/bin/env python3
"""The road's hazards: land mines with their warning zones, ambience zones, missile launchers and
barrier gates. Writes their templates (content/templates/) and the hazards' test scene
(tests/hazards/content/scenes/) when run; levelgen.py asks `level_objects` what each level places
along its road and puts `warning_image` into the in-game panel."""
import json
import math
import pathlib

from sceneobj import obj

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
TEST_CONTENT = ROOT / "tests/hazards/content"

MINE = "templates/mine.json"
AMBIENCE = "templates/ambience_zone.json"
LAUNCHER = "templates/missile_launcher.json"
GATE = "templates/barrier_gate.json"
EXPLOSION = "templates/explosion.json"  # the blast effect, made with the particles
WARNING_IMAGE = "Canvas/GamePlayPanel/MinesWarning"

# Trigger sizes, in metres. A mine goes off when the truck's body passes over its plate: the
# volume is the plate's footprint and reaches up into the chassis, whose colliders ride above the
# wheels. Its warning zone shows the sign from 35 m before the mine to 35 m after it, across the
# whole road: zones overlap in a field, and the sign goes as soon as the truck leaves any one of
# them, so each must reach over a whole field of up to 30 m. A launcher hears the truck 8 to 32 m before its line of fire, so that the missile,
# launched when the 3 s siren ends, crosses the road about when a careful driver gets there. A
# gate opens for what comes within 18 m before its arm, time enough for the 1.5 s lift.
MINE_VOLUME = [0.8, 3.0, 0.8]
WARNING_ZONE = [20.0, 4.0, 70.0]
LAUNCHER_OFFSET = 12.0  # from the road's middle to the launcher
LAUNCHER_VOLUME = [24.0, 6.0, 12.0]
LAUNCHER_VOLUME_AT = -20.0  # along the road, from the line of fire
GATE_VOLUME = [10.0, 4.0, 24.0]
GATE_VOLUME_AT = -6.0
AMBIENCE_VOLUME = [30.0, 8.0, 12.0]


def trigger(size, center=(0.0, None, 0.0)):
    c = [center[0], size[1] / 2 if center[1] is None else center[1], center[2]]
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": c}


def model(mesh, shadows=True):
    return {"type": "MeshRenderer", "mesh": mesh, "castShadows": shadows}


# ---- Templates --------------------------------------------------------------------------------

def mine():
    """A plate mine half sunk in the road, with the warning zone around it."""
    return obj("Mine", [
        {"type": "StandOnGround"},  # roads climb and dip; the mine lies on this one
        trigger(MINE_VOLUME),
        {"type": "AudioSource", "spatialBlend": 1, "minDistance": 10, "volume": 1},
        {"type": "MinesScript", "audio1": "audio/mine_click.wav", "audio2": "audio/explosion.wav",
         "explosion1": EXPLOSION},
        model("models/mine", shadows=False),
    ], [
        obj("WarningZone", [trigger(WARNING_ZONE), {"type": "ExplosionScript", "exploImg": WARNING_IMAGE}]),
    ])


def ambience_zone():
    """Switches on distant military sounds for good when the truck drives in (a level may give
    it another clip through an override of its AudioSource)."""
    return obj("AmbienceZone", [
        {"type": "StandOnGround"},
        trigger(AMBIENCE_VOLUME),
        {"type": "AudioSource", "clip": "audio/distant_firing.wav", "loop": True, "playOnEnable": True,
         "enabled": False, "spatialBlend": 0, "volume": 0.7},
        {"type": "MilitarySoundEffects", "audiosoce": "AmbienceZone"},
    ])


def missile_launcher():
    """A launcher trailer beside the road, its rail and missile along its own +Z across the road,
    which runs along its +X at LAUNCHER_OFFSET in front of it."""
    missile = obj("Missile", [
        {"type": "Rigidbody", "mass": 80, "isKinematic": True},
        {"type": "BoxCollider", "size": [0.34, 0.34, 2.6]},
        model("models/missile"),
    ], position=[0, 2.05, 0.4])
    return obj("MissileLauncher", [
        {"type": "StandOnGround"},  # beside the road the hills rise
        trigger(LAUNCHER_VOLUME, (LAUNCHER_VOLUME_AT, None, LAUNCHER_OFFSET)),
        {"type": "AudioSource", "clip": "audio/launcher_siren.wav", "enabled": False, "playOnEnable": True,
         "loop": False, "spatialBlend": 1, "minDistance": 20, "volume": 1},
        {"type": "MissileFireScirpt", "missile": "MissileLauncher/Missile", "fire": "audio/launch_roar.wav"},
    ], [
        obj("Body", [{"type": "BoxCollider", "size": [2.2, 1.2, 4.2], "center": [0, 0.9, 0]},
                     model("models/launcher")]),
        missile,
    ])


def barrier_gate():
    """A gate across a road running along its +Z: the striped arm lifts while "Enter" is set and
    drops once it is cleared; the beacon pulses while "Exit" is set."""
    lift = {"name": "lift", "length": 1.5, "parameter": "Enter", "mode": "hold",
            "curves": [{"target": "Arm", "property": "localEuler",
                        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 0, 80]}]}]}
    beacon = {"name": "beacon", "length": 0.5, "parameter": "Exit", "mode": "loop",
              "curves": [{"target": "Post/Beacon", "property": "localScale",
                          "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [1.5, 1.5, 1.5]},
                                   {"time": 0.5, "value": [1, 1, 1]}]}]}
    return obj("BarrierGate", [
        {"type": "StandOnGround"},
        trigger(GATE_VOLUME, (0, None, GATE_VOLUME_AT)),
        {"type": "Animator", "parameters": {"Enter": False, "Exit": False}, "clips": [lift, beacon]},
        {"type": "barierrScript", "anim": "BarrierGate"},
    ], [
        obj("Post", [{"type": "BoxCollider", "size": [0.7, 1.3, 0.7], "center": [0, 0.65, 0]},
                     model("models/barrier_post")],
            [obj("Beacon", [model("models/beacon", shadows=False)], position=[0, 1.28, 0])],
            position=[-4.6, 0, 0]),
        obj("Arm", [model("models/barrier_arm")], position=[-4.6, 1.1, 0]),
        obj("Rest", [{"type": "BoxCollider", "size": [0.7, 1.3, 0.7], "center": [0, 0.65, 0]},
                     model("models/barrier_post")], position=[4.6, 0, 0], scale=[1, 0.82, 1]),
    ])


def mine_sign(name, position, yaw):
    return obj(name, [model("models/mine_sign"), {"type": "StandOnGround"}], position=position, rotation=[0, yaw, 0])


def warning_image():
    """The in-game panel's "mines ahead" sign, shown while the truck is in a warning zone."""
    return obj("MinesWarning", [
        {"type": "Widget", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [0, -190], "size": [150, 150]},
        {"type": "Image", "sprite": "sprites/mines_ahead.png"},
    ], [obj("MinesWarningText", [
        {"type": "Widget", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [0, 95], "size": [300, 40]},
        {"type": "Text", "text": "MINES AHEAD", "fontSize": 28, "alignment": "center"},
    ])], active=False)


TEMPLATES = {MINE: mine, AMBIENCE: ambience_zone, LAUNCHER: missile_launcher, GATE: barrier_gate}


# ---- Placing them along a road ----------------------------------------------------------------

TRUCK_WIDTH = 2.3  # the widest truck's bed
# An attentive driver passes a mine with this much room on either side of the truck: the gap
# beside a mine's plate, to the next plate or to the road's edge, is at least this wide.
MINE_GAP = TRUCK_WIDTH + 2 * 1.0


class Road:
    """A road as a polyline of [x, y, z] or [x, y, z, width] points from the start to the parking
    place."""

    def __init__(self, points):
        self.points = [list(map(float, p[:3])) for p in points]
        self.widths = [float(p[3]) if len(p) > 3 else 9.0 for p in points]
        self.lengths = [0.0]
        for a, b in zip(self.points, self.points[1:]):
            self.lengths.append(self.lengths[-1] + math.dist((a[0], a[2]), (b[0], b[2])))

    @property
    def length(self):
        return self.lengths[-1]

    def _index(self, d):
        return max(k for k in range(len(self.points) - 1) if self.lengths[k] <= d) if len(self.points) > 1 else 0

    def width(self, distance):
        """The road's narrowest width within a metre of `distance`."""
        return min(self.widths[self._index(min(max(d, 0.0), self.length))] for d in (distance - 1, distance, distance + 1))

    def at(self, distance, side=0.0):
        """The point `distance` metres along the road and `side` metres to its right, with the
        road's heading there (yaw in degrees, 0 along +Z)."""
        d = min(max(distance, 0.0), self.length)
        i = self._index(d)
        a, b = self.points[i], self.points[min(i + 1, len(self.points) - 1)]
        span = self.lengths[i + 1] - self.lengths[i] if i + 1 < len(self.lengths) else 0.0
        t = (d - self.lengths[i]) / span if span > 0 else 0.0
        dx, dz = b[0] - a[0], b[2] - a[2]
        yaw = math.degrees(math.atan2(dx, dz)) if span > 0 else 0.0
        right = (math.cos(math.radians(yaw)), -math.sin(math.radians(yaw)))  # +X when heading +Z
        x = a[0] + dx * t + right[0] * side
        z = a[2] + dz * t + right[1] * side
        return [round(x, 2), 0.0, round(z, 2)], round(yaw, 2)


def passable(road, distance, side):
    """Whether a truck passes a mine `side` metres off the middle at `distance`, on one side of it
    or the other, without leaving the road."""
    half, plate = road.width(distance) / 2, MINE_VOLUME[0] / 2
    return max(half - (side + plate), (side - plate) + half) >= MINE_GAP


def mine_field(road, begin, length, offsets, name="MineField"):
    """Mines weaving across the road over `length` metres from `begin`, at the sideways
    `offsets` in turn, with a warning sign on each side of the road before the first."""
    children = []
    for i, side in enumerate(offsets):
        at = begin + length * i / max(len(offsets) - 1, 1)
        assert passable(road, at, side), f"{name}: a truck cannot pass Mine{i + 1} ({side} m off the middle)"
        p, yaw = road.at(at, side)
        children.append({"name": f"Mine{i + 1}", "template": MINE, "position": p, "rotation": [0, yaw, 0]})
    edge = road.width(begin - 18) / 2 + 1.5
    for k, side in enumerate((-edge, edge)):
        p, yaw = road.at(begin - 18, side)
        children.append(mine_sign(f"MineSign{k + 1}", p, yaw + 180))  # facing the oncoming truck
    return obj(name, children=children)


def launcher(road, distance, name="MissileLauncher"):
    """A launcher on the right of the road that fires across it at `distance` metres along it."""
    p, yaw = road.at(distance, LAUNCHER_OFFSET)
    # Its +X runs with the road, its rail (+Z) across it, to the left.
    return {"name": name, "template": LAUNCHER, "position": p, "rotation": [0, round(yaw - 90, 2), 0]}


def gate(road, distance, name="BarrierGate"):
    p, yaw = road.at(distance)
    return {"name": name, "template": GATE, "position": p, "rotation": [0, yaw, 0]}


def ambience(road, distance, clip=None, name="AmbienceZone"):
    p, yaw = road.at(distance)
    o = {"name": name, "template": AMBIENCE, "position": p, "rotation": [0, yaw, 0]}
    if clip:
        o["overrides"] = {"AudioSource": {"clip": clip}}
    return o


HELICOPTER = "audio/helicopter.wav"
# The road beyond the parking entrance: the place's length and a little more (see routes.py).
PAST_ENTRANCE = 14.0

# What each level places along its road, at metres from the road's first point (a negative
# distance counts back from the parking entrance; a distance between 0 and 1 is a fraction of the
# road, which keeps its place when the road's length changes):
#   fields    (begin, length, offsets across the road in turn), a warning sign before each;
#   launchers distances of their lines of fire; gates; ambience (distance, clip or None).
LEVEL_HAZARDS = {
    # A field mid-way on the straight, 13 m apart, a side in turn: a truck weaves through, a
    # straight line meets one.
    2: dict(fields=[(0.45, 65, [-2.2, 2.4, -0.6, 3.0, -2.8, 1.2])], ambience=[(0.3, None)]),
    # One on the first long straight, weaving; one on the narrow stretch below the hairpin, a line
    # left of the middle: the safe line hugs the right-hand edge.
    3: dict(fields=[(0.082, 60, [-2.0, 2.2, -1.6, 2.4, -2.2]), (0.453, 50, [-1.8, -2.0, -1.7, -1.9])],
            ambience=[(0.047, None), (0.412, None)]),
    # In the ruts of the forest track, left wheel's then right wheel's.
    4: dict(fields=[(380, 80, [1.3, -1.3, 1.3, -1.3, 1.3])], ambience=[(340, None)]),
    # Along the ridge's top.
    5: dict(fields=[(0.447, 60, [1.6, -1.6, 1.4, -1.8, 1.6])], ambience=[(0.411, None)]),
    # Three launchers across the long valley road; the open valley carries their noise.
    6: dict(launchers=[0.253, 0.547, 0.842], ambience=[(0.126, None)]),
    # A helicopter over the forest.
    7: dict(ambience=[(200, HELICOPTER)]),
    # From camp to camp: a gate leaving the first and entering the second, a launcher on the way.
    8: dict(gates=[30, -16], launchers=[0.55], ambience=[(0.4, HELICOPTER)]),
    # A short field outside the first camp.
    9: dict(gates=[30, -16], fields=[(60, 36, [-2.6, 2.4, -2.0, 2.8])], ambience=[(15, None)]),
    10: dict(gates=[30, -16], launchers=[170, 370], ambience=[(15, None)]),
    # The field near the top of the pass, short of the second camp.
    11: dict(gates=[30, -16], launchers=[120], fields=[(370, 51, [2.3, -2.3, 2.1, -2.4])], ambience=[(15, None)]),
    12: dict(gates=[30, -16], launchers=[0.216, 0.595], fields=[(0.775, 40, [1.8, -1.8, 2.0, -1.6])],
             ambience=[(15, None), (0.72, HELICOPTER)]),
}


def level_objects(n, road_points):
    """The hazards level `n` places along its road, given as points (with the road's width) from
    its start to past its parking place: one "Hazards" object, or nothing."""
    road = Road(road_points)
    plan = LEVEL_HAZARDS.get(n, {})
    entrance = road.length - PAST_ENTRANCE

    def where(d):  # a fraction of the road, metres from its start, or metres back from the entrance
        return d * road.length if 0 < d < 1 else d if d >= 0 else entrance + d

    children = []
    numbered = lambda base, items, k: base if len(items) == 1 else f"{base}{k + 1}"
    for k, (d, clip) in enumerate(plan.get("ambience", [])):
        label = "HelicopterPass" if clip == HELICOPTER else "DistantFiring"
        children.append(ambience(road, where(d), clip, name=f"{label}{k + 1}" if k else label))
    for k, (begin, length, offsets) in enumerate(plan.get("fields", [])):
        children.append(mine_field(road, where(begin), length, offsets, name=numbered("MineField", plan["fields"], k)))
    gates = plan.get("gates", [])
    for k, d in enumerate(gates):
        children.append(gate(road, where(d), name="BarrierGate" if k == 0 else f"BarrierGate{k + 1}"))
    launchers = plan.get("launchers", [])
    for k, d in enumerate(launchers):
        children.append(launcher(road, where(d), name="MissileLauncher" if k == 0 else f"MissileLauncher{k + 1}"))
    return [obj("Hazards", children=children)] if children else []


# ---- The hazards' test scene ------------------------------------------------------------------

def test_scene():
    """Our pieces in lanes 40 m apart on flat ground, each entered along +Z from z = -20 where the
    truck can be put: A (x = 0) two mines in a row; B (x = 40) a launcher; C (x = 80) a gate;
    D (x = 120) two overlapping warning zones and an ambience zone; E (x = 160) a mine with no
    clips, a launcher with no missile, a gate with no animator."""
    base = json.loads((ROOT / "tests/content/scenes/parking_test.json").read_text())
    objects = [o for o in base["objects"] if o["name"] != "ParkingPlace"]
    for o in objects:
        if o["name"] == "Game_Manager":
            o["components"][0]["txt2"] = "Canvas/LevelFailedPanel/FailMessage2"
        if o["name"] == "Canvas":
            for panel in o["children"]:
                if panel["name"] == "GamePlayPanel":
                    panel["children"].append(warning_image())
                if panel["name"] == "LevelFailedPanel":
                    panel["children"].append(obj("FailMessage2", [
                        {"type": "Widget", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [0, -60],
                         "size": [1000, 80]},
                        {"type": "Text", "text": "The truck drove over a land mine.", "fontSize": 26,
                         "alignment": "center"}], active=False))
    crate = obj("Crate", [{"type": "Rigidbody", "mass": 40}, {"type": "BoxCollider", "size": [1, 1, 1]},
                          model("builtin/box")], position=[-8, 0.5, -20])
    zone = lambda name, z: obj(name, [trigger([20, 4, 20]), {"type": "ExplosionScript", "exploImg": WARNING_IMAGE}],
                               position=[120, 0, z])
    broken = [
        {"name": "SilentMine", "template": MINE, "position": [160, 0, 0],
         "overrides": {"MinesScript": {"audio1": None, "audio2": None}}},
        {"name": "EmptyLauncher", "template": LAUNCHER, "position": [172, 0, 60], "rotation": [0, -90, 0],
         "overrides": {"MissileFireScirpt": {"missile": None}}},
        obj("BareGate", [trigger(GATE_VOLUME, (0, None, GATE_VOLUME_AT)), {"type": "barierrScript"}],
            position=[160, 0, 100]),
    ]
    objects += [
        {"name": "Mine", "template": MINE, "position": [0, 0, 20]},
        {"name": "Mine2", "template": MINE, "position": [0, 0, 24]},
        launcher(Road([[40, 0, 0], [40, 0, 80]]), 40),
        {"name": "BarrierGate", "template": GATE, "position": [80, 0, 30]},
        zone("WarningZoneA", 5), zone("WarningZoneB", 15),
        ambience(Road([[120, 0, 0], [120, 0, 80]]), 70),
        *broken,
        crate,
    ]
    return {"objects": objects}


def main():
    for name, make in TEMPLATES.items():
        (CONTENT / name).write_text(json.dumps(make(), indent=1) + "\n")
    (TEST_CONTENT / "scenes").mkdir(parents=True, exist_ok=True)
    (TEST_CONTENT / "scenes/hazards_test.json").write_text(json.dumps(test_scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
