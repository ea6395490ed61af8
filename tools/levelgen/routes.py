"""The twelve levels' roads and the ground they are carved into, from one description a level.

Other generators lay their pieces along a level's road through this module:

    import routes
    r = routes.route(n)              # level n, 1 to 12
    r.length                         # metres of road from the start to the parking entrance
    p = r.at(s)                      # the road s metres from the start (clamped to the road):
    p.position, p.heading, p.width   #   (x, y, z) on the ground, yaw in degrees (0: +Z, 90: +X), metres
    r.beside(s, offset)              # (x, y, z) on the ground `offset` metres right (+) or left (-) of it
    r.stations(step, first, last)    # poses every `step` metres from `first` to `last` (default: the entrance)
    r.nearest(x, z)                  # (distance along the road, metres off it) of the road's point nearest (x, z)
    r.ground(x, z)                   # the drawn and driven ground's height anywhere on the level
    r.on_road(x, z)                  # whether (x, z) is on the road's worn surface
    r.polyline                       # [(x, y, z, width), ...] the centreline every 2 m, start to road's end
    r.start, r.parking               # poses: the truck's start, the parking place's entrance (heading 0)
    r.setting                        # the setting's name: "green hills", "pine forest", ...
    r.playable                       # ((x0, z0), (x1, z1)) the closed area the truck can reach

Coordinates are the level's, in metres: the ground's local (0, 0) is the level's origin.
Distances along the road count from its first point, START_AHEAD metres behind the truck's start.
"""
import functools
import math

from ground import Ground

SPACING = 2.0        # metres between the centreline's points
MAX_GRADE = 0.09     # a loaded 3 t truck climbs this from rest
PAD = 30.0           # playable ground beyond the road on every side but the start's
BEHIND_START = 14.0  # playable ground behind the truck's start
RIM = 45.0           # rising ground beyond the playable area, up to the world's edge
APPROACH = 25.0      # the straight into the parking place, along +Z
START_AHEAD = 4.0    # the truck's start, this far along the road
PLACE_LENGTH = 8.0   # the parking place runs this far on from its entrance
CREST_RADIUS = 120.0 # metres round a control point that rises or sinks
SITE_RADIUS = 17.0   # the level, worn yard of the depot, outpost or camp round the start and the parking place
CELL = 2.0           # the ground's sample spacing, where the sample budget allows
MAX_RESOLUTION = 257
MIN_RADIUS = 12.0    # metres: the tightest bend a 7 m truck takes without backing

