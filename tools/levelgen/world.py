"""A level's place: its ground and the ground beyond it to the far clip, the edges that close it,
what grows on it, and the depot, outpost and camps at the road's ends."""
import math
import random

import routes
from sceneobj import obj

FAR_CLIP = {6: 500}  # the rest see 350 m
CAMP_LEVELS = range(8, 13)  # camp to camp
WALL_HEIGHT = 120
TREELINE_SPACING = 9.0


def ground_file(n):
    return f"templates/level_ground_{n}.json"


def backdrop_file(n):
    return f"templates/level_backdrop_{n}.json"


def far_clip(n):
    return FAR_CLIP.get(n, 350)


def backdrop_description(n):
    """Coarse hills around the level out to its far clip, sunk under the level's own ground."""
    r = routes.route(n)
    margin = far_clip(n) + 50
    size = [r.size[0] + 2 * margin, r.size[1] + 2 * margin]
    look = r.look
    inner = 18  # kept inside the level's ground edge, so no gap shows where they meet
    return {"resolution": 65, "size": size, "amplitude": 30, "frequency": 0.004, "octaves": 3,
            "seed": 100 + n, "base": -60,
            "rises": [{"min": [margin + inner, margin + inner],
                       "max": [margin + r.size[0] - inner, margin + r.size[1] - inner],
                       "height": look["rim"] + 60, "falloff": 60}]}


def descriptions(n):
    """The height fields to write: file name, description."""
    return [(ground_file(n), routes.route(n).description), (backdrop_file(n), backdrop_description(n))]


# The ground's surface per setting, past its three base colours: the dry grass of its patches,
# gravel on the slopes, the road's wheel tracks and worn edges, and how much of the wild ground
# is dry grass or bare dirt.
SURFACES = {
    "green hills": dict(dry=[0.55, 0.56, 0.30], gravel=[0.56, 0.53, 0.47], rut=[0.38, 0.30, 0.21], edge=[0.62, 0.56, 0.40],
                        patch=45, dryShare=0.3, dirtShare=0.06),
    "dry savanna": dict(dry=[0.80, 0.70, 0.45], gravel=[0.64, 0.56, 0.46], rut=[0.48, 0.34, 0.22], edge=[0.76, 0.64, 0.46],
                        patch=35, dryShare=0.55, dirtShare=0.14),
    "pine forest": dict(dry=[0.36, 0.40, 0.22], gravel=[0.48, 0.47, 0.44], rut=[0.30, 0.24, 0.18], edge=[0.50, 0.44, 0.34],
                        patch=30, dryShare=0.35, dirtShare=0.1),
    "pine forest, dusk": dict(dry=[0.34, 0.37, 0.22], gravel=[0.46, 0.44, 0.42], rut=[0.29, 0.23, 0.18], edge=[0.48, 0.42, 0.33],
                              patch=30, dryShare=0.35, dirtShare=0.1),
    "savanna ridge": dict(dry=[0.76, 0.67, 0.43], gravel=[0.62, 0.54, 0.44], rut=[0.46, 0.33, 0.22], edge=[0.74, 0.62, 0.45],
                          patch=40, dryShare=0.5, dirtShare=0.12),
    "open valley": dict(dry=[0.60, 0.60, 0.33], gravel=[0.58, 0.55, 0.49], rut=[0.40, 0.32, 0.23], edge=[0.64, 0.57, 0.42],
                        patch=60, dryShare=0.3, dirtShare=0.05),
    "mountain pass, dusk": dict(dry=[0.48, 0.46, 0.30], gravel=[0.52, 0.49, 0.46], rut=[0.33, 0.27, 0.21], edge=[0.55, 0.48, 0.38],
                                patch=35, dryShare=0.4, dirtShare=0.1),
}


# The sky per setting, past its horizon and zenith: the haze along the horizon (also the fog), how
# high it reaches (degrees), the sun's colour, its disc's radius (degrees) and the glow round it.
SKIES = {
    "green hills": dict(haze=[0.84, 0.88, 0.90], hazeHeight=7, sun=[1.0, 0.97, 0.86], sunSize=1.5, glow=0.22),
    "dry savanna": dict(haze=[0.95, 0.91, 0.80], hazeHeight=10, sun=[1.0, 0.98, 0.90], sunSize=1.3, glow=0.35),
    "pine forest": dict(haze=[0.80, 0.84, 0.86], hazeHeight=6, sun=[1.0, 0.96, 0.86], sunSize=1.5, glow=0.2),
    "pine forest, dusk": dict(haze=[0.98, 0.62, 0.36], hazeHeight=9, sun=[1.0, 0.80, 0.52], sunSize=2.4, glow=0.45),
    "savanna ridge": dict(haze=[0.94, 0.90, 0.80], hazeHeight=9, sun=[1.0, 0.98, 0.90], sunSize=1.3, glow=0.32),
    "open valley": dict(haze=[0.86, 0.90, 0.93], hazeHeight=7, sun=[1.0, 0.97, 0.88], sunSize=1.5, glow=0.22),
    "mountain pass, dusk": dict(haze=[0.96, 0.58, 0.34], hazeHeight=9, sun=[1.0, 0.78, 0.50], sunSize=2.4, glow=0.45),
}


