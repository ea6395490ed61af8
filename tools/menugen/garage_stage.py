"""The garage's stage, round the truck on show: a pad of concrete slabs lit by two floodlights, in a
bay of corrugated sheet with sandbags, crates and barrels along it and a camo net over its back.

The stage is drawn at the stand's scale, so crates and barrels stand as tall beside the truck as
they would in a level; its measures below are the truck's metres. The menu camera looks at the
stand along +Z: the bay's back wall stands behind the truck at +Z, its sides out of the orbit's
way (at most 6 m of the menu's own), its top over the camera's eye. The bay's sheets are one-sided
planes facing in: a camera orbited round behind them sees through them to the truck."""

PAD = (14.0, 14.0)   # metres across (x) and deep (z): from under the camera to the wall
PAD_Z = -1.0
SLAB = 2.0           # the slabs' side; the joints between them read as a concrete apron
WALL_Z = 8.5         # the back wall's face
WALL = (26.6, 7.0)   # its width (to the side walls) and height
SIDE_X = 13.2        # the side walls
CONCRETE = [(0.40, 0.40, 0.38), (0.36, 0.36, 0.34), (0.43, 0.42, 0.40)]  # darker than the bright sun makes them look
SHEET, RIB = (0.33, 0.36, 0.30), (0.27, 0.30, 0.25)
NET = [(0.24, 0.30, 0.18), (0.33, 0.36, 0.22), (0.20, 0.24, 0.16)]
STRIPE = (0.85, 0.68, 0.12)
LAMP_GLOW = (1.0, 0.95, 0.80)
STEEL = (0.30, 0.31, 0.32)


def stage(obj, mesh, model, yard, scale):
    """The stage, a child of the garage: `mesh(kind, colour)` a builtin mesh in one colour,
    `model(name, kind, x, z, yaw)` one of our models on the ground; on the yard, `yard` metres
    under the menu's eye, at the stand's `scale`."""
    floor = 0.0
    shape = lambda name, kind, colour, position, scale, rotation=(0, 0, 0): obj(
        name, [c for c in [mesh(kind, colour)] if c], position=[round(v, 3) for v in position],
        scale=list(scale), rotation=list(rotation))
    parts = []

    # The pad: slabs a hand high, one of three greys each, so the light shades across them.
    cols, rows = round(PAD[0] / SLAB), round(PAD[1] / SLAB)
    for i in range(cols):
        for j in range(rows):
            x = -PAD[0] / 2 + (i + 0.5) * SLAB
            z = PAD_Z - PAD[1] / 2 + (j + 0.5) * SLAB
            parts.append(shape(f"Slab {i + 1}-{j + 1}", "box", CONCRETE[(i * 7 + j * 3) % 3],
                               (x, floor + 0.05, z), (SLAB - 0.06, 0.1, SLAB - 0.06)))
    # Yellow lines along the pad's front and sides, where the truck is parked.
    front = PAD_Z - PAD[1] / 2 + 0.3
    parts.append(shape("Stripe Front", "box", STRIPE, (0, floor + 0.105, front), (PAD[0] - 0.6, 0.01, 0.2)))
    for side, x in (("Left", -PAD[0] / 2 + 0.3), ("Right", PAD[0] / 2 - 0.3)):
        parts.append(shape(f"Stripe {side}", "box", STRIPE, (x, floor + 0.105, PAD_Z), (0.2, 0.01, PAD[1] - 0.6)))

    # The bay: a back wall of corrugated sheet (ribs every metre) and two short sides, each a plane
    # stood up (pitch -90) to face the truck.
    facing_camera = (-90, 0, 0)
    parts.append(shape("Back Wall", "plane", SHEET, (0, floor + WALL[1] / 2, WALL_Z), (WALL[0], 1, WALL[1]), facing_camera))
    for k in range(int(WALL[0]) - 1):
        x = -WALL[0] / 2 + k + 1
        parts.append(shape(f"Rib {k + 1}", "plane", RIB, (x, floor + WALL[1] / 2, WALL_Z - 0.05), (0.2, 1, WALL[1]),
                           facing_camera))
    for side, x, yaw in (("Left", -SIDE_X, -90), ("Right", SIDE_X, 90)):
        parts.append(shape(f"{side} Wall", "plane", SHEET, (x, floor + WALL[1] / 2, WALL_Z - 4.0), (8.2, 1, WALL[1]),
                           (-90, yaw, 0)))
    # The camo net: strips hung from the wall's top, sloping out over the pad's back, in three greens.
    for k in range(13):
        x = -WALL[0] / 2 + (k + 0.5) * WALL[0] / 13
        drop = 0.8 + 0.5 * ((k * 5) % 3)
        parts.append(shape(f"Net {k + 1}", "box", NET[k % 3], (x, floor + WALL[1] - drop / 2 + 0.2, WALL_Z - 1.0),
                           (WALL[0] / 13 + 0.1, drop, 0.08), (-35, 0, 0)))

    # Along the wall: sandbags, crates and barrels, clear of the truck's length either way.
    parts += [model("Sandbags Left", "sandbags", -5.5, WALL_Z - 1.0, 0), model("Sandbags Right", "sandbags", 5.5, WALL_Z - 1.0, 180),
              model("Sandbags Far Left", "sandbags", -8.0, WALL_Z - 1.1, 8),
              model("Crate", "crate", -10.0, WALL_Z - 2.0, 12), model("Second Crate", "crate", -10.4, WALL_Z - 3.6, -8),
              model("Third Crate", "crate", -8.6, WALL_Z - 3.0, 30),
              model("Barrel", "barrel", 9.0, WALL_Z - 1.6, 0), model("Second Barrel", "barrel", 9.9, WALL_Z - 2.4, 0),
              model("Third Barrel", "barrel", 8.4, WALL_Z - 2.8, 0), model("Fourth Barrel", "barrel", 10.2, WALL_Z - 1.2, 0)]

    # Two floodlights at the wall's corners, their heads turned on the pad; their glow and the
    # warm light they give (the renderer lights by the brightest point light) fall on the truck.
    for side, x in (("Left", -7.0), ("Right", 7.0)):
        parts.append(shape(f"Floodlight Pole {side}", "cylinder", STEEL, (x, floor + 3.4, WALL_Z - 0.6), (0.2, 6.8, 0.2)))
        parts.append(shape(f"Floodlight {side}", "box", LAMP_GLOW, (x, floor + 6.8, WALL_Z - 0.9), (1.2, 0.7, 0.2),
                           (25, -30 if x > 0 else 30, 0)))
    parts.append(obj("Pad Light", [{"type": "PointLight", "color": [1.0, 0.9, 0.72], "intensity": 0.9, "range": 11}],
                     position=[0, floor + 6.0, -3.0]))
    return obj("Stage", [], parts, position=[0, -yard, 0], scale=[scale] * 3)
