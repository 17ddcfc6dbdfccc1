#!/usr/bin/env python3
"""Writes the round meshes of the display booths into content/Meshes/Display/.

The engine builds only the cube in; the booth plates, their rims and the gold
posts are cylinders of radius 0.5 and height 1 around the origin, scaled by the
templates that use them (content/Prefabs/3DGameObject/MainPlane.json):

    python3 content/tools/generate_booth_meshes.py

Front faces wind clockwise seen from outside (the engine's convention), sides
are smooth, caps flat. Python 3 standard library only.
"""

import json
import math
import os

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Meshes", "Display"))


def cylinder(name, segments):
    positions, normals, uv, indices = [], [], [], []

    def vertex(p, n, t):
        positions.extend(round(v, 6) for v in p)
        normals.extend(round(v, 6) for v in n)
        uv.extend(round(v, 6) for v in t)
        return len(positions) // 3 - 1

    ring = [(math.cos(2 * math.pi * i / segments), math.sin(2 * math.pi * i / segments)) for i in range(segments + 1)]
    # Side: one column of two vertices per step, the seam doubled for its uv.
    for i, (c, s) in enumerate(ring):
        vertex((0.5 * c, -0.5, 0.5 * s), (c, 0.0, s), (i / segments, 0.0))
        vertex((0.5 * c, 0.5, 0.5 * s), (c, 0.0, s), (i / segments, 1.0))
    for i in range(segments):
        bottom, top, next_bottom, next_top = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        indices += [bottom, top, next_top, bottom, next_top, next_bottom]
    # Caps: a fan each, facing up and down.
    for y, up in ((0.5, True), (-0.5, False)):
        centre = vertex((0.0, y, 0.0), (0.0, 1.0 if up else -1.0, 0.0), (0.5, 0.5))
        first = len(positions) // 3
        for c, s in ring[:-1]:
            vertex((0.5 * c, y, 0.5 * s), (0.0, 1.0 if up else -1.0, 0.0), (0.5 + 0.5 * c, 0.5 + 0.5 * s))
        for i in range(segments):
            a, b = first + i, first + (i + 1) % segments
            indices += [centre, b, a] if up else [centre, a, b]

    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"name": name, "positions": positions, "normals": normals, "uv": uv, "indices": indices}, f,
                  separators=(",", ":"))
        f.write("\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    cylinder("Cylinder", 48)
    cylinder("CylinderLow", 16)