def sky(setting, look):
    horizon, zenith = look["sky"]
    s = SKIES[setting]
    return {"type": "Sky", "horizonColor": horizon, "zenithColor": zenith, "hazeColor": s["haze"],
            "hazeHeight": s["hazeHeight"], "sunColor": s["sun"], "sunSize": s["sunSize"], "sunGlow": s["glow"]}


def colours(setting, look):
    surface = SURFACES[setting]
    return {"grassColor": look["grass"], "dirtColor": look["dirt"], "rockColor": look["rock"],
            "dryGrassColor": surface["dry"], "gravelColor": surface["gravel"], "rutColor": surface["rut"],
            "edgeColor": surface["edge"], "patchSize": surface["patch"], "dryShare": surface["dryShare"],
            "dirtShare": surface["dirtShare"]}


def prop(name, mesh, x, z, r, yaw=0.0, scale=1.0, sink=0.05):
    o = obj(name, [{"type": "MeshRenderer", "mesh": mesh}], position=[round(x, 2), round(r.ground(x, z) - sink, 2), round(z, 2)],
            rotation=[0, round(yaw, 1), 0])
    if scale != 1.0:
        o["scale"] = [scale, scale, scale]
    return o


def solid(o, size, centre):
    """A prop the truck bumps into: a box collider round it."""
    o["components"].append({"type": "BoxCollider", "size": size, "center": centre})
    return o


def edges(n):
    """Invisible walls a little way up the rising ground, where a truck stops at full throttle."""
    r = routes.route(n)
    (x0, z0), (x1, z1) = r.playable
    out = 6.0
    x0, z0, x1, z1 = x0 - out, z0 - out, x1 + out, z1 + out
    walls = []
    for name, cx, cz, sx, sz in (("West", x0, (z0 + z1) / 2, 2, z1 - z0 + 4), ("East", x1, (z0 + z1) / 2, 2, z1 - z0 + 4),
                                 ("South", (x0 + x1) / 2, z0, x1 - x0 + 4, 2), ("North", (x0 + x1) / 2, z1, x1 - x0 + 4, 2)):
        walls.append(obj(f"{name}Wall", [{"type": "BoxCollider", "size": [round(sx, 2), WALL_HEIGHT, round(sz, 2)]}],
                         position=[round(cx, 2), 20, round(cz, 2)]))
    return obj("WorldEdge", children=walls)


def treeline(n):
    """A wood along the foot of the rising ground all round, so the edge reads as a wood's edge."""
    r = routes.route(n)
    rng = random.Random(n * 31)
    (x0, z0), (x1, z1) = r.playable
    trees = [m for m in r.look["scatter"] if m != "models/rock" and m != "models/bush"] or ["models/tree"]
    children = []
    for (ax, az), (bx, bz) in (((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))):
        length = math.dist((ax, az), (bx, bz))
        for k in range(int(length / TREELINE_SPACING)):
            t = (k + rng.random()) / (length / TREELINE_SPACING)
            # Outward from the playable area by a few metres, in two staggered rows.
            nx, nz = (bz - az) / length, -(bx - ax) / length
            off = 4 + 9 * (k % 2) + rng.random() * 3
            x, z = ax + (bx - ax) * t + nx * off, az + (bz - az) * t + nz * off
            if r.on_road(x, z):
                continue
            children.append(prop("Tree", trees[k % len(trees)], x, z, r, rng.random() * 360, 0.9 + rng.random() * 0.5))
    return obj("Treeline", [{"type": "MeshBatch", "regionSize": 60}], children)


def fence_run(name, r, ax, az, bx, bz):
    """Fence lengths from a to b, each on the ground where it stands."""
    length = math.dist((ax, az), (bx, bz))
    yaw = math.degrees(math.atan2(bx - ax, bz - az)) - 90
    pieces = max(1, round(length / 4))
    return [prop(name, "models/fence", ax + (bx - ax) * (i + 0.5) / pieces, az + (bz - az) * (i + 0.5) / pieces, r, yaw)
            for i in range(pieces)]


def local(pose, right, ahead):
    """A point `right` metres right of and `ahead` metres ahead of a pose, on the level's plane."""
    h = math.radians(pose.heading)
    x, _, z = pose.position
    return x + math.cos(h) * right + math.sin(h) * ahead, z - math.sin(h) * right + math.cos(h) * ahead


