"""The camera a level's card picture is taken from (`supplyrun --thumbnails`): up behind the road's
busiest stretch, looking along it, so the card shows what the level is about; and the place on
the road in its view where the picture shows the truck with its load ("ThumbnailTruck")."""
import math

from sceneobj import obj

STEP = 10.0     # metres between the stretches weighed
AHEAD = 35.0    # the camera looks at the road this far ahead of the stretch's start
REACH = 45.0    # pieces this close to that point count for the stretch
HEIGHT = 17.0   # metres over the ground under the camera: over the checkpoints' beams
BEHIND = 22.0   # metres back along the road from the stretch's start
ASIDE = 7.0     # metres to the road's right, for a view along it at a slant
RAISE = 6.0     # degrees the aim is lifted off the looked-at point, so a band of sky shows
# How far on from the stretch's start the truck may stand, well in view: the first clear of a beam.
TRUCK_AHEAD = (6.0, 14.0, 0.0, 20.0)
CLEAR_OF_BEAM = 8.0  # metres between the truck and a checkpoint, whose beam would hide it
TRUCK_LIFT = 1.0   # its origin over the road, as at its start


def pieces(children):
    """Where the level's telling pieces stand: mine fields, gates, launchers, herds and the parking
    place (the ambience's sounds are not seen)."""
    out = []
    for o in children:
        if o["name"] in ("Hazards", "Destination"):
            out += [c["position"] for c in o.get("children", [])
                    if "position" in c and not c["name"].startswith(("DistantFiring", "HelicopterPass"))]
        elif o["name"].startswith("AnimalPoints"):
            out.append(o["position"])
    return out


def objects(road, children):
    """The "ThumbnailCamera" and "ThumbnailTruck": the stretch with the most pieces round the point it looks at, the
    first of equals; the parking place counts, so a level without hazards looks towards its end."""
    found = pieces(children)
    last = max(0.0, road.length - AHEAD)

    def weight(s):
        x, _, z = road.at(s + AHEAD).position
        return sum(1 for p in found if math.hypot(p[0] - x, p[2] - z) < REACH)
    stations = [k * STEP for k in range(int(last / STEP) + 1)]
    best = max(stations, key=lambda s: (weight(s), -s))
    look = road.at(best + AHEAD)
    x, _, z = road.beside(best - BEHIND, ASIDE)
    y = max(road.at(best - BEHIND).position[1], road.ground(x, z)) + HEIGHT
    tx, ty, tz = look.position
    yaw = math.degrees(math.atan2(tx - x, tz - z))
    pitch = math.degrees(math.atan2(y - ty, math.hypot(tx - x, tz - z))) - RAISE
    beams = [c["position"] for o in children if o["name"] == "Checkpoints" for c in o.get("children", [])]

    def clear(ahead):
        spot = road.at(best + ahead).position
        return all(math.hypot(b[0] - spot[0], b[2] - spot[2]) > CLEAR_OF_BEAM for b in beams)
    truck = road.at(best + next((a for a in TRUCK_AHEAD if clear(a)), TRUCK_AHEAD[0]))
    tx, ty, tz = truck.position
    return [obj("ThumbnailCamera", position=[round(x, 2), round(y, 2), round(z, 2)],
                rotation=[round(pitch, 1), round(yaw, 1), 0]),
            obj("ThumbnailTruck", position=[tx, round(ty + TRUCK_LIFT, 2), tz], rotation=[0, truck.heading, 0])]
