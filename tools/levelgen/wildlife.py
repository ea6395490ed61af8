"""The wildlife of the levels: the two herds' point sets beside the road of each level, and the
animal templates (content/templates/zebra.json, antelope.json) built from our own part meshes
(models/<kind>_torso, _leg, _neck, _tail) with their clips, calls and death sound.

levelgen.py calls animal_points() for every level and write_templates() once."""
import json
import math
import random

NO_HERD = "Level6"  # the one level without animals
POINTS = 12  # descendants of each marker: a herd of six needs ten
# Metres beyond the road's edge: on its worn verge, short of the woods, which begin about three
# metres out and cut a hole of another metre round each trunk into the navmesh.
VERGE = (0.5, 1.3)
# Levels whose herds, wandering between their points round a bend, would stand in the truck's way
# (it waits or hits them): they graze further out, on the pasture cleared of woods round each marker.
FAR_VERGE = {1: (2.0, 2.8), 4: (2.0, 2.8), 7: (2.0, 2.8), 10: (2.0, 2.8), 11: (2.0, 2.8)}
# Shares of the road where the two herds graze, where a third and two thirds put a herd where it
# wanders onto the road: on level 8's first bend, which the truck takes fast, and on level 10's far
# verge, too steep there, which sends the second herd to a bend.
HERD_SHARES = {8: (0.22, 2 / 3), 10: (1 / 3, 0.62)}
SPREAD = 14.0  # metres along the road on either side of the marker
TEMPLATES = ["templates/zebra.json", "templates/antelope.json"]
# The spawner never picks the last template, so the zebra closes the list again: both kinds come.
HERD_TEMPLATES = TEMPLATES + TEMPLATES[:1]
KNEE = 0.35  # metres: the animal's collider starts this high
# Grazing animals hardly need to steer round each other, and steering is the dearest part of a
# herd on the crowd: the lowest quality (1) that still steers at all.
AVOIDANCE = 1


def _along(road, s):
    """The point and unit heading (x, z) at arc length s along the road's polyline."""
    for a, b in zip(road, road[1:]):
        length = math.dist((a[0], a[2]), (b[0], b[2]))
        if s <= length or b is road[-1]:
            t = 0.0 if length == 0 else min(max(s / length, 0.0), 1.0)
            heading = ((b[0] - a[0]) / length, (b[2] - a[2]) / length) if length else (0.0, 1.0)
            return [a[i] + (b[i] - a[i]) * t for i in range(3)], heading
        s -= length
    return list(road[-1]), (0.0, 1.0)


def _road_length(road):
    return sum(math.dist((a[0], a[2]), (b[0], b[2])) for a, b in zip(road, road[1:]))


def _beside(road, s, lateral):
    """A spot `lateral` metres right (+) or left (-) of the road's middle at arc length s, and the
    road's yaw there in degrees."""
    (x, y, z), (hx, hz) = _along(road, s)
    return [round(x + hz * lateral, 2), round(y, 2), round(z - hx * lateral, 2)], math.degrees(math.atan2(hx, hz))


def _local(point, origin, yaw):
    """`point` in the frame of an object at `origin` turned by `yaw` degrees about +Y."""
    dx, dz = point[0] - origin[0], point[2] - origin[2]
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return [round(c * dx - s * dz, 2), round(point[1] - origin[1], 2), round(s * dx + c * dz, 2)]


def _walkable(ground, spot):
    """Gentle enough ground round a spot for an animal's agent (about 20 degrees at most)."""
    x, z = spot[0], spot[2]
    gx, gz = ground(x + 1, z) - ground(x - 1, z), ground(x, z + 1) - ground(x, z - 1)
    return math.hypot(gx, gz) / 2 < 0.36


def _spots(road, half_width, s, side, seed, ground, verge=VERGE):
    """The marker's spot and yaw and its points' spots and facings, or None where the verge is too steep."""
    draw = random.Random(seed)
    marker, yaw = _beside(road, s, side * (half_width + sum(verge) / 2))
    points = []
    for i in range(POINTS):
        along = s - SPREAD + 2 * SPREAD * (i + 0.5) / POINTS
        spot, road_yaw = _beside(road, along, side * (half_width + draw.uniform(*verge)))
        if ground:
            if not _walkable(ground, spot):
                return None
            spot[1] = round(ground(spot[0], spot[2]), 2)
        points.append((spot, road_yaw + draw.uniform(-40, 40) + (180 if draw.random() < 0.3 else 0)))
    if ground:
        marker[1] = round(ground(marker[0], marker[2]), 2)
    return marker, yaw, points


