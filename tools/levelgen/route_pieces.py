"""The route's pieces for levelgen.py: checkpoint markers along a level's road, a pair of route
agents (a jeep and a canvas-topped truck) with the camp entrance "Base_Collider" they halt at,
the templates these are made of, and the route guide's widgets for the in-game panel.

Everything is placed from points along the road (level-local metres, start first), so the road
may bend or move without this file changing."""
import json
import math
import pathlib

import routes
from sceneobj import obj

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
MARKER = "templates/checkpoint_marker.json"
CHECKPOINTS = "templates/checkpoints.json"
JEEP = "templates/route_jeep.json"
CANVAS_TRUCK = "templates/route_truck.json"
CAMP_ENTRANCE = "templates/camp_entrance.json"
GLOW = "materials/checkpoint_glow.json"
CHIME = "audio/checkpoint.wav"
SPACING = 90.0      # metres of road between checkpoints
LAST_BEFORE = 22.0  # the last checkpoint stands this far before the road's end
AGENT_LEVELS = (8, 9, 10, 11, 12)  # the camp-to-camp levels: a route agent pair and a camp entrance
LANE = 11.0         # the agents' lane runs this far right of the road (left on LANE_LEFT levels)
# Levels whose lane runs left of the road instead: level 8's road comes to its end camp from the
# east, so a lane on its right would cross it.
LANE_LEFT = (8,)
LANE_CLEAR = 8.0  # metres at the least between the lane and the road's middle: the vehicles never cross it


# ---- Along the road -----------------------------------------------------------------------

def _length(a, b):
    return math.hypot(b[0] - a[0], b[2] - a[2])


def along(road, distance):
    """The point `distance` metres along the polyline `road`, and the road's heading there."""
    for a, b in zip(road, road[1:]):
        seg = _length(a, b)
        if distance <= seg or b is road[-1]:
            t = 0.0 if seg == 0 else min(distance / seg, 1.0)
            point = [a[k] + (b[k] - a[k]) * t for k in range(3)]
            return point, math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        distance -= seg
    return list(road[-1]), 0.0


def road_length(road):
    return sum(_length(a, b) for a, b in zip(road, road[1:]))


def checkpoint_spots(road):
    """A checkpoint every SPACING metres from the start, and one shortly before the end."""
    last = road_length(road) - LAST_BEFORE
    spots, d = [], SPACING
    while d < last - 30.0:
        spots.append(d)
        d += SPACING
    spots.append(last)
    return [along(road, s) for s in spots]


# ---- Templates ----------------------------------------------------------------------------

def marker(name, active):
    """A checkpoint: a glowing beam over a trigger volume the truck drives through."""
    return {"name": name, "template": MARKER, "active": active}


def checkpoint_list(name, spots, parent_path):
    """The level's markers in route order, only the first shown, the list playing the chime."""
    markers = []
    for k, (point, heading) in enumerate(spots):
        m = marker(f"Checkpoint{k + 1}", k == 0)
        m["position"], m["rotation"] = point, [0, heading, 0]
        markers.append(m)
    return obj(name, [{"type": "CylinderScript", "points": [f"{parent_path}{name}/{m['name']}" for m in markers]},
                      {"type": "AudioSource", "clip": CHIME, "volume": 0.8}], markers)


def wheel(name, model, x, y, z):
    return obj(name, [{"type": "MeshRenderer", "mesh": model}], position=[x, y, z])


def route_agent(root, agent, body, wheel_model, radius, axles, track, size, lane, speed, agent_radius):
    """An army vehicle driving a lane of three points along +Z, kinematic so trucks bump into it."""
    wheels = [wheel(f"Wheel{i + 1}", wheel_model, side * track, radius, z)
              for i, (z, side) in enumerate((z, s) for z in axles for s in (-1, 1))]
    vehicle = obj(agent, [
        {"type": "NavAgent", "speed": speed, "radius": agent_radius, "height": size[1], "acceleration": 4,
         "angularSpeed": 90},
        {"type": "NavigationScript", "points": [f"{root}/Points/Point{i + 1}" for i in range(len(lane))]},
        {"type": "Rigidbody", "mass": 2500, "isKinematic": True},
        {"type": "RouteWheels", "wheels": [f"{root}/{agent}/{w['name']}" for w in wheels], "radius": radius},
    ], [
        obj("Body", [{"type": "MeshRenderer", "mesh": body}]),
        obj("Collider", [{"type": "BoxCollider", "size": size, "center": [0, size[1] / 2 + 0.3, 0]}]),
        *wheels,
        obj("RaycastPoint", position=[0, 1.0, size[2] / 2 + 0.4]),
    ])
    points = obj("Points", children=[obj(f"Point{i + 1}", position=[0, 0, z], components=[{"type": "SetOnTerrain"}])
                                     for i, z in enumerate(lane)])
    return obj(root, [{"type": "SetOnTerrain"}], [vehicle, points])