# The look of each setting: the ground's colours and relief, what grows there, the sky.
SETTINGS = {
    "green hills": dict(grass=[0.40, 0.54, 0.26], dirt=[0.52, 0.42, 0.30], rock=[0.50, 0.48, 0.45],
                        amplitude=9, frequency=0.012, rim=22, scatter=["models/tree", "models/tree", "models/bush", "models/rock"],
                        density=1.0, sky=([0.78, 0.86, 0.92], [0.36, 0.56, 0.85]), sun=([1.0, 0.96, 0.88], 1.0, [50, -30, 0])),
    "dry savanna": dict(grass=[0.70, 0.60, 0.36], dirt=[0.62, 0.45, 0.30], rock=[0.58, 0.50, 0.42],
                        amplitude=5, frequency=0.008, rim=18, scatter=["models/acacia", "models/bush", "models/bush", "models/rock"],
                        density=0.55, sky=([0.90, 0.88, 0.80], [0.40, 0.60, 0.88]), sun=([1.0, 0.97, 0.90], 1.1, [70, -20, 0])),
    "pine forest": dict(grass=[0.27, 0.40, 0.22], dirt=[0.42, 0.34, 0.25], rock=[0.45, 0.45, 0.43],
                        amplitude=8, frequency=0.014, rim=24, scatter=["models/pine", "models/pine", "models/pine", "models/rock"],
                        density=1.8, sky=([0.74, 0.80, 0.84], [0.34, 0.50, 0.72]), sun=([1.0, 0.95, 0.86], 0.95, [45, -40, 0])),
    "pine forest, dusk": dict(grass=[0.25, 0.36, 0.21], dirt=[0.40, 0.32, 0.24], rock=[0.43, 0.42, 0.41],
                              amplitude=8, frequency=0.014, rim=24, scatter=["models/pine", "models/pine", "models/tree", "models/rock"],
                              density=1.6, sky=([0.92, 0.62, 0.42], [0.24, 0.26, 0.46]), sun=([1.0, 0.72, 0.48], 0.95, [18, -70, 0]), ambient=[0.52, 0.46, 0.5]),
    "savanna ridge": dict(grass=[0.66, 0.58, 0.35], dirt=[0.60, 0.44, 0.30], rock=[0.56, 0.48, 0.40],
                          amplitude=6, frequency=0.01, rim=22, scatter=["models/acacia", "models/bush", "models/rock", "models/rock"],
                          density=0.6, sky=([0.88, 0.86, 0.78], [0.40, 0.58, 0.86]), sun=([1.0, 0.96, 0.88], 1.05, [60, 20, 0])),
    "open valley": dict(grass=[0.46, 0.56, 0.28], dirt=[0.55, 0.45, 0.32], rock=[0.52, 0.50, 0.46],
                        amplitude=6, frequency=0.006, rim=45, scatter=["models/tree", "models/bush", "models/rock"],
                        density=0.35, sky=([0.80, 0.87, 0.93], [0.34, 0.54, 0.86]), sun=([1.0, 0.96, 0.88], 1.0, [40, -10, 0])),
    "mountain pass, dusk": dict(grass=[0.36, 0.40, 0.27], dirt=[0.45, 0.38, 0.30], rock=[0.46, 0.44, 0.43],
                                amplitude=10, frequency=0.012, rim=40, scatter=["models/pine", "models/rock", "models/rock", "models/pine"],
                                density=1.0, sky=([0.90, 0.58, 0.40], [0.22, 0.24, 0.44]), sun=([1.0, 0.70, 0.46], 0.95, [16, 60, 0]), ambient=[0.52, 0.46, 0.5]),
}

