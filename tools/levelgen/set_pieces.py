"""Set pieces that make a level's place: level 3's waterhole, where its first herd drinks, and
level 7's ford, a stream running across the forest road where it dips. Their water is a flat,
see-through sheet that the ground shapes: laid at the lowest ground round its rim, the higher
ground covers it, so the pond and the stream take the shape of the hollow they lie in."""
import json
import math
import pathlib

import routes
from sceneobj import obj
from world import prop

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
WATER = "materials/water.json"
WATERHOLE_OUT = 20.0  # metres from the road's middle to the pond's, beyond the herd
WATERHOLE_SIZE = (16.0, 11.0)
FORD_SIZE = (46.0, 6.0)  # across the road, along it
FORD_UPSTREAM = -8.0  # the stream's middle, this far right (+) or left (-) of the road's
DEPTH_ON_ROAD = 0.1  # the water over the road at the ford


def water(name, position, yaw, size, mesh):
    return obj(name, [{"type": "MeshRenderer", "mesh": mesh, "material": WATER, "castShadows": False}],
               position=[round(v, 2) for v in position], rotation=[0, round(yaw, 1), 0],
               scale=[size[0], 0.04, size[1]])


def waterhole(r, herd):
    """A pond beyond the herd's marker, away from the road, with bushes and rocks round it."""
    mx, _, mz = herd["position"]
    s, _ = r.nearest(mx, mz)
    road = r.at(s).position
    away = (mx - road[0], mz - road[2])
    length = math.hypot(*away) or 1.0
    ux, uz = away[0] / length, away[1] / length
    cx, cz = road[0] + ux * WATERHOLE_OUT, road[2] + uz * WATERHOLE_OUT
    yaw = math.degrees(math.atan2(ux, uz))
    rim = [r.ground(cx + math.sin(a) * WATERHOLE_SIZE[0] / 2 * 0.8, cz + math.cos(a) * WATERHOLE_SIZE[1] / 2 * 0.8)
           for a in (k * math.pi / 6 for k in range(12))]
    children = [water("Water", (cx, min(rim) + 0.05, cz), yaw, WATERHOLE_SIZE, "builtin/cylinder")]
    for k in range(9):
        a = k * 2 * math.pi / 9 + 0.3
        x = cx + math.sin(a) * (WATERHOLE_SIZE[0] / 2 + 1.5)
        z = cz + math.cos(a) * (WATERHOLE_SIZE[1] / 2 + 1.5)
        if r.nearest(x, z)[1] > r.at(s).width / 2 + 2:
            children.append(prop("Reeds" if k % 3 else "Rock", "models/bush" if k % 3 else "models/rock", x, z, r, k * 47.0,
                                 0.8 if k % 3 else 0.6))
    return obj("Waterhole", [{"type": "MeshBatch", "regionSize": 60}], children, position=[0, 0, 0])


def ford(r):
    """Where the road runs lowest in its middle stretch, a stream crosses it ankle-deep."""
    s = min(range(int(r.length * 0.3), int(r.length * 0.75), 2), key=lambda d: r.at(d).position[1])
    p = r.at(s)
    x, _, z = r.beside(s, FORD_UPSTREAM)
    centre = (x, p.position[1] + DEPTH_ON_ROAD, z)
    children = [water("Water", centre, p.heading, FORD_SIZE, "builtin/box")]
    # Stones along both banks beside the road.
    for k, (side, along) in enumerate(((-6.5, -4.5), (-8.5, 4.0), (-11, -4.0), (6.0, 4.0), (7.5, -4.2), (-15, 4.5))):
        h = math.radians(p.heading)
        bx = p.position[0] + math.cos(h) * side + math.sin(h) * along
        bz = p.position[2] - math.sin(h) * side + math.cos(h) * along
        children.append(prop("Stone", "models/rock", bx, bz, r, k * 61.0, 0.5))
    return obj("Ford", [{"type": "MeshBatch", "regionSize": 60}], children)


def level_objects(n, herds):
    """The set pieces of level n, given its herd markers."""
    r = routes.route(n)
    if n == 3 and herds:
        return [waterhole(r, herds[0])]
    if n == 7:
        return [ford(r)]
    return []


def write_templates(root=CONTENT):
    (root / WATER).parent.mkdir(parents=True, exist_ok=True)
    (root / WATER).write_text(json.dumps({"color": [0.24, 0.38, 0.44, 0.82], "blend": "alpha"}, indent=1) + "\n")
