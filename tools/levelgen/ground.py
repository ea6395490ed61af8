"""The ground of a height-field description, evaluated the way the game builds it
(HeightField::fromDescription): value noise, hills, rising edges, flats, then roads. The game
draws and drives on the grid's samples, joined bilinearly; `Ground.height` answers the same."""
import math

MASK = 0xFFFFFFFF
WORN_EDGE = 3.0


def smooth01(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def hash_noise(x, z, seed):
    h = ((x & MASK) * 374761393 + (z & MASK) * 668265263 + seed * 2246822519) & MASK
    h = ((h ^ (h >> 13)) * 1274126177) & MASK
    h ^= h >> 16
    return (h & 0xFFFFFF) / 0x7FFFFF - 1.0


def value_noise(x, z, seed):
    x0, z0 = math.floor(x), math.floor(z)
    fx, fz = x - x0, z - z0
    sx, sz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
    a, b = hash_noise(x0, z0, seed), hash_noise(x0 + 1, z0, seed)
    c, d = hash_noise(x0, z0 + 1, seed), hash_noise(x0 + 1, z0 + 1, seed)
    top, bottom = a + (b - a) * sx, c + (d - c) * sx
    return top + (bottom - top) * sz


class Ground:
    def __init__(self, description):
        self.d = description
        self.res = description.get("resolution", 129)
        self.size = description.get("size", [400, 400])
        self.step = (self.size[0] / (self.res - 1), self.size[1] / (self.res - 1))
        self._samples = {}
        self._paths = []
        for path in description.get("paths", []):
            width, falloff = path.get("width", 8), max(0.01, path.get("falloff", 10))
            pts = [(p[0], p[1], p[2], p[3] if len(p) > 3 else width) for p in path["points"]]
            segments = []
            for a, b in zip(pts, pts[1:]):
                reach = max(a[3], b[3]) / 2 + falloff
                box = (min(a[0], b[0]) - reach, min(a[2], b[2]) - reach, max(a[0], b[0]) + reach, max(a[2], b[2]) + reach)
                segments.append((a, b, box))
            self._paths.append((falloff, segments))

    def wild(self, x, z):
        """The ground before flats and roads: noise, hills and the rising edges."""
        d = self.d
        h, amp, freq, norm = 0.0, 1.0, d.get("frequency", 0.01), 0.0
        seed = d.get("seed", 1)
        for o in range(max(1, min(10, d.get("octaves", 4)))):
            h += amp * value_noise(x * freq, z * freq, (seed + o) & MASK)
            norm += amp
            amp *= 0.5
            freq *= 2
        height = d.get("base", 0) + d.get("amplitude", 0) * h / norm
        for hill in d.get("hills", []):
            dist = math.dist((x, z), hill["center"])
            height += hill.get("height", 0) * (1 - smooth01(dist / max(0.01, hill.get("radius", 10))))
        for rise in d.get("rises", []):
            ox = max(rise["min"][0] - x, x - rise["max"][0], 0.0)
            oz = max(rise["min"][1] - z, z - rise["max"][1], 0.0)
            height += rise.get("height", 0) * smooth01(math.hypot(ox, oz) / max(0.01, rise.get("falloff", 10)))
        return height

    def sample_at(self, x, z):
        """The ground's height and wear at one point, as the grid stores them at its samples."""
        height, worn = self.wild(x, z), 0.0
        for flat in self.d.get("flats", []):
            dist = math.dist((x, z), flat["center"])
            r, falloff = flat.get("radius", 10), max(0.01, flat.get("falloff", 10))
            w = 1 - smooth01((dist - r) / falloff)
            height += (flat.get("height", self.d.get("base", 0)) - height) * w
            worn = max(worn, 1 - smooth01((dist - r) / WORN_EDGE))
        for falloff, segments in self._paths:
            best = None
            for a, b, box in segments:
                if x < box[0] or z < box[1] or x > box[2] or z > box[3]:
                    continue
                abx, abz = b[0] - a[0], b[2] - a[2]
                ab2 = abx * abx + abz * abz
                t = min(1.0, max(0.0, ((x - a[0]) * abx + (z - a[2]) * abz) / ab2)) if ab2 > 0 else 0.0
                dist = math.hypot(x - a[0] - t * abx, z - a[2] - t * abz)
                if best is None or dist < best[0]:
                    best = (dist, a[1] + (b[1] - a[1]) * t, (a[3] + (b[3] - a[3]) * t) / 2)
            if best:
                dist, road, half = best
                w = 1 - smooth01((dist - half) / falloff)
                height += (road - height) * w
                worn = max(worn, 1 - smooth01((dist - half) / WORN_EDGE))
        return height, worn

    def sample(self, ix, iz):
        ix, iz = min(max(ix, 0), self.res - 1), min(max(iz, 0), self.res - 1)
        key = (ix, iz)
        if key not in self._samples:
            self._samples[key] = self.sample_at(ix * self.step[0], iz * self.step[1])
        return self._samples[key]

    def height(self, x, z):
        """The drawn and driven ground's height at (x, z), bilinear between samples."""
        gx = min(1.0, max(0.0, x / self.size[0])) * (self.res - 1)
        gz = min(1.0, max(0.0, z / self.size[1])) * (self.res - 1)
        ix, iz = math.floor(gx), math.floor(gz)
        fx, fz = gx - ix, gz - iz
        a, b = self.sample(ix, iz)[0], self.sample(ix + 1, iz)[0]
        c, d = self.sample(ix, iz + 1)[0], self.sample(ix + 1, iz + 1)[0]
        top, bottom = a + (b - a) * fx, c + (d - c) * fx
        return top + (bottom - top) * fz

    def worn(self, x, z):
        """How worn the nearest sample is: above 0 on roads and flat places."""
        return self.sample(round(x / self.step[0]), round(z / self.step[1]))[1]

    def slope(self, x, z):
        """The steepest rise at (x, z), in metres per metre, over one sample's spacing."""
        e = self.step[0]
        dx = (self.height(x + e, z) - self.height(x - e, z)) / (2 * e)
        dz = (self.height(x, z + e) - self.height(x, z - e)) / (2 * e)
        return math.hypot(dx, dz)