def point_set(name, road, half_width, s, side, seed, ground=None, verge=VERGE):
    """A marker on the verge near arc length s with POINTS points strung along the road round it,
    each facing roughly along the road, so animals spawned on them graze in a loose line. Given the
    ground's heights, it stands the points on it and moves along or across the road, away from s, to
    a stretch of verge gentle enough to walk."""
    found = None
    for shift in (0, 30, -30, 60, -60, 90, -90):
        for turn in (side, -side):
            found = found or _spots(road, half_width, s + shift, turn, seed, ground, verge)
    marker, yaw, points = found or _spots(road, half_width, s, side, seed, None, verge)
    children = []
    for i, (spot, turn) in enumerate(points):
        children.append({"name": f"Point{i + 1}", "position": _local(spot, marker, yaw),
                         "rotation": [0, round(turn - yaw, 1), 0]})
    return {"name": name, "position": marker, "rotation": [0, round(yaw, 1), 0], "children": children}


def animal_points(n, path, ground=None):
    """The objects "AnimalPoints1" and "AnimalPoints2" of level n (none on Level6), beside the
    road as its height field lays it out ({"points": [[x, y, z], ...] along its middle in the
    level's frame, "width": metres}): herd 1 a third of the way along, herd 2 two thirds (or at
    the level's HERD_SHARES), so one in each half, on opposite sides, changing sides from level to level."""
    if f"Level{n}" == NO_HERD:
        return []
    road, half_width = path["points"], path.get("width", 8) / 2
    length = _road_length(road)
    side, verge = (1 if n % 2 else -1), FAR_VERGE.get(n, VERGE)
    first, second = HERD_SHARES.get(n, (1 / 3, 2 / 3))
    return [point_set("AnimalPoints1", road, half_width, first * length, side, n * 101 + 1, ground, verge),
            point_set("AnimalPoints2", road, half_width, second * length, -side, n * 101 + 2, ground, verge)]


# ---- The animals ------------------------------------------------------------------------------