def camp_entrance():
    """A guard house with its red and white barrier arm, "Base_Collider", across a lane."""
    return obj("CampEntrance", [{"type": "SetOnTerrain"}], [
        obj("GuardPost", [{"type": "MeshRenderer", "mesh": "models/guard_post"},
                          {"type": "BoxCollider", "size": [2.4, 2.8, 2.4], "center": [0, 1.4, 0]}],
            position=[7.0, 0, 0], rotation=[0, 180, 0]),
        obj("Base_Collider", [{"type": "MeshRenderer", "mesh": "models/camp_barrier_arm"},
                              {"type": "BoxCollider", "size": [7.2, 0.4, 0.3], "center": [3.6, 0, 0]}],
            position=[5.5, 1.05, 0], rotation=[0, 180, 0]),
    ])


def write_templates():
    (CONTENT / GLOW).write_text(json.dumps({"color": [1.0, 0.5, 0.08, 0.8], "blend": "additive"}, indent=1) + "\n")
    beam = obj("Checkpoint", [
        {"type": "MeshRenderer", "mesh": "models/checkpoint", "material": GLOW, "castShadows": False},
        {"type": "CylinderCollider", "isTrigger": True, "radius": 3.2, "height": 8, "center": [0, 4, 0]},
        {"type": "ScriptOnCylinder"},
        {"type": "CheckpointGlow"},
    ])
    three = [dict(marker(f"Checkpoint{k + 1}", k == 0), position=[0, 0, SPACING * k]) for k in range(3)]
    checkpoints = obj("Checkpoints", [{"type": "CylinderScript", "points": [f"Checkpoints/{m['name']}" for m in three]},
                                      {"type": "AudioSource", "clip": CHIME, "volume": 0.8}], three)
    jeep = route_agent("JeepRoute", "Jeep", "models/jeep", "models/jeep_wheel", 0.42, (1.25, -1.25), 0.78,
                       [1.9, 1.7, 4.0], [0, 40, 85], 6, 1.2)
    truck = route_agent("TruckRoute", "ArmyTruck", "models/canvas_truck", "models/truck_wheel", 0.55, (2.3, -0.6, -2.0),
                        1.0, [2.4, 2.8, 6.6], [0, 35, 70], 5, 1.5)
    for path, t in ((MARKER, beam), (CHECKPOINTS, checkpoints), (JEEP, jeep), (CANVAS_TRUCK, truck),
                    (CAMP_ENTRANCE, camp_entrance())):
        (CONTENT / path).write_text(json.dumps(t, indent=1) + "\n")


# ---- A level's pieces ---------------------------------------------------------------------

_written = False


def level_pieces(n, level_path, road):
    """The extra children of level n (at `level_path`, e.g. "Level8/") for a road given as points."""
    global _written
    if not _written:
        write_templates()
        _written = True
    pieces = [checkpoint_list("Checkpoints", checkpoint_spots(road), level_path)]
    if n in AGENT_LEVELS:
        # A lane beside the road up to a camp entrance 40 m before the end: the truck leads, the
        # jeep follows, and both halt at the barrier.
        gate, _ = along(road, road_length(road) - 40.0)
        side = -1 if n in LANE_LEFT else 1
        lane_x = gate[0] + side * LANE
        closest = min(routes.route(n).nearest(lane_x, gate[2] - d)[1] for d in range(0, 101, 2))
        if closest < LANE_CLEAR:
            raise ValueError(f"Level{n}: the route agents' lane comes {closest:.1f} m from the road's middle "
                             f"(at least {LANE_CLEAR} m); put it on the road's other side (LANE_LEFT)")
        # The guard post stands on the lane's far side from the road.
        entrance = {"name": "CampEntrance", "template": CAMP_ENTRANCE, "position": [lane_x - side * 2.0, gate[1], gate[2]]}
        if side < 0:
            entrance["rotation"] = [0, 180, 0]
        pieces += [
            {"name": "TruckRoute", "template": CANVAS_TRUCK, "position": [lane_x, gate[1], gate[2] - 80]},
            {"name": "JeepRoute", "template": JEEP, "position": [lane_x, gate[1], gate[2] - 100]},
            entrance,
        ]
    return pieces


# ---- The route guide ----------------------------------------------------------------------

def guide(panel_path):
    """The guide on the in-game panel: a turning arrow with the distance under it, top centre
    under the hazard and indicator buttons, and a minimap in the top left under the pause button."""
    def widget(position, size, anchor=(0.5, 0.5)):
        return {"type": "Widget", "anchor": list(anchor), "pivot": [0.5, 0.5], "position": list(position),
                "size": list(size)}
    p = f"{panel_path}RouteGuide/"
    return obj("RouteGuide", [widget((0, 0), (1280, 720)),
                              {"type": "RouteGuide", "arrow": p + "Arrow", "distanceText": p + "Distance",
                               "minimap": p + "Minimap"}], [
        # On a dark plate, so that they read against a glowing beam or the sky.
        obj("Plate", [widget((0, -205), (110, 92)), {"type": "Panel", "color": [0.05, 0.07, 0.05, 0.55]}]),
        obj("Arrow", [widget((0, -225), (46, 46)), {"type": "Drawing"}]),
        obj("Distance", [widget((0, -180), (110, 30)),
                         {"type": "Text", "text": "", "fontSize": 22, "alignment": "center"}]),
        obj("Minimap", [widget((-552, -150), (160, 160)), {"type": "Image", "color": [1, 1, 1, 0.9]},
                        {"type": "Drawing"}]),
    ])