# Each level's road: control points (x, z, width) from the start, which faces +Z, to where the
# straight approach begins; the road is smoothed through them, scaled to its length and lifted
# onto the ground, which its hills shape. Widths: 6.5 narrow, 8 a track, 10 to 12 wide. A point
# (x, z, width, rise) also raises (or sinks) the ground round it by `rise` metres: a crest the
# road climbs over, or a dip it runs down into.
LEVELS = {
    1: dict(widen=2.2, setting="green hills", length=600, seed=11,
            points=[(0, 0, 9), (0, 12, 9), (0, 24, 9), (14, 60, 9), (42, 92, 9, 6), (50, 130, 9), (28, 166, 9),
                    (4, 200, 9, -4), (0, 240, 9), (20, 276, 9), (46, 300, 9, 5), (56, 330, 9)],
            hills=[(-40, 120, 60, 10), (100, 200, 70, 12), (-30, 300, 50, 8)]),
    2: dict(widen=2.0, setting="green hills", length=525, seed=12,
            points=[(0, 0, 9), (0, 12, 9), (0, 24, 9), (-18, 60, 9), (-24, 100, 10), (-12, 140, 12), (-4, 180, 12),
                    (2, 220, 12), (26, 252, 9), (38, 285, 9)],
            hills=[(-90, 150, 60, 22), (80, 140, 60, 20), (-60, 40, 40, 8)]),
    3: dict(widen=1.5, setting="dry savanna", length=760, seed=13,
            points=[(0, 0, 9), (0, 12, 9), (0, 24, 9), (0, 90, 9), (2, 140, 10), (14, 162, 11), (32, 167, 11),
                    (46, 155, 11), (50, 130, 9), (50, 95, 6.5), (50, 60, 6.5), (54, 32, 10), (68, 15, 11), (86, 15, 11),
                    (98, 30, 10), (100, 60, 9), (100, 150, 9), (100, 195, 9)],
            hills=[(25, 80, 24, 3), (140, 120, 50, 8)]),
    4: dict(widen=2.0, setting="pine forest", length=650, seed=14,
            points=[(0, 0, 8), (0, 12, 8), (0, 24, 8), (10, 60, 8, 7), (-8, 100, 8), (-28, 130, 8, -6), (-24, 168, 8),
                    (0, 198, 8, 8), (30, 214, 8), (50, 244, 8, -6), (46, 282, 8, 7), (32, 312, 8), (32, 338, 8)],
            hills=[(-50, 110, 45, 14), (10, 150, 30, 8), (80, 240, 50, 16), (0, 280, 40, -6)]),
    5: dict(widen=1.3, setting="savanna ridge", length=900, seed=15,
            points=[(0, 0, 9), (0, 12, 9), (0, 24, 9), (2, 56, 9), (24, 72, 9), (80, 78, 9), (112, 88, 10),
                    (120, 108, 10), (96, 122, 10), (50, 124, 9), (18, 130, 10), (10, 150, 10), (30, 164, 8),
                    (80, 166, 8), (140, 166, 8), (186, 170, 10), (198, 190, 10), (180, 206, 10), (130, 206, 9),
                    (90, 210, 10), (76, 230, 10), (94, 246, 9), (140, 250, 9), (162, 264, 9), (164, 286, 9)],
            hills=[(40, 150, 70, 26), (110, 152, 70, 30), (180, 150, 60, 24)]),
    6: dict(widen=1.6, setting="open valley", length=900, seed=16,
            points=[(0, 0, 12), (0, 12, 12), (0, 24, 12), (0, 120, 12), (14, 220, 12), (60, 300, 12), (130, 340, 12),
                    (200, 380, 12), (232, 460, 12), (230, 560, 12), (216, 640, 12), (220, 700, 12)],
            hills=[(-80, 420, 110, 30), (320, 200, 110, 28), (120, 560, 70, 14)]),
    7: dict(widen=2.2, setting="pine forest, dusk", length=550, seed=17,
            points=[(0, 0, 8), (0, 12, 8), (0, 24, 8), (-6, 54, 8), (-30, 74, 7.5), (-34, 104, 7.5, 6), (-8, 120, 7.5),
                    (20, 130, 8), (34, 156, 8, -5), (22, 186, 7.5), (-6, 200, 7.5), (-16, 228, 8, 5), (0, 256, 8), (8, 276, 8)],
            hills=[(30, 70, 40, 12), (-60, 180, 50, 14), (50, 230, 40, 10)]),
    8: dict(widen=1.0, setting="green hills", length=480, seed=18,
            points=[(0, 0, 10), (0, 12, 10), (0, 24, 10), (0, 60, 10), (26, 92, 9), (76, 106, 9), (126, 112, 9),
                    (166, 138, 9), (176, 178, 9, 6), (158, 212, 9), (118, 232, 9), (90, 250, 10), (82, 272, 10)],
            hills=[(100, 170, 50, 16), (-50, 150, 60, 12), (220, 60, 60, 10)]),
    9: dict(widen=1.5, setting="dry savanna", length=520, seed=19,
            points=[(0, 0, 10), (0, 12, 10), (0, 24, 10), (0, 70, 10), (-16, 110, 9), (-58, 130, 9), (-92, 158, 9, 5),
                    (-96, 200, 9), (-74, 236, 9), (-54, 262, 10), (-52, 290, 10)],
            hills=[(-40, 210, 40, 8), (40, 150, 60, 6)]),
    10: dict(widen=1.0, setting="pine forest", length=500, seed=20,
             points=[(0, 0, 10), (0, 12, 10), (0, 24, 10), (0, 50, 10), (-30, 70, 9), (-40, 95, 9, 6), (-10, 112, 9),
                     (25, 126, 9), (35, 150, 9), (5, 170, 9), (-25, 186, 9, -5), (-20, 212, 9), (10, 228, 10),
                     (30, 246, 10), (30, 264, 10)],
             hills=[(-70, 170, 50, 16), (70, 110, 50, 14), (0, 140, 25, 8)]),
    11: dict(widen=2.0, setting="mountain pass, dusk", length=480, seed=21,
             points=[(0, 0, 10), (0, 12, 10), (0, 24, 10), (0, 50, 10), (26, 76, 8), (60, 86, 8), (74, 110, 8),
                     (50, 132, 8), (20, 146, 8), (14, 172, 8), (34, 196, 9), (44, 222, 10), (44, 246, 10)],
             hills=[(-50, 120, 60, 34), (120, 150, 60, 34), (40, 110, 30, 16), (30, 190, 40, 20), (40, 250, 190, 17)]),
    12: dict(widen=2.4, setting="mountain pass, dusk", length=470, seed=22,
             points=[(0, 0, 10), (0, 12, 10), (0, 24, 10), (0, 56, 9), (18, 92, 7), (22, 130, 6.5), (10, 166, 6.5),
                     (14, 200, 7), (32, 226, 9), (40, 252, 10), (40, 272, 10)],
             # The ridge: the road climbs the long hill, drops to both sides of its middle stretch.
             hills=[(-60, 130, 50, 36), (90, 150, 50, 36), (20, 200, 170, 16),
                    (8, 118, 16, -14), (32, 122, 16, -14), (0, 160, 16, -14), (24, 162, 16, -14),
                    (2, 198, 16, -12), (26, 200, 16, -12)]),
}