def _curve(target, prop, keys):
    return {"target": target, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


def _clips(kind, pace, legs, neck_drop):
    """The five clips, walk, eat, eatEnd, rear, death, in the order the behaviour counts them (it
    waits the third's length to end grazing, the fourth's for each half of a rear), keyed on the
    parts of the animal's rig:
    Body (falls over) / Haunch (rears, pivot under the hind hooves) / Torso, Neck, Leg*, Tail."""
    h = "Body/Haunch/"
    half = pace / 2
    swing = 26 if kind == "zebra" else 32
    walk = [_curve(h + leg, "localEuler", [(0, [a * swing, 0, 0]), (half, [-a * swing, 0, 0]), (pace, [a * swing, 0, 0])])
            for leg, a in zip(legs, (1, -1, -1, 1))]  # a trot: the diagonal pairs swing together
    walk.append(_curve("Body", "localPosition", [(0, [0, 0, 0]), (half / 2, [0, 0.04, 0]), (half, [0, 0, 0]),
                                                  (half * 1.5, [0, 0.04, 0]), (pace, [0, 0, 0])]))
    walk.append(_curve(h + "Neck", "localEuler", [(0, [0, 0, 0]), (half, [6, 0, 0]), (pace, [0, 0, 0])]))
    eat = [_curve(h + "Neck", "localEuler", [(0, [0, 0, 0]), (0.7, [neck_drop, 0, 0])]),
           _curve(h + "Tail", "localEuler", [(0, [0, 0, 0]), (0.35, [0, 0, 15]), (0.7, [0, 0, -10])])]
    eat_end = [_curve(h + "Neck", "localEuler", [(0, [0, 0, 0]), (0.35, [-18, 0, 0]), (0.7, [4, 0, 0]), (1.0, [0, 0, 0])]),
               _curve(h + "Tail", "localEuler", [(0, [0, 0, 0]), (0.3, [0, 0, 25]), (0.6, [0, 0, -25]), (1.0, [0, 0, 0])])]
    rear_len = 1.2 if kind == "zebra" else 1.0
    up = rear_len * 0.3
    rear = [_curve("Body/Haunch", "localEuler", [(0, [0, 0, 0]), (up, [-38, 0, 0]), (rear_len - up, [-38, 0, 0]),
                                                  (rear_len, [0, 0, 0])]),
            _curve(h + "Neck", "localEuler", [(0, [0, 0, 0]), (up, [-25, 0, 0]), (rear_len - up, [-25, 0, 0]),
                                              (rear_len, [0, 0, 0])])]
    rear += [_curve(h + leg, "localEuler", [(0, [0, 0, 0]), (up, [-55 - 10 * i, 0, 0]), (up * 2, [-30, 0, 0]),
                                            (rear_len - up, [-60, 0, 0]), (rear_len, [0, 0, 0])])
             for i, leg in enumerate(legs[:2])]
    death = [_curve("Body", "localEuler", [(0, [0, 0, 0]), (0.6, [0, 0, 96]), (0.75, [0, 0, 86]), (0.9, [0, 0, 90])]),
             _curve("Body", "localPosition", [(0, [0, 0, 0]), (0.6, [0, 0.3, 0]), (0.9, [0, 0.3, 0])]),
             _curve(h + "Neck", "localEuler", [(0, [0, 0, 0]), (0.9, [35, 0, 0])])]
    return [
        {"name": "walk", "length": pace, "parameter": "Walk", "mode": "loop", "curves": walk},
        {"name": "eat", "length": 0.7, "parameter": "Eating", "mode": "hold", "curves": eat},
        {"name": "eatEnd", "length": 1.0, "parameter": "EatingEnd", "mode": "once", "curves": eat_end},
        {"name": "rear", "length": rear_len, "parameter": "Rearing", "mode": "loop", "curves": rear},
        {"name": "death", "length": 0.9, "parameter": "Death", "mode": "once", "curves": death},
    ]


def animal(kind, name, look):
    """One animal: a kinematic body the truck runs into, an agent on the navmesh, an animator over
    its rig, its own sound source and the behaviour that walks it."""
    m = f"models/{kind}_"
    # No shadow-map shadows, as for the woods: six animals as casters would spread the sun's map
    # over the herd and double their draws (the benchmark's frame grew by a third with them).
    part = lambda nm, mesh, pos: {"name": nm, "position": pos,
                                  "components": [{"type": "MeshRenderer", "mesh": m + mesh, "castShadows": False}]}
    hip, half_z, half_x = look["hip"], look["legs_apart"], look["legs_wide"]
    mid = look["length"] / 2
    legs = ["LegFL", "LegFR", "LegHL", "LegHR"]
    spots = [(-half_x, half_z), (half_x, half_z), (-half_x, -half_z), (half_x, -half_z)]
    haunch = {"name": "Haunch", "position": [0, 0, -half_z], "children": [
        part("Torso", "torso", [0, 0, half_z]),
        part("Neck", "neck", [0, look["neck_base"][0], half_z + look["neck_base"][1]]),
        *[part(leg, "leg", [x, hip, half_z + z]) for leg, (x, z) in zip(legs, spots)],
        part("Tail", "tail", [0, look["neck_base"][0] - 0.05, half_z - mid - 0.02]),
    ]}
    return {
        "name": name,
        "tag": "Animals",
        "components": [
            {"type": "Rigidbody", "mass": look["mass"], "isKinematic": True},
            # From the knees to the withers, where a truck's bumper meets it; clear of flat ground,
            # which would cost a contact with the terrain every step for nothing.
            {"type": "BoxCollider", "center": [0, (KNEE + look["height"]) / 2, 0.15],
             "size": [look["width"], look["height"] - KNEE, look["length"] + 0.5]},
            {"type": "NavAgent", "speed": look["speed"], "acceleration": 3, "angularSpeed": 160,
             "radius": 0.4, "height": look["height"], "avoidanceQuality": AVOIDANCE},
            {"type": "Animator", "parameters": {p: p == "Walk" for p in ("Walk", "Eating", "EatingEnd", "Rearing", "Death")},
             "clips": _clips(kind, look["pace"], legs, look["neck_drop"])},
            {"type": "AudioSource", "spatialBlend": 1, "minDistance": 6, "volume": 0.9},
            {"type": "ZebraControllerScript", "audios": [f"audio/{c}" for c in look["calls"]],
             "deathSound": "audio/animal_death.wav"},
        ],
        "children": [{"name": "Body", "children": [haunch]}],
    }


# A rearing animal never picks the last call of its list: the first closes it again.
ZEBRA = {"mass": 300, "width": 0.7, "height": 1.7, "length": 1.6, "hip": 0.92, "legs_apart": 0.62, "legs_wide": 0.19,
         "neck_base": (1.3, 0.72), "speed": 1.2, "pace": 1.0, "neck_drop": 80,
         "calls": ["zebra_call_1.wav", "zebra_call_2.wav", "zebra_call_1.wav"]}
ANTELOPE = {"mass": 120, "width": 0.55, "height": 1.6, "length": 1.3, "hip": 1.02, "legs_apart": 0.5, "legs_wide": 0.14,
            "neck_base": (1.35, 0.58), "speed": 1.6, "pace": 0.8, "neck_drop": 90,
            "calls": ["antelope_call_1.wav", "antelope_call_2.wav", "antelope_call_1.wav"]}


def write_templates(content):
    for path, kind, name, look in ((TEMPLATES[0], "zebra", "Zebra", ZEBRA), (TEMPLATES[1], "antelope", "Antelope", ANTELOPE)):
        (content / path).write_text(json.dumps(animal(kind, name, look), indent=1) + "\n")