def site(name, n, pose, camp):
    """The depot at the start, the outpost at the parking place, or a camp at either: tents and
    huts beside the road, a watch tower, a flag, fences and sandbag walls round them."""
    r = routes.route(n)
    rng = random.Random(f"{name}{n}")
    items = []
    side = 1 if rng.random() < 0.5 else -1
    for i, ahead in enumerate((-4, 6)):
        x, z = local(pose, side * 13, ahead)
        items.append(solid(prop("Tent", "models/tent", x, z, r, pose.heading - 90 * side), [4, 2.4, 5], [0, 1.2, 0]))
    x, z = local(pose, -side * 12, 2)
    if camp:
        items.append(solid(prop("Hut", "models/barracks", x, z, r, pose.heading + 90 * side), [10, 3, 6], [0, 1.5, 0]))
        tx, tz = local(pose, -side * 10, 14)
        items.append(solid(prop("WatchTower", "models/watchtower", tx, tz, r, pose.heading), [3, 7, 3], [0, 3.5, 0]))
    else:
        for k in range(4):
            cx, cz = local(pose, -side * (10 + (k % 2) * 1.2), -3 + k * 1.3)
            items.append(prop("Crate", "models/crate", cx, cz, r, rng.random() * 20))
    fx, fz = local(pose, side * 8, 12)
    items.append(prop("Flag", "models/flag", fx, fz, r, pose.heading))
    # Sandbag walls flanking the road where it comes in.
    for s in (-1, 1):
        for k in range(3):
            bx, bz = local(pose, s * (pose.width / 2 + 1.8), -10 - k * 1.9)
            items.append(prop("Sandbags", "models/sandbags", bx, bz, r, pose.heading + 90))
    # A fence round the site's sides and back, open where the road runs through.
    w = pose.width / 2 + 2.5
    for s in (-1, 1):
        ax, az = local(pose, s * w, -14)
        bx, bz = local(pose, s * 19, -14)
        cx, cz = local(pose, s * 19, 22)
        items += fence_run("Fence", r, ax, az, bx, bz) + fence_run("Fence", r, bx, bz, cx, cz)
    clear = [o for o in items if r.nearest(o["position"][0], o["position"][2])[1] > r.at(r.nearest(o["position"][0], o["position"][2])[0]).width / 2 + 1]
    return obj(name, [{"type": "MeshBatch", "regionSize": 60}], clear)


def objects(n, level_name, canvas):
    """Everything of the level's place, in the order the level lists it."""
    r = routes.route(n)
    look = r.look
    margin = far_clip(n) + 50
    (x0, z0), (x1, z1) = r.playable
    count = min(420, int((x1 - x0) * (z1 - z0) / 1e6 * 1800 * look["density"]))
    sun_colour, sun_intensity, sun_rotation = look["sun"]
    woods = [m for m in look["scatter"] if m != "models/bush"] or ["models/tree"]
    undergrowth = count * (len(look["scatter"]) - len(woods)) // max(len(look["scatter"]), 1)
    return [
        obj("Ground", [{"type": "TerrainCollider", "heightField": ground_file(n)},
                       {"type": "Terrain", "heightField": ground_file(n), **colours(r.setting, look)},
                       {"type": "AssestsScript", "gameOverPanel": f"{canvas}/LevelFailedPanel",
                        "velkMainCamera": "Main Camera"}], tag="Terrain"),
        obj("Backdrop", [{"type": "Terrain", "heightField": backdrop_file(n), **colours(r.setting, look)}],
            position=[-margin, 0, -margin]),
        # Woods and rocks on the wild ground, merged into a few meshes once the level is out. They
        # cast no shadows: the sun's map would have to spread over the whole wood, and software GL
        # pays for a shadow lookup on every pixel of ground it could reach.
        obj("Scenery", [{"type": "Scatter", "terrain": f"{level_name}/Ground", "count": count - undergrowth,
                         "meshes": woods, "seed": n, "castShadows": False},
                        {"type": "MeshBatch", "regionSize": 50}]),
        # Bushes give way: no trunk for the truck or an animal to run into.
        *([obj("Undergrowth", [{"type": "Scatter", "terrain": f"{level_name}/Ground", "count": undergrowth,
                                "meshes": ["models/bush"], "seed": n + 100, "castShadows": False, "colliderRadius": 0},
                               {"type": "MeshBatch", "regionSize": 50}])] if undergrowth else []),
        treeline(n),
        edges(n),
        site("StartCamp" if n in CAMP_LEVELS else "Depot", n, r.start, n in CAMP_LEVELS),
        site("EndCamp" if n in CAMP_LEVELS else "Outpost", n, r.parking, n in CAMP_LEVELS),
        obj("Weather", [sky(r.setting, look),
                        {"type": "Light", "color": sun_colour, "intensity": sun_intensity,
                         "ambientColor": look.get("ambient", [0.42, 0.46, 0.52])}], rotation=sun_rotation),
    ]


def clearings(children):
    """(x, z, radius) kept free of trees and rocks: the route agents' lanes, the launchers' pads,
    the gates' posts and the set pieces' water, from the level's children as levelgen.py lays them out."""
    out = []
    for o in children:
        out += [[w["position"][0], w["position"][2], max(w["scale"][0], w["scale"][2]) / 2 + 4]
                for w in o.get("children", []) if w["name"] == "Water"]
        if o.get("template") in ("templates/route_truck.json", "templates/route_jeep.json"):
            x, _, z = o["position"]
            out += [[x, z + k * 10.0, 7] for k in range(10)]
        for piece in o.get("children", []) if o["name"] == "Hazards" else []:
            if piece.get("template") in ("templates/missile_launcher.json", "templates/barrier_gate.json"):
                out.append([piece["position"][0], piece["position"][2], 9])
    return out