class Pose:
    def __init__(self, position, heading, width=0.0):
        self.position, self.heading, self.width = tuple(position), heading, width

    def __repr__(self):
        return f"Pose({self.position}, {self.heading:.1f}°, {self.width} m)"


def catmull_rom(points, per_metre=1 / SPACING):
    """A curve through every point, ends extended along their first and last stretch."""
    pts = [tuple(2 * a - b for a, b in zip(points[0], points[1]))] + list(points) + \
          [tuple(2 * a - b for a, b in zip(points[-1], points[-2]))]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        n = max(2, int(math.dist(p1[:2], p2[:2]) * per_metre * 2))
        for k in range(n):
            t = k / n
            out.append(tuple(0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (-a + 3 * b - 3 * c + d) * t ** 3)
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    out.append(tuple(points[-1]))
    return out


def resample(points, spacing):
    """Points every `spacing` metres along a polyline of (x, z, ...) tuples, the last one kept."""
    out, carry = [points[0]], 0.0
    for a, b in zip(points, points[1:]):
        seg = math.dist(a[:2], b[:2])
        d = spacing - carry
        while d <= seg:
            t = d / seg
            out.append(tuple(p + (q - p) * t for p, q in zip(a, b)))
            d += spacing
        carry = seg - (d - spacing)
    if math.dist(out[-1][:2], points[-1][:2]) > 0.3 * spacing:
        out.append(points[-1])
    else:
        out[-1] = points[-1]
    return out


def min_radius(points):
    """The tightest bend of a polyline of (x, z, ...) points, in metres, over 4 m stretches."""
    tightest = math.inf
    for a, b, c in zip(points, points[2:], points[4:]):
        turn = abs((math.atan2(c[0] - b[0], c[1] - b[1]) - math.atan2(b[0] - a[0], b[1] - a[1]) + math.pi) % (2 * math.pi) - math.pi)
        if turn > 1e-6:
            tightest = min(tightest, math.dist(a[:2], c[:2]) / 2 / turn)
    return tightest


def smooth(values, window, passes=3):
    """A moving average over 2 * window + 1 values, run `passes` times."""
    for _ in range(passes):
        values = [sum(values[max(0, i - window):i + window + 1]) / len(values[max(0, i - window):i + window + 1])
                  for i in range(len(values))]
    return values


class Route:
    def __init__(self, n):
        d = LEVELS[n]
        self.level, self.setting = n, d["setting"]
        self.look = SETTINGS[self.setting]
        # The plan's shape scaled so that start to parking entrance measures the level's length.
        self.scale = 1.0
        for _ in range(4):
            curve, entrance = self._shape(d["points"], self.scale, d.get("widen", 1.0))
            run = sum(math.dist(a[:2], b[:2]) for a, b in zip(curve[:entrance], curve[1:entrance + 1]))
            self.scale *= d["length"] / run
        scale = self.scale
        widths = smooth([c[2] for c in curve], 4, 2)
        # Set the plan in the level: PAD metres of wild ground round the road (BEHIND_START behind
        # the start), then RIM metres of rising ground to the world's edge.
        xs, zs = [c[0] for c in curve], [c[1] for c in curve]
        x0 = min(xs) - PAD
        z0 = curve[0][1] - BEHIND_START if min(zs) >= curve[0][1] - 1 else min(zs) - PAD
        x1, z1 = max(xs) + PAD, max(zs) + PAD
        ox, oz = RIM - x0, RIM - z0
        self.playable = ((RIM, RIM), (RIM + x1 - x0, RIM + z1 - z0))
        self.size = [round(x1 - x0 + 2 * RIM), round(z1 - z0 + 2 * RIM)]
        flat = [(x + ox, z + oz) for x, z, _ in curve]
        widen = d.get("widen", 1.0)
        hills = [{"center": [x * scale * widen + ox, z * scale + oz], "radius": r * scale, "height": h} for x, z, r, h in d["hills"]]
        hills += [{"center": [p[0] * scale * widen + ox, p[1] * scale + oz], "radius": CREST_RADIUS, "height": p[3]}
                  for p in d["points"] if len(p) > 3]
        res = min(MAX_RESOLUTION, int(math.ceil(max(self.size) / CELL)) + 1)
        look = self.look
        self.description = {
            "resolution": res, "size": self.size, "amplitude": look["amplitude"], "frequency": look["frequency"],
            "octaves": 3, "seed": d["seed"], "base": 0, "hills": hills,
            "rises": [{"min": list(self.playable[0]), "max": list(self.playable[1]), "height": look["rim"], "falloff": RIM}],
        }
        # The road's height: the wild ground under it, smoothed and held to grades a loaded truck
        # climbs, level at the start and over the approach and the parking place.
        wild = Ground(self.description)
        ys = smooth([wild.wild(x, z) for x, z in flat], 6)
        steps = [math.dist(a, b) for a, b in zip(flat, flat[1:])]
        n_pts = len(flat)
        self.entrance_index = entrance
        level_from = self.entrance_index - int((APPROACH - 5) / SPACING)
        start_hold = int(16 / SPACING)
        ys[:start_hold] = [ys[start_hold]] * start_hold
        ys[level_from:] = [ys[level_from]] * (n_pts - level_from)
        for i in range(1, n_pts):
            ys[i] = min(max(ys[i], ys[i - 1] - MAX_GRADE * steps[i - 1]), ys[i - 1] + MAX_GRADE * steps[i - 1])
        for i in range(n_pts - 2, level_from - 1, -1):  # the parking place stays level
            ys[i] = ys[i + 1]
        for i in range(level_from - 1, -1, -1):
            ys[i] = min(max(ys[i], ys[i + 1] - MAX_GRADE * steps[i]), ys[i + 1] + MAX_GRADE * steps[i])
        # Rounded crests and dips; an average of grades within the limit stays within it.
        ys = ys[:2] + smooth(ys, 3, 3)[2:level_from - 4] + ys[level_from - 4:]
        self.polyline = [(round(x, 2), round(y, 2), round(z, 2), round(w, 2)) for (x, z), y, w in zip(flat, ys, widths)]
        self._distances = [0.0]
        for a, b in zip(self.polyline, self.polyline[1:]):
            self._distances.append(self._distances[-1] + math.dist((a[0], a[2]), (b[0], b[2])))
        self.length = round(self._distances[self.entrance_index], 1)
        ex, _, ez, _ = self.polyline[self.entrance_index]
        sx, sy, sz, sw = self.polyline[0]
        place_y = self.polyline[-1][1]
        self.description["flats"] = [
            {"center": [sx, sz + 3], "radius": SITE_RADIUS, "falloff": 10, "height": sy},
            {"center": [ex, ez + PLACE_LENGTH / 2], "radius": SITE_RADIUS, "falloff": 10, "height": place_y}]
        self.description["paths"] = [{"points": [[x, y, z, w] for x, y, z, w in self.polyline], "width": 9, "falloff": 10}]
        self.start = Pose((sx, sy, sz + START_AHEAD), 0.0, sw)
        self.parking = Pose((ex, place_y, ez), 0.0, self.polyline[self.entrance_index][3])
        self.groundfield = Ground(self.description)

    @staticmethod
    def _shape(points, scale, widen):
        """The centreline every SPACING metres through the plan's points scaled, then straight on
        along +Z into the parking place and past it; and the index of the place's entrance."""
        ctrl = [(p[0] * scale * widen, p[1] * scale, p[2]) for p in points]
        ax, az, aw = ctrl[-1]
        entrance = (ax, az + 10 + APPROACH)
        tail = [(ax, az + 10, aw), (*entrance, aw), (ax, entrance[1] + PLACE_LENGTH + 6, aw)]
        curve = resample(catmull_rom(ctrl + tail), SPACING)
        # Bends a loaded truck takes: the centreline eased until none is tighter than MIN_RADIUS,
        # the start's straight and the approach left as they are.
        keep_start, keep_end = 6, int((APPROACH + PLACE_LENGTH + 10) / SPACING)
        for _ in range(60):
            if min_radius(curve[keep_start:-keep_end]) >= MIN_RADIUS:
                break
            xz = [c[:2] for c in curve]
            eased = [tuple(sum(q[k] for q in xz[i - 2:i + 3]) / 5 for k in range(2)) for i in range(2, len(xz) - 2)]
            curve = [c if i < keep_start or i >= len(curve) - keep_end else (*eased[i - 2], c[2])
                     for i, c in enumerate(curve)]
        curve = resample(curve, SPACING)
        return curve, min(range(len(curve)), key=lambda i: math.dist(curve[i][:2], entrance))

    def at(self, s):
        """The road `s` metres from its start: a Pose on the centreline, clamped to the road."""
        s = min(max(s, 0.0), self._distances[-1])
        i = max(0, min(len(self._distances) - 2, next((k for k, d in enumerate(self._distances) if d > s), len(self._distances)) - 1))
        a, b = self.polyline[i], self.polyline[i + 1]
        t = (s - self._distances[i]) / max(1e-6, self._distances[i + 1] - self._distances[i])
        p = [a[k] + (b[k] - a[k]) * t for k in range(4)]
        heading = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        return Pose((round(p[0], 3), round(p[1], 3), round(p[2], 3)), round(heading, 2), round(p[3], 2))

    def stations(self, step, first=0.0, last=None):
        """Poses every `step` metres along the road from `first` up to `last` (the parking entrance)."""
        last = self.length if last is None else last
        return [self.at(first + k * step) for k in range(int((last - first) / step) + 1)]

    def beside(self, s, offset):
        """The ground `offset` metres to the right (+) or left (-) of the road at `s`."""
        p = self.at(s)
        h = math.radians(p.heading)
        x, z = p.position[0] + math.cos(h) * offset, p.position[2] - math.sin(h) * offset
        return (round(x, 3), round(self.ground(x, z), 3), round(z, 3))

    def ground(self, x, z):
        return self.groundfield.height(x, z)

    def on_road(self, x, z):
        return self.groundfield.worn(x, z) > 0

    def nearest(self, x, z):
        """The distance along the road of its point nearest (x, z), and how far off it (x, z) lies."""
        best = min(range(len(self.polyline)), key=lambda i: (self.polyline[i][0] - x) ** 2 + (self.polyline[i][2] - z) ** 2)
        p = self.polyline[best]
        return self._distances[best], math.hypot(p[0] - x, p[2] - z)


@functools.lru_cache(maxsize=None)
def route(n):
    """Level n's road and ground, built once."""
    return Route(n)
