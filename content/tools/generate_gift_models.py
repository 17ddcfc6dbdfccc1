#!/usr/bin/env python3
"""Writes the 14 gift models that hide inside the voxel model, under content/:

- Prefabs/SpliteController/SpliteAward/<NN>_<Name>.json: one template per row of
  Configs/AwardModelJson.json. The game loads the folder sorted by file name, so
  the two-digit row number puts template i at award model i; the root object's
  name is the gift's name in Configs/_giftTest.json (row i as well);
- Prefabs/SpliteController/SpliteAwardMesh/<Name>/<Part>.json: the meshes (spheres,
  cylinders, cones, tori, rounded boxes, lathed and swept shapes), one per part
  and material, with their normals. They lie outside the template folder, which
  must hold templates only;
- Materials/Gifts/<Colour>.json: the shared palette;
- Animations/Gifts/<Name>.json: each gift's idle clip, which loops from the moment
  the gift is shown (a breath and a motion of its own: the cat beckons, the globe
  turns, the train's wheels roll). Its length sets the reveal delay: the reveal
  panel opens at the clip's length - 0.5 s, after the two turns of the gift.

    python3 content/tools/generate_gift_models.py           # write everything
    python3 content/tools/generate_gift_models.py --check   # only print sizes and check the fit

Every gift is built in the frame of its child "Model": y = 0 is the bottom it
stands on, the front faces -z (towards the cameras), the width runs along x.
"Model" sits GIFT_BASE below the root, so a root put 0.6 above a booth plate's
origin (where the booth manager puts it) stands the gift on the plate's top.
The clips animate "Model" and the parts below it, never the root, which the
cutting game and the booth flight move and turn.

The fit is checked against the shipped tables: at `cuttingPos` each gift must lie
inside the smallest cuttable model (the voxel box, scaled by the least Scale of
Configs/SpliteModelJson.json), and every gift must suit a booth (at most
MAX_HEIGHT tall and MAX_WIDTH wide; booths stand 2 units apart). The placements
themselves are written by generate_configs.py. Standard library only.
"""

import glob
import json
import math
import os
import re
import sys

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TEMPLATE_FOLDER = "Prefabs/SpliteController/SpliteAward"
MESH_FOLDER = "Prefabs/SpliteController/SpliteAwardMesh"
MATERIAL_FOLDER = "Materials/Gifts"
CLIP_FOLDER = "Animations/Gifts"
GIFT_FILE = "Configs/_giftTest.json"
AWARD_MODEL_FILE = "Configs/AwardModelJson.json"
LAYOUT_FILE = "Configs/SpliteModelPositionJson/Splite_0.json"
MODEL_TABLE = "Configs/SpliteModelJson.json"

GIFT_BASE = 0.55     # the bottom of a gift below its root: a booth plate's top is 0.05 above its origin
GIFT_LAYER = 9       # gifts on booths; the cutting game puts its gift on the floor layer
MAX_HEIGHT = 1.02    # the tallest gift still hides in the smallest box, lid included
MAX_WIDTH = 1.4      # booths stand 2 units apart
BOOTH_MIN_HEIGHT = 0.7
VOXEL_LID_LAYER = 4  # the gift may reach into the lid, not into the bow above it
DIGITS = 3
HIDDEN = 0.001       # the scale of a sparkle, puff or flake between its appearances


# ---------------------------------------------------------------- vectors and rotations
def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalized(a):
    n = length(a)
    return (0.0, 1.0, 0.0) if n < 1e-12 else mul(a, 1.0 / n)


def axis_angle(axis, degrees):
    half = math.radians(degrees) * 0.5
    s = math.sin(half)
    axis = normalized(axis)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(half))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx, aw * bw - ax * bx - ay * by - az * bz)


def euler(rotation):
    """The engine's Euler angles (degrees): Z first, then X, then Y."""
    x, y, z = rotation
    return qmul(qmul(axis_angle((0, 1, 0), y), axis_angle((1, 0, 0), x)), axis_angle((0, 0, 1), z))


def rotate(q, v):
    u = q[:3]
    t = mul(cross(u, v), 2.0)
    return add(add(v, mul(t, q[3])), cross(u, t))


def facing(direction):
    """Euler angles that turn +z to `direction` (for patches laid on a surface)."""
    d = normalized(direction)
    return (math.degrees(-math.asin(max(-1.0, min(1.0, d[1])))), math.degrees(math.atan2(d[0], d[2])), 0.0)


# ---------------------------------------------------------------- mesh pieces
class Piece:
    """Vertices with normals and triangles. The engine draws triangles wound clockwise
    as seen from outside, i.e. cross(b - a, c - a) points out; `face` winds each
    triangle so that it agrees with the normals the shape gives."""

    def __init__(self):
        self.pos = []
        self.nrm = []
        self.tri = []

    def vertex(self, p, n):
        self.pos.append(p)
        self.nrm.append(normalized(n))
        return len(self.pos) - 1

    def face(self, a, b, c):
        pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
        g = cross(sub(pb, pa), sub(pc, pa))
        if length(g) < 1e-10:
            return
        if dot(g, add(add(self.nrm[a], self.nrm[b]), self.nrm[c])) < 0:
            b, c = c, b
        self.tri.append((a, b, c))

    def quad(self, a, b, c, d):
        self.face(a, b, c)
        self.face(a, c, d)

    def grid(self, rows, cols, point):
        """A surface of (rows + 1) x (cols + 1) vertices; point(i, j) gives (position, normal)."""
        index = [[self.vertex(*point(i, j)) for j in range(cols + 1)] for i in range(rows + 1)]
        for i in range(rows):
            for j in range(cols):
                self.quad(index[i][j], index[i + 1][j], index[i + 1][j + 1], index[i][j + 1])
        return index

    def transformed(self, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
        q = euler(rotation)
        out = Piece()
        inverse = (1.0 / scale[0], 1.0 / scale[1], 1.0 / scale[2])
        for p, n in zip(self.pos, self.nrm):
            scaled = (p[0] * scale[0], p[1] * scale[1], p[2] * scale[2])
            out.pos.append(add(rotate(q, scaled), position))
            out.nrm.append(normalized(rotate(q, (n[0] * inverse[0], n[1] * inverse[1], n[2] * inverse[2]))))
        flip = scale[0] * scale[1] * scale[2] < 0
        out.tri = [(a, c, b) if flip else (a, b, c) for a, b, c in self.tri]
        return out

    def flat(self):
        """The same triangles with a normal of their own: facets, for gems."""
        out = Piece()
        for a, b, c in self.tri:
            pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
            n = normalized(cross(sub(pb, pa), sub(pc, pa)))
            first = len(out.pos)
            out.pos.extend([pa, pb, pc])
            out.nrm.extend([n, n, n])
            out.tri.append((first, first + 1, first + 2))
        return out

    def extend(self, other):
        first = len(self.pos)
        self.pos.extend(other.pos)
        self.nrm.extend(other.nrm)
        self.tri.extend((a + first, b + first, c + first) for a, b, c in other.tri)
        return self


def place(piece, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    return piece.transformed(at, rot, scale)


# ---------------------------------------------------------------- primitives
def detail(size, least=8, most=28):
    """Segments around a round shape of that radius: small ones need few."""
    return max(least, min(most, int(round(size * 64))))


def ellipsoid(radii, seg=None, rings=None):
    rx, ry, rz = radii if isinstance(radii, tuple) else (radii, radii, radii)
    seg = seg or detail(max(rx, ry, rz))
    rings = rings or max(6, seg // 2 + 1)
    piece = Piece()

    def point(i, j):
        phi = math.pi * (i / rings - 0.5)
        theta = 2 * math.pi * j / seg
        p = (rx * math.cos(phi) * math.cos(theta), ry * math.sin(phi), rz * math.cos(phi) * math.sin(theta))
        return p, (p[0] / (rx * rx), p[1] / (ry * ry), p[2] / (rz * rz))

    piece.grid(rings, seg, point)
    return piece


def sphere(r, seg=None, rings=None):
    return ellipsoid((r, r, r), seg, rings)


def lathe(*profiles, seg=24, facets=False):
    """A surface of revolution about y. Each profile is a list of (radius, y) that runs
    from the bottom outwards and up (outside surfaces) and is smooth along itself;
    profiles meet at sharp edges. With `facets` the sides are flat (gems)."""
    piece = Piece()
    for profile in profiles:
        normals2d = []
        for k in range(len(profile)):
            before = profile[max(k - 1, 0)]
            after = profile[min(k + 1, len(profile) - 1)]
            tr, ty = after[0] - before[0], after[1] - before[1]
            normals2d.append(normalized((ty, -tr, 0.0)))

        def point(i, j, profile=profile, normals2d=normals2d):
            r, y = profile[i]
            nr, ny, _ = normals2d[i]
            theta = 2 * math.pi * j / seg
            return (r * math.cos(theta), y, r * math.sin(theta)), (nr * math.cos(theta), ny, nr * math.sin(theta))

        piece.grid(len(profile) - 1, seg, point)
    return piece.flat() if facets else piece


def cylinder(r, h, seg=20, top=None):
    """Upright, from y = 0 to h; `top` is the top radius (a cone at 0)."""
    top = r if top is None else top
    return lathe([(0, 0), (r, 0)], [(r, 0), (top, h)], [(top, h), (0, h)], seg=seg)


def cone(r, h, seg=20):
    return lathe([(0, 0), (r, 0)], [(r, 0), (0, h)], seg=seg)


def rounded_cylinder(r, h, edge, seg=24):
    """A disc or drum with rounded rims, from y = 0 to h."""
    arc = [(r - edge + edge * math.sin(a), edge - edge * math.cos(a)) for a in
           [math.pi * k / 8 for k in range(0, 5)]]
    arc_top = [(r - edge + edge * math.sin(a), h - edge + edge * math.cos(a)) for a in
               [math.pi * (4 - k) / 8 for k in range(0, 5)]]
    return lathe([(0, 0)] + arc + [(r, h - edge)] + arc_top[1:] + [(0, h)], seg=seg)


def torus(major, minor, seg=28, tube=10, arc=360.0, start=0.0):
    """A ring about y (in the xz plane); a part of it with `arc` < 360, from `start` degrees."""
    piece = Piece()
    steps = seg if arc >= 360 else max(2, int(seg * arc / 360))

    def point(i, j):
        u = math.radians(start + arc * i / steps)
        v = 2 * math.pi * j / tube
        n = (math.cos(v) * math.cos(u), math.sin(v), math.cos(v) * math.sin(u))
        return add(mul((math.cos(u), 0, math.sin(u)), major), mul(n, minor)), n

    piece.grid(steps, tube, point)
    if arc < 360:
        for end in (start, start + arc):
            u = math.radians(end)
            piece.extend(place(sphere(minor, 10, 6), (major * math.cos(u), 0, major * math.sin(u))))
    return piece


def box(size):
    """A box centred on the origin with flat faces."""
    piece = Piece()
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    for axis in range(3):
        for sign in (-1, 1):
            n = [0, 0, 0]
            n[axis] = sign
            u, v = [(1, 2), (0, 2), (0, 1)][axis]
            corners = []
            for su, sv in ((-1, -1), (-1, 1), (1, 1), (1, -1)):
                p = [0, 0, 0]
                p[axis] = sign
                p[u] = su
                p[v] = sv
                corners.append(piece.vertex((p[0] * hx, p[1] * hy, p[2] * hz), tuple(n)))
            piece.quad(*corners)
    return piece


def rounded_box(size, radius, steps=2, inner=2):
    """A box centred on the origin whose edges and corners are rounded with `radius`."""
    half = (size[0] / 2, size[1] / 2, size[2] / 2)
    radius = min(radius, *half)
    core = tuple(h - radius for h in half)

    def coordinates(h, c):
        rim = [h - radius + radius * math.sin(math.pi / 2 * k / steps) for k in range(steps + 1)]
        middle = [-c + 2 * c * k / inner for k in range(1, inner)] if c > 1e-6 else []
        lower = [-x for x in reversed(rim)]
        values = lower + middle + rim if c > 1e-6 else lower + rim[1:]
        return values

    piece = Piece()
    for axis in range(3):
        for sign in (-1, 1):
            u, v = [(1, 2), (0, 2), (0, 1)][axis]
            us = coordinates(half[u], core[u])
            vs = coordinates(half[v], core[v])

            def point(i, j, axis=axis, sign=sign, u=u, v=v, us=us, vs=vs):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign * half[axis]
                p[u] = us[i]
                p[v] = vs[j]
                inside = [max(-core[k], min(core[k], p[k])) for k in range(3)]
                n = normalized(sub(tuple(p), tuple(inside)))
                return add(tuple(inside), mul(n, radius)), n

            piece.grid(len(us) - 1, len(vs) - 1, point)
    return piece


def sweep(points, radius, sides=10, caps=True):
    """A tube along a polyline; `radius` is a number or one per point."""
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * len(points)
    tangents = []
    for k in range(len(points)):
        before = points[max(k - 1, 0)]
        after = points[min(k + 1, len(points) - 1)]
        tangents.append(normalized(sub(after, before)))
    helper = (0, 1, 0) if abs(tangents[0][1]) < 0.9 else (1, 0, 0)
    normal = normalized(cross(helper, tangents[0]))
    frames = []
    for t in tangents:
        normal = normalized(sub(normal, mul(t, dot(normal, t))))
        frames.append((normal, cross(t, normal)))
    piece = Piece()

    def point(i, j):
        n, b = frames[i]
        a = 2 * math.pi * j / sides
        d = add(mul(n, math.cos(a)), mul(b, math.sin(a)))
        return add(points[i], mul(d, radii[i])), d

    piece.grid(len(points) - 1, sides, point)
    if caps:
        for k in (0, len(points) - 1):
            if radii[k] > 1e-6:
                piece.extend(place(sphere(radii[k], 8, 6), points[k]))
    return piece


def prism(outline, depth):
    """A flat shape (points in x, y around its centre, star-shaped from it) extruded
    along z from -depth/2 to depth/2."""
    piece = Piece()
    for sign in (-1, 1):
        centre = piece.vertex((0, 0, sign * depth / 2), (0, 0, sign))
        ring = [piece.vertex((x, y, sign * depth / 2), (0, 0, sign)) for x, y in outline]
        for k in range(len(ring)):
            piece.face(centre, ring[k], ring[(k + 1) % len(ring)])
    for k in range(len(outline)):
        (x0, y0), (x1, y1) = outline[k], outline[(k + 1) % len(outline)]
        n = normalized((y1 - y0, x0 - x1, 0))
        if dot(n, (x0 + x1, y0 + y1, 0)) < 0:
            n = mul(n, -1)
        quad = [piece.vertex((x, y, z), n) for (x, y, z) in
                ((x0, y0, -depth / 2), (x1, y1, -depth / 2), (x1, y1, depth / 2), (x0, y0, depth / 2))]
        piece.quad(*quad)
    return piece


def star_outline(points, outer, inner, turn=90.0):
    outline = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + 180.0 * k / points)
        outline.append((r * math.cos(a), r * math.sin(a)))
    return outline


def arc_points(centre, radius, start, end, steps, plane="xy"):
    """Points on a circular arc (degrees, 0 along +x, counter-clockwise towards +y or +z)."""
    points = []
    for k in range(steps + 1):
        a = math.radians(start + (end - start) * k / steps)
        c, s = math.cos(a) * radius, math.sin(a) * radius
        offset = (c, s, 0) if plane == "xy" else ((c, 0, s) if plane == "xz" else (0, c, s))
        points.append(add(centre, offset))
    return points


def bezier(p0, p1, p2, p3, steps=12):
    points = []
    for k in range(steps + 1):
        t = k / steps
        a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
        points.append(add(add(mul(p0, a), mul(p1, b)), add(mul(p2, c), mul(p3, d))))
    return points


def patch(centre_of_sphere, radius, direction, size, height=0.03, sink=0.01):
    """A flattened blob laid on a sphere's surface (continents, gems on a band)."""
    d = normalized(direction)
    at = add(centre_of_sphere, mul(d, radius - sink))
    return place(ellipsoid((size[0], size[1], height), 14, 8), at, facing(d))


# ---------------------------------------------------------------- palette
# name: colour (RRGGBB, or RRGGBBAA for the see-through ones) and shader.
PALETTE = {
    "White": ("FFFDF8", "Standard"),
    "SnowWhite": ("F4F9FF", "Standard"),
    "Black": ("26232B", "Standard"),
    "Highlight": ("FFFFFF", "Unlit/Color"),
    "Sparkle": ("FFFBEA", "Unlit/Color"),
    "Gold": ("F5C03C", "Standard"),
    "DarkGold": ("D49A1E", "Standard"),
    "Silver": ("CBD5E1", "Standard"),
    "Steel": ("6B7788", "Standard"),
    "Red": ("EC3B45", "Standard"),
    "DeepRed": ("B3183A", "Standard"),
    "Pink": ("FF8DB8", "Standard"),
    "LightPink": ("FFC9DD", "Standard"),
    "HotPink": ("FF4F9A", "Standard"),
    "Orange": ("FF8A1F", "Standard"),
    "Yellow": ("FFD43B", "Standard"),
    "LightYellow": ("FFE98A", "Standard"),
    "Green": ("3DBE6B", "Standard"),
    "Leaf": ("2E9E5B", "Standard"),
    "Mint": ("7DE3C3", "Standard"),
    "SkyBlue": ("7CCCF2", "Standard"),
    "Blue": ("2F7BEA", "Standard"),
    "Navy": ("24408E", "Standard"),
    "Ocean": ("2B86DA", "Standard"),
    "Purple": ("8E4FD8", "Standard"),
    "Lavender": ("C7B0F5", "Standard"),
    "Velvet": ("7B2CBF", "Standard"),
    "Fur": ("C98646", "Standard"),
    "FurLight": ("F1D3A6", "Standard"),
    "Nose": ("4A2C1D", "Standard"),
    "Wood": ("A8683A", "Standard"),
    "DarkWood": ("6E3F22", "Standard"),
    "Cream": ("FFF3DC", "Standard"),
    "Sand": ("E8C872", "Standard"),
    "Cyan": ("54F2F0", "Unlit/Color"),
    "Mirror": ("CDEBFF", "Standard"),
    "Glass": ("D4F0FFE0", "Unlit/Transparent"),
    "GlobeGlass": ("DFF4FF55", "Unlit/Transparent"),
    "PerfumeGlass": ("FFD1EA66", "Unlit/Transparent"),
    "Perfume": ("E055A6", "Standard"),
    "Diamond": ("E4F8FF", "Standard"),
    "Smoke": ("F2F4F7", "Standard"),
    "Mist": ("FFE3F1", "Standard"),
}


def material_path(name):
    assert name in PALETTE, "no colour " + name
    return MATERIAL_FOLDER + "/" + name


# ---------------------------------------------------------------- object trees
class Node:
    """One object of a gift: its placement, its shapes by material, its children."""

    def __init__(self, name, at=(0, 0, 0), rot=(0, 0, 0), scale=1.0):
        self.name = name
        self.at = at
        self.rot = rot
        self.scale = scale  # uniform; the clip's sparkles and puffs wait nearly at 0
        self.shapes = {}  # material -> Piece, in the order first used
        self.children = []

    def add(self, material, piece):
        material_path(material)
        self.shapes.setdefault(material, Piece()).extend(piece)
        return self

    def child(self, name, at=(0, 0, 0), rot=(0, 0, 0), scale=1.0):
        node = Node(name, at, rot, scale)
        self.children.append(node)
        return node

    def walk(self, path=""):
        here = self.name if not path else path + "/" + self.name
        yield self, here
        for child in self.children:
            yield from child.walk(here)


class Gift:
    def __init__(self, name, clip_length):
        self.name = name
        self.model = Node("Model", (0, -GIFT_BASE, 0))
        self.clip_length = clip_length
        self.curves = []

    # Curves of the idle clip; `path` is below the root ("Model", "Model/Head").
    def curve(self, path, prop, keys):
        rounded = [[round(v, DIGITS) + 0.0 for v in key] for key in keys]  # + 0.0: no "-0.0"
        self.curves.append({"path": path, "property": prop, "keys": rounded})

    def wave(self, path, prop, rest, amplitude, cycles=1, phase=0.0, samples=8):
        """rest + amplitude * sin(2 pi (cycles t / L + phase)), looping seamlessly."""
        L = self.clip_length
        keys = []
        count = samples * cycles
        for k in range(count + 1):
            t = L * k / count
            a = 2 * math.pi * (cycles * t / L + phase)
            slope = amplitude * math.cos(a) * 2 * math.pi * cycles / L
            keys.append((t, rest + amplitude * math.sin(a), slope, slope))
        self.curve(path, prop, keys)

    def spin(self, path, prop, turns=1, start=0.0):
        self.curve(path, prop, [(0, start), (self.clip_length, start + 360.0 * turns)])

    def breath(self, path="Model", amount=0.025, cycles=1):
        """A gentle squash and stretch about the bottom of the gift."""
        self.wave(path, "localScale.y", 1.0, amount, cycles)
        self.wave(path, "localScale.x", 1.0, -amount * 0.5, cycles)
        self.wave(path, "localScale.z", 1.0, -amount * 0.5, cycles)

    def twinkle(self, path, delay, size=1.0, duration=0.6):
        """A sparkle that grows, turns and vanishes once a loop."""
        L = self.clip_length
        t0, t1, t2 = delay, delay + duration / 2, delay + duration
        for axis in "xyz":
            self.curve(path, "localScale." + axis, [(0, HIDDEN), (t0, HIDDEN), (t1, size), (t2, HIDDEN), (L, HIDDEN)])
        self.curve(path, "localEulerAngles.z", [(0, 0), (t0, 0), (t2, 90), (L, 90)])

    def drift(self, path, start, end, delay, duration, size=1.0):
        """A puff or a flake that appears at `start`, moves to `end` and shrinks away, once a loop."""
        L = self.clip_length
        t0, t2 = delay, min(delay + duration, L)
        t1 = t0 + (t2 - t0) * 0.3
        for k, axis in enumerate("xyz"):
            self.curve(path, "localPosition." + axis, [(0, start[k]), (t0, start[k]), (t2, end[k]), (L, end[k])])
            self.curve(path, "localScale." + axis, [(0, HIDDEN), (t0, HIDDEN), (t1, size), (t2, HIDDEN), (L, HIDDEN)])

    def clip(self):
        """The idle clip. A node turned about some axes gets curves for all three: the
        player would otherwise start from the node's current angles read back from its
        rotation, which need not be the angles it was given (-100 reads as -80 turned
        about y and z)."""
        nodes = {path: node for node, path in self.model.walk()}
        curves = list(self.curves)
        by_path = {}
        for c in curves:
            if c["property"].startswith("localEulerAngles."):
                by_path.setdefault(c["path"], set()).add(c["property"][-1])
        for path, axes in by_path.items():
            rest = nodes[path].rot
            for k, axis in enumerate("xyz"):
                if axis not in axes:
                    value = round(rest[k], DIGITS)
                    curves.append({"path": path, "property": "localEulerAngles." + axis,
                                   "keys": [[0, value], [self.clip_length, value]]})
        return {"name": self.name + "Idle", "length": self.clip_length, "wrapMode": "loop", "curves": curves}


def mesh_json(name, piece):
    def flat(values):
        return [round(c, DIGITS) + 0.0 for v in values for c in v]

    return {"name": name, "positions": flat(piece.pos), "normals": flat(piece.nrm),
            "indices": [i for t in piece.tri for i in t]}


def object_tree(gift, node, meshes, path=""):
    """The template object of `node`; its meshes go into `meshes` (resource path -> JSON)."""
    here = node.name if not path else path + "_" + node.name
    obj = {"name": node.name, "layer": GIFT_LAYER}
    if any(abs(c) > 1e-9 for c in node.at):
        obj["position"] = [round(c, DIGITS) for c in node.at]
    if any(abs(c) > 1e-9 for c in node.rot):
        obj["rotation"] = [round(c, DIGITS) for c in node.rot]
    if node.scale != 1.0:
        obj["scale"] = [node.scale] * 3
    children = []

    def renderer(material, piece):
        mesh_name = here + ("" if len(node.shapes) == 1 else "_" + material)
        resource = MESH_FOLDER + "/" + gift.name + "/" + mesh_name
        meshes[resource] = mesh_json(mesh_name, piece)
        return {"type": "MeshRenderer", "mesh": resource, "material": material_path(material)}

    if len(node.shapes) == 1:
        (material, piece), = node.shapes.items()
        obj["components"] = [renderer(material, piece)]
    else:
        for material, piece in node.shapes.items():
            children.append({"name": material, "layer": GIFT_LAYER, "components": [renderer(material, piece)]})
    children.extend(object_tree(gift, child, meshes, here) for child in node.children)
    if children:
        obj["children"] = children
    return obj


def gift_template(gift, meshes):
    return {
        "name": gift.name,
        "active": True,
        "layer": GIFT_LAYER,
        "components": [{"type": "Animation", "clips": [CLIP_FOLDER + "/" + gift.name], "playAutomatically": True}],
        "children": [object_tree(gift, gift.model, meshes)],
    }


# ---------------------------------------------------------------- shared details
def eyes(node, x, y, z, r=0.03, look=(0, 0, -1)):
    for side in (-1, 1):
        node.add("Black", place(sphere(r, 12, 8), (side * x, y, z)))
        node.add("Highlight", place(sphere(r * 0.32, 8, 6), (side * x - r * 0.25, y + r * 0.35, z - r * 0.8)))


def sparkle(node, name, at):
    """A four-pointed glint, grown by the clip."""
    glint = node.child(name, at, scale=HIDDEN)
    glint.add("Sparkle", prism(star_outline(4, 0.07, 0.018), 0.01))
    return glint


# ---------------------------------------------------------------- the gifts
def teddy_bear():
    gift = Gift("TeddyBear", 3.0)
    m = gift.model
    body = m.child("Body")
    body.add("Fur", place(ellipsoid((0.27, 0.29, 0.23)), (0, 0.34, 0.02)))
    body.add("FurLight", place(ellipsoid((0.17, 0.19, 0.07)), (0, 0.31, -0.17)))
    for side in (-1, 1):
        body.add("Fur", place(ellipsoid((0.12, 0.11, 0.17)), (side * 0.17, 0.11, -0.08)))
        body.add("FurLight", place(ellipsoid((0.08, 0.075, 0.03)), (side * 0.18, 0.11, -0.235)))
    bow = body.child("Bow", (0, 0.585, -0.15))
    for side in (-1, 1):
        bow.add("Red", place(ellipsoid((0.075, 0.05, 0.03)), (side * 0.07, 0, 0), (0, 0, side * 10)))
    bow.add("Red", sphere(0.032))
    for side, name in ((-1, "ArmLeft"), (1, "ArmRight")):
        arm = m.child(name, (side * 0.2, 0.5, -0.02))
        arm.add("Fur", place(ellipsoid((0.085, 0.17, 0.085)), (side * 0.06, -0.13, -0.02), (0, 0, side * 28)))
        arm.add("FurLight", place(ellipsoid((0.06, 0.05, 0.03)), (side * 0.13, -0.25, -0.08), (0, 0, side * 28)))
    head = m.child("Head", (0, 0.6, 0))
    head.add("Fur", place(sphere(0.22, 24, 14), (0, 0.14, 0)))
    for side in (-1, 1):
        head.add("Fur", place(ellipsoid((0.085, 0.085, 0.05)), (side * 0.165, 0.3, 0.02)))
        head.add("FurLight", place(ellipsoid((0.05, 0.05, 0.02)), (side * 0.165, 0.3, -0.025)))
    head.add("FurLight", place(ellipsoid((0.1, 0.075, 0.075)), (0, 0.08, -0.18)))
    head.add("Nose", place(ellipsoid((0.045, 0.03, 0.028)), (0, 0.115, -0.25)))
    head.add("Nose", place(ellipsoid((0.006, 0.03, 0.006)), (0, 0.07, -0.252)))
    eyes(head, 0.085, 0.2, -0.19, 0.028)
    gift.breath(amount=0.02)
    gift.wave("Model/Head", "localEulerAngles.z", 0, 7, 1)
    gift.wave("Model/Head", "localEulerAngles.x", 0, 3, 2)
    gift.wave("Model/ArmRight", "localEulerAngles.z", 18, 18, 2)
    return gift


def rubber_duck():
    gift = Gift("RubberDuck", 2.8)
    m = gift.model
    water = m.child("Water")
    water.add("SkyBlue", rounded_cylinder(0.47, 0.05, 0.02, 32))
    water.add("Highlight", place(torus(0.36, 0.012, 32, 6), (0, 0.05, 0)))
    duck = m.child("Duck", (0, 0.04, 0))
    duck.add("Yellow", place(ellipsoid((0.27, 0.21, 0.34), 24, 14), (0, 0.22, 0.05)))
    duck.add("Yellow", place(ellipsoid((0.13, 0.09, 0.15)), (0, 0.33, 0.33), (-35, 0, 0)))
    for side in (-1, 1):
        duck.add("Yellow", place(ellipsoid((0.06, 0.12, 0.21)), (side * 0.245, 0.26, 0.08), (15, 0, side * -12)))
    head = duck.child("Head", (0, 0.42, -0.14))
    head.add("Yellow", place(sphere(0.18, 24, 14), (0, 0.14, 0)))
    head.add("Yellow", place(cone(0.04, 0.09, 10), (0, 0.3, 0.02), (-20, 0, 0)))
    head.add("Orange", place(ellipsoid((0.1, 0.035, 0.1)), (0, 0.115, -0.19)))
    head.add("Orange", place(ellipsoid((0.085, 0.025, 0.08)), (0, 0.08, -0.17)))
    head.add("Pink", place(ellipsoid((0.035, 0.022, 0.012)), (-0.12, 0.1, -0.12), (0, 40, 0)))
    head.add("Pink", place(ellipsoid((0.035, 0.022, 0.012)), (0.12, 0.1, -0.12), (0, -40, 0)))
    eyes(head, 0.085, 0.19, -0.14, 0.03)
    gift.wave("Model/Duck", "localEulerAngles.z", 0, 4, 1)
    gift.wave("Model/Duck", "localEulerAngles.x", 0, 3, 1, 0.25)
    gift.wave("Model/Duck", "localPosition.y", 0.04, 0.012, 2)
    gift.wave("Model/Duck/Head", "localEulerAngles.x", 0, 6, 2)
    return gift


def music_box():
    gift = Gift("MusicBox", 3.2)
    m = gift.model
    case = m.child("Case")
    case.add("Pink", place(rounded_box((0.78, 0.4, 0.48), 0.05), (0, 0.25, 0)))
    case.add("Gold", place(rounded_box((0.8, 0.045, 0.5), 0.02), (0, 0.1, 0)))
    case.add("Gold", place(rounded_box((0.8, 0.045, 0.5), 0.02), (0, 0.43, 0)))
    for x in (-0.33, 0.33):
        for z in (-0.19, 0.19):
            case.add("Gold", place(sphere(0.045, 12, 8), (x, 0.045, z)))
    case.add("Gold", place(prism(heart_outline(0.1), 0.03), (0, 0.27, -0.24)))
    case.add("HotPink", place(prism(heart_outline(0.07), 0.03), (0, 0.272, -0.252)))
    case.add("Gold", place(rounded_cylinder(0.13, 0.035, 0.012), (0, 0.45, -0.03)))
    lid = m.child("Lid", (0, 0.45, 0.22), (100, 0, 0))
    lid.add("Pink", place(rounded_box((0.78, 0.06, 0.44), 0.03), (0, 0.03, -0.22)))
    lid.add("Mirror", place(box((0.6, 0.01, 0.32)), (0, -0.002, -0.22)))
    lid.add("Gold", place(rounded_box((0.8, 0.03, 0.46), 0.015), (0, 0.055, -0.22)))
    key = m.child("Key", (0.4, 0.25, 0))
    key.add("Gold", place(cylinder(0.025, 0.08, 10), (0, 0, 0), (0, 0, -90)))
    for side in (-1, 1):
        key.add("Gold", place(torus(0.045, 0.015, 16, 6), (0.1, side * 0.05, 0), (0, 0, 90)))
    dancer = m.child("Dancer", (0, 0.485, -0.03))
    dancer.add("LightPink", lathe([(0, 0.03), (0.13, 0.05), (0.12, 0.075), (0.0, 0.1)], seg=20))
    dancer.add("HotPink", place(ellipsoid((0.045, 0.09, 0.035)), (0, 0.15, 0)))
    dancer.add("HotPink", place(cylinder(0.012, 0.08, 8), (0.02, 0, 0)))
    dancer.add("HotPink", place(cylinder(0.012, 0.06, 8), (-0.04, 0.0, 0), (0, 0, -25)))
    dancer.add("Cream", place(sphere(0.045, 14, 10), (0, 0.28, 0)))
    dancer.add("Cream", sweep(arc_points((0, 0.3, 0), 0.09, 200, 340, 8), 0.011, 6))
    dancer.add("Nose", place(ellipsoid((0.048, 0.035, 0.045)), (0, 0.3, 0.012)))
    gift.breath(amount=0.015)
    gift.spin("Model/Dancer", "localEulerAngles.y", 1)
    gift.spin("Model/Key", "localEulerAngles.x", 2)
    gift.wave("Model/Lid", "localEulerAngles.x", 100, 3, 2)
    return gift


def heart_outline(size):
    outline = []
    for k in range(24):
        t = 2 * math.pi * k / 24
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        outline.append((x / 17 * size, (y + 2) / 17 * size))
    return outline


def toy_train():
    gift = Gift("ToyTrain", 2.8)
    m = gift.model
    engine_body = m.child("Engine")
    engine_body.add("Navy", place(rounded_box((1.08, 0.1, 0.4), 0.03), (-0.04, 0.17, 0)))
    engine_body.add("Red", place(cylinder(0.165, 0.58, 24), (-0.6, 0.39, 0), (0, 0, -90)))
    engine_body.add("Gold", place(torus(0.168, 0.018, 24, 6), (-0.42, 0.39, 0), (0, 0, 90)))
    engine_body.add("Gold", place(torus(0.168, 0.018, 24, 6), (-0.2, 0.39, 0), (0, 0, 90)))
    engine_body.add("Black", place(rounded_cylinder(0.15, 0.04, 0.01), (-0.6, 0.39, 0), (0, 0, 90)))
    engine_body.add("LightYellow", place(sphere(0.055), (-0.64, 0.42, 0)))
    engine_body.add("Black", lathe([(0, 0.54), (0.06, 0.54)], [(0.06, 0.54), (0.065, 0.66), (0.1, 0.74)],
                                   [(0.1, 0.74), (0.1, 0.77)], [(0.1, 0.77), (0.0, 0.77)], seg=16).transformed(
        (-0.43, 0, 0)))
    engine_body.add("Gold", place(sphere(0.07), (-0.2, 0.56, 0)))
    engine_body.add("Blue", place(rounded_box((0.4, 0.42, 0.44), 0.04), (0.28, 0.43, 0)))
    engine_body.add("Red", place(rounded_box((0.5, 0.06, 0.52), 0.025), (0.28, 0.67, 0)))
    for side in (-1, 1):
        engine_body.add("Mirror", place(rounded_box((0.2, 0.14, 0.02), 0.02), (0.3, 0.5, side * 0.222)))
    engine_body.add("Mirror", place(rounded_box((0.02, 0.12, 0.3), 0.02), (0.072, 0.52, 0)))
    engine_body.add("Yellow", place(prism([(0.05, 0.1), (0.05, -0.07), (-0.11, -0.07)], 0.34), (-0.64, 0.09, 0)))
    for side in (-1, 1):
        for k, x in enumerate((-0.38, -0.06, 0.3)):
            wheel = m.child("Wheel%d%s" % (k, "Left" if side < 0 else "Right"), (x, 0.12, side * 0.22))
            wheel.add("Yellow", place(rounded_cylinder(0.12, 0.06, 0.015), (0, 0, -0.03), (90, 0, 0)))
            wheel.add("Red", place(cylinder(0.045, 0.07, 12), (0, 0, -0.035), (90, 0, 0)))
            wheel.add("Red", place(sphere(0.025, 10, 6), (0.07, 0, side * 0.035)))
    for k in range(3):
        m.child("Puff%d" % k, (-0.43, 0.8, 0), scale=HIDDEN).add("Smoke", sphere(0.075, 14, 8))
    for k in range(3):
        for name in ("Wheel%dLeft" % k, "Wheel%dRight" % k):
            gift.spin("Model/" + name, "localEulerAngles.z", 2)
    for k in range(3):
        gift.drift("Model/Puff%d" % k, (-0.43, 0.8, 0), (-0.2 + 0.05 * k, 0.93, 0.05 * (k - 1)),
                   k * 0.9, 1.4, 1.1 - 0.15 * k)
    gift.wave("Model/Engine", "localPosition.y", 0, 0.008, 4)
    return gift


def snow_globe():
    gift = Gift("SnowGlobe", 3.4)
    m = gift.model
    base = m.child("Base")
    base.add("DeepRed", lathe([(0, 0), (0.3, 0)], [(0.3, 0), (0.31, 0.03), (0.29, 0.1), (0.25, 0.17), (0.24, 0.2)],
                              [(0.24, 0.2), (0.0, 0.2)], seg=32))
    base.add("Gold", place(torus(0.305, 0.018, 32, 6), (0, 0.045, 0)))
    base.add("Gold", place(torus(0.245, 0.014, 32, 6), (0, 0.19, 0)))
    scene = m.child("Scene")
    scene.add("SnowWhite", lathe([(0, 0.2), (0.3, 0.2)], [(0.3, 0.2), (0.25, 0.26), (0.0, 0.29)], seg=28))
    tree_at = (-0.08, 0.26, 0.04)
    scene.add("DarkWood", place(cylinder(0.025, 0.06, 8), tree_at))
    for k, (r, h, y) in enumerate(((0.13, 0.15, 0.05), (0.1, 0.13, 0.14), (0.07, 0.11, 0.22))):
        scene.add("Leaf", place(cone(r, h, 16), add(tree_at, (0, y, 0))))
    scene.add("Gold", place(prism(star_outline(5, 0.045, 0.02), 0.02), add(tree_at, (0, 0.35, 0))))
    man_at = (0.12, 0.27, -0.06)
    scene.add("SnowWhite", place(sphere(0.065, 14, 10), add(man_at, (0, 0.04, 0))))
    scene.add("SnowWhite", place(sphere(0.048, 14, 10), add(man_at, (0, 0.14, 0))))
    scene.add("Orange", place(cone(0.012, 0.05, 8), add(man_at, (0, 0.14, -0.045)), (-90, 0, 0)))
    scene.add("Black", place(sphere(0.008, 6, 4), add(man_at, (-0.018, 0.158, -0.04))))
    scene.add("Black", place(sphere(0.008, 6, 4), add(man_at, (0.018, 0.158, -0.04))))
    scene.add("Red", place(torus(0.04, 0.012, 14, 6), add(man_at, (0, 0.1, 0))))
    scene.add("Red", place(rounded_box((0.07, 0.06, 0.07), 0.01), (0.05, 0.3, 0.13)))
    scene.add("Yellow", place(box((0.074, 0.064, 0.018)), (0.05, 0.3, 0.13)))
    flakes = [(-0.2, 0.04), (0.18, 0.1), (-0.05, -0.16), (0.09, 0.17), (-0.16, -0.1), (0.22, -0.05)]
    for k, (x, z) in enumerate(flakes):
        m.child("Flake%d" % k, (x, 0.8, z), scale=HIDDEN).add("SnowWhite", sphere(0.022, 8, 6))
    glass = m.child("Glass")
    glass.add("GlobeGlass", place(sphere(0.37, 32, 18), (0, 0.55, 0)))
    glass.add("Highlight", place(ellipsoid((0.05, 0.09, 0.012)), (-0.17, 0.71, -0.3), (-25, -30, 20)))
    for k, (x, z) in enumerate(flakes):
        gift.drift("Model/Flake%d" % k, (x, 0.8, z), (x * 0.8 + 0.02, 0.32, z * 0.8), k * 0.45, 2.2, 1.0)
    gift.breath(amount=0.012)
    return gift


def toy_robot():
    gift = Gift("ToyRobot", 3.0)
    m = gift.model
    body = m.child("Body")
    for side in (-1, 1):
        body.add("Steel", place(rounded_box((0.15, 0.08, 0.22), 0.03), (side * 0.12, 0.04, -0.02)))
        body.add("Silver", place(cylinder(0.045, 0.2, 12), (side * 0.12, 0.07, 0)))
    body.add("Blue", place(rounded_box((0.46, 0.36, 0.3), 0.06), (0, 0.44, 0)))
    body.add("Silver", place(rounded_box((0.3, 0.2, 0.02), 0.03), (0, 0.45, -0.15)))
    for k, colour in enumerate(("Red", "Yellow", "Green")):
        body.add(colour, place(sphere(0.028, 12, 8), (-0.08 + 0.08 * k, 0.5, -0.162)))
    body.add("Steel", place(box((0.2, 0.02, 0.01)), (0, 0.4, -0.162)))
    body.add("Steel", place(box((0.2, 0.02, 0.01)), (0, 0.37, -0.162)))
    body.add("Silver", place(cylinder(0.06, 0.06, 12), (0, 0.62, 0)))
    for side, name in ((-1, "ArmLeft"), (1, "ArmRight")):
        arm = m.child(name, (side * 0.25, 0.56, 0))
        arm.add("Silver", place(sphere(0.05, 12, 8), (side * 0.01, 0, 0)))
        arm.add("Silver", place(cylinder(0.032, 0.22, 10), (side * 0.03, -0.24, 0)))
        arm.add("Red", place(sphere(0.055, 12, 8), (side * 0.03, -0.27, 0)))
    head = m.child("Head", (0, 0.66, 0))
    head.add("Silver", place(rounded_box((0.36, 0.22, 0.28), 0.06), (0, 0.12, 0)))
    head.add("Steel", place(rounded_box((0.26, 0.1, 0.02), 0.03), (0, 0.14, -0.14)))
    for side in (-1, 1):
        head.add("Cyan", place(sphere(0.032, 12, 8), (side * 0.065, 0.14, -0.148)))
        head.add("Red", place(cylinder(0.035, 0.04, 12), (side * 0.18, 0.12, 0), (0, 0, side * -90)))
    head.add("Steel", place(box((0.12, 0.015, 0.01)), (0, 0.05, -0.142)))
    antenna = head.child("Antenna", (0, 0.23, 0))
    antenna.add("Steel", cylinder(0.012, 0.07, 8))
    antenna.add("Red", place(sphere(0.035, 12, 8), (0, 0.085, 0)))
    gift.breath(amount=0.012)
    gift.wave("Model/ArmLeft", "localEulerAngles.x", 0, 22, 1)
    gift.wave("Model/ArmRight", "localEulerAngles.x", 0, -22, 1)
    gift.wave("Model/Head", "localEulerAngles.y", 0, 14, 1, 0.25)
    gift.wave("Model/Head/Antenna", "localEulerAngles.z", 0, 14, 3)
    return gift


def lucky_cat():
    gift = Gift("LuckyCat", 2.6)
    m = gift.model
    body = m.child("Body")
    body.add("White", place(ellipsoid((0.27, 0.25, 0.23), 24, 14), (0, 0.25, 0.02)))
    body.add("White", place(ellipsoid((0.09, 0.06, 0.13)), (-0.13, 0.06, -0.12)))
    body.add("White", place(ellipsoid((0.09, 0.06, 0.13)), (0.13, 0.06, -0.12)))
    body.add("Orange", patch((0, 0.25, 0.02), 0.24, (0.6, 0.5, 0.5), (0.11, 0.09), 0.04, 0.02))
    body.add("Black", patch((0, 0.25, 0.02), 0.24, (-0.5, 0.2, 0.8), (0.1, 0.08), 0.04, 0.02))
    body.add("White", sweep(bezier((0.16, 0.08, 0.2), (0.3, 0.05, 0.3), (0.32, 0.25, 0.26), (0.24, 0.32, 0.2)), 0.035))
    body.add("Red", place(torus(0.16, 0.025, 28, 8), (0, 0.47, 0), (8, 0, 0)))
    body.add("Gold", place(sphere(0.05, 14, 10), (0, 0.42, -0.17)))
    body.add("DarkGold", place(box((0.07, 0.008, 0.02)), (0, 0.41, -0.215)))
    body.add("White", place(ellipsoid((0.075, 0.13, 0.075)), (0.14, 0.3, -0.15), (20, 0, 15)))
    body.add("Gold", place(rounded_box((0.16, 0.22, 0.03), 0.03), (0.08, 0.24, -0.25), (5, 0, -12)))
    body.add("DarkGold", place(box((0.11, 0.012, 0.01)), (0.08, 0.28, -0.268), (5, 0, -12)))
    body.add("DarkGold", place(box((0.11, 0.012, 0.01)), (0.08, 0.2, -0.268), (5, 0, -12)))
    head = m.child("Head", (0, 0.5, 0))
    head.add("White", place(ellipsoid((0.25, 0.2, 0.2), 24, 14), (0, 0.19, 0)))
    for side in (-1, 1):
        head.add("White", place(cone(0.075, 0.13, 12), (side * 0.14, 0.32, 0.01), (0, 0, side * -22)))
        head.add("Pink", place(cone(0.045, 0.09, 12), (side * 0.138, 0.33, -0.025), (0, 0, side * -22)))
        head.add("Pink", place(ellipsoid((0.035, 0.02, 0.01)), (side * 0.14, 0.15, -0.175), (0, side * -25, 0)))
        for k in range(2):
            head.add("Steel", sweep([(side * 0.09, 0.14 - 0.025 * k, -0.18), (side * 0.25, 0.16 - 0.05 * k, -0.14)],
                                    0.004, 5, False))
    head.add("Orange", patch((0, 0.19, 0), 0.2, (-0.5, 0.75, -0.2), (0.08, 0.06), 0.035, 0.015))
    head.add("Pink", place(ellipsoid((0.022, 0.016, 0.012)), (0, 0.17, -0.2)))
    head.add("Black", sweep(arc_points((0, 0.16, -0.198), 0.03, 200, 340, 6, "xy"), 0.006, 5))
    eyes(head, 0.085, 0.22, -0.17, 0.032)
    paw = m.child("Paw", (-0.18, 0.42, -0.06))
    paw.add("White", place(ellipsoid((0.07, 0.15, 0.07)), (-0.03, 0.12, -0.02), (0, 0, 12)))
    paw.add("White", place(sphere(0.075, 14, 10), (-0.05, 0.27, -0.03)))
    paw.add("Pink", place(ellipsoid((0.04, 0.04, 0.012)), (-0.05, 0.27, -0.1)))
    gift.curve("Model/Paw", "localEulerAngles.x",
               [(0, 0), (0.3, -50), (0.6, 0), (0.9, -50), (1.2, 0), (gift.clip_length, 0)])
    gift.wave("Model/Paw", "localEulerAngles.z", 0, 6, 2)
    gift.wave("Model/Head", "localEulerAngles.z", 0, 4, 1)
    gift.breath(amount=0.015)
    return gift


# Blobs of land on the globe: latitude, longitude (0 faces the front), size, colour.
LANDS = [
    (50, -100, 0.1, 0.07, "Green"), (38, -95, 0.09, 0.07, "Green"), (28, -104, 0.06, 0.05, "Sand"),
    (62, -125, 0.08, 0.05, "Green"), (18, -92, 0.045, 0.035, "Green"), (70, -45, 0.06, 0.05, "SnowWhite"),
    (-5, -60, 0.085, 0.075, "Green"), (-20, -57, 0.07, 0.06, "Green"), (-36, -66, 0.05, 0.04, "Green"),
    (50, 15, 0.06, 0.04, "Green"), (44, 2, 0.04, 0.03, "Green"), (62, 20, 0.04, 0.05, "Green"),
    (18, 8, 0.085, 0.07, "Sand"), (2, 20, 0.08, 0.07, "Green"), (-18, 25, 0.06, 0.05, "Green"),
    (55, 85, 0.12, 0.07, "Green"), (40, 100, 0.1, 0.07, "Green"), (40, 68, 0.07, 0.05, "Sand"),
    (25, 78, 0.05, 0.05, "Green"), (62, 125, 0.09, 0.05, "Green"), (12, 103, 0.04, 0.04, "Green"),
    (-25, 134, 0.07, 0.05, "Sand"),
]


def desk_globe():
    gift = Gift("DeskGlobe", 3.0)
    m = gift.model
    stand = m.child("Stand")
    stand.add("Wood", rounded_cylinder(0.24, 0.07, 0.025, 28))
    stand.add("DarkGold", place(torus(0.235, 0.014, 28, 6), (0, 0.035, 0)))
    stand.add("Gold", lathe([(0, 0.07), (0.07, 0.07)], [(0.07, 0.07), (0.05, 0.1), (0.03, 0.16), (0.035, 0.2)],
                            [(0.035, 0.2), (0, 0.2)], seg=16))
    axis = m.child("Axis", (0, 0.55, 0), (0, 0, 23.5))
    axis.add("Gold", sweep(arc_points((0, 0, 0), 0.37, -95, 95, 24, "xy"), 0.018, 8))
    axis.add("Gold", place(cylinder(0.012, 0.74, 8), (0, -0.37, 0)))
    earth = axis.child("Earth")
    earth.add("Ocean", sphere(0.32, 32, 18))
    for lat, lon, a, b, land in LANDS:
        direction = (math.cos(math.radians(lat)) * math.sin(math.radians(lon)), math.sin(math.radians(lat)),
                     -math.cos(math.radians(lat)) * math.cos(math.radians(lon)))
        earth.add(land, patch((0, 0, 0), 0.32, direction, (a, b), 0.022, 0.01))
    earth.add("SnowWhite", place(ellipsoid((0.14, 0.04, 0.14)), (0, 0.295, 0)))
    earth.add("SnowWhite", place(ellipsoid((0.16, 0.04, 0.16)), (0, -0.295, 0)))
    gift.spin("Model/Axis/Earth", "localEulerAngles.y", -1)
    gift.breath(amount=0.01)
    return gift


def pocket_watch():
    gift = Gift("PocketWatch", 3.0)
    m = gift.model
    stand = m.child("Stand")
    stand.add("Wood", place(rounded_box((0.5, 0.07, 0.3), 0.03), (0, 0.035, 0.02)))
    stand.add("DarkWood", place(rounded_box((0.36, 0.08, 0.09), 0.03), (0, 0.09, 0.03)))
    watch = m.child("Watch", (0, 0.42, 0), (8, 0, 0))
    watch.add("Gold", place(rounded_cylinder(0.3, 0.1, 0.035, 36), (0, 0, 0.05), (-90, 0, 0)))
    watch.add("DarkGold", place(torus(0.275, 0.02, 36, 8), (0, 0, -0.05), (90, 0, 0)))
    watch.add("Cream", place(cylinder(0.265, 0.012, 36), (0, 0, -0.045), (-90, 0, 0)))
    for hour in range(12):
        a = math.radians(90 - 30 * hour)
        big = hour % 3 == 0
        watch.add("Black", place(box((0.018 if big else 0.01, 0.05 if big else 0.03, 0.006)),
                                 (0.215 * math.cos(a), 0.215 * math.sin(a), -0.058), (0, 0, 90 - 30 * hour - 90)))
    watch.add("Gold", place(cylinder(0.045, 0.07, 14), (0, 0.29, 0)))
    watch.add("Gold", place(rounded_cylinder(0.06, 0.04, 0.012, 16), (0, 0.35, 0)))
    watch.add("Gold", place(torus(0.085, 0.018, 24, 8), (0, 0.47, 0), (90, 0, 0)))
    watch.add("Gold", sweep(bezier((0.06, 0.52, 0), (0.35, 0.55, -0.05), (0.4, -0.1, -0.1), (0.22, -0.36, -0.12), 16),
                            0.011, 6))
    hour_hand = watch.child("HourHand", (0, 0, -0.062), (0, 0, 55))
    hour_hand.add("Black", place(box((0.022, 0.12, 0.006)), (0, 0.05, 0)))
    minute_hand = watch.child("MinuteHand", (0, 0, -0.066), (0, 0, -60))
    minute_hand.add("Black", place(box((0.014, 0.19, 0.006)), (0, 0.085, 0)))
    second_hand = watch.child("SecondHand", (0, 0, -0.07))
    second_hand.add("Red", place(box((0.006, 0.22, 0.004)), (0, 0.08, 0)))
    watch.add("Gold", place(cylinder(0.018, 0.03, 10), (0, 0, -0.075), (-90, 0, 0)))
    gift.spin("Model/Watch/SecondHand", "localEulerAngles.z", -1)
    gift.wave("Model/Watch", "localEulerAngles.z", 0, 2.5, 1)
    return gift


def perfume_bottle():
    gift = Gift("PerfumeBottle", 2.8)
    m = gift.model
    bottle = m.child("Bottle")
    outer = [(0.2, 0.0), (0.27, 0.04), (0.3, 0.16), (0.28, 0.32), (0.2, 0.44), (0.09, 0.5), (0.07, 0.56)]
    bottle.add("Perfume", lathe([(0, 0.02), (0.19, 0.02)], [(0.19, 0.02), (0.25, 0.05), (0.275, 0.16), (0.255, 0.3),
                                                             (0.0, 0.31)], seg=28))
    bottle.add("PerfumeGlass", lathe([(0, 0)] + outer + [(0, 0.56)], seg=28))
    bottle.add("Highlight", place(ellipsoid((0.03, 0.11, 0.01)), (-0.16, 0.24, -0.23), (0, -30, 8)))
    bottle.add("Gold", lathe([(0.07, 0.53), (0.09, 0.54)], [(0.09, 0.54), (0.09, 0.62)], [(0.09, 0.62), (0.0, 0.62)],
                             seg=20))
    bottle.add("Gold", place(torus(0.09, 0.014, 20, 6), (0, 0.58, 0)))
    bottle.add("Gold", lathe([(0, 0.62), (0.045, 0.62)], [(0.045, 0.62), (0.05, 0.7)], [(0.05, 0.7), (0.0, 0.72)],
                             seg=16))
    bottle.add("Gold", place(cylinder(0.014, 0.07, 8), (-0.05, 0.68, 0), (0, 0, 90)))
    bottle.add("Gold", sweep(bezier((0.05, 0.67, 0), (0.2, 0.68, 0), (0.3, 0.66, 0), (0.34, 0.58, 0)), 0.014, 6))
    bottle.add("Gold", place(cylinder(0.03, 0.04, 12), (0.34, 0.55, 0)))
    bulb = m.child("Bulb", (0.34, 0.47, 0))
    bulb.add("HotPink", place(ellipsoid((0.085, 0.1, 0.085)), (0, 0, 0)))
    bulb.add("Gold", sweep([(0, -0.09, 0), (0, -0.2, 0)], 0.008, 6))
    bulb.add("Gold", place(lathe([(0, -0.3), (0.035, -0.3)], [(0.035, -0.3), (0.012, -0.2)],
                                 [(0.012, -0.2), (0, -0.2)], seg=10), (0, 0, 0)))
    for k in range(3):
        m.child("Mist%d" % k, (-0.1, 0.68, 0), scale=HIDDEN).add("Mist", sphere(0.05, 12, 8))
    L = gift.clip_length
    for axis in "xyz":
        value = 0.8 if axis == "y" else 1.12
        gift.curve("Model/Bulb", "localScale." + axis, [(0, 1), (0.3, 1), (0.45, value), (0.7, 1), (L, 1)])
    for k in range(3):
        gift.drift("Model/Mist%d" % k, (-0.1, 0.68, 0), (-0.4 - 0.05 * k, 0.74 + 0.04 * (k - 1), -0.05 * k),
                   0.4 + 0.08 * k, 1.1, 1.0 + 0.3 * k)
    gift.breath("Model/Bottle", amount=0.01)
    return gift


def golden_trophy():
    gift = Gift("GoldenTrophy", 3.2)
    m = gift.model
    trophy = m.child("Trophy")
    trophy.add("Navy", place(rounded_box((0.46, 0.14, 0.4), 0.03), (0, 0.07, 0)))
    trophy.add("Gold", place(rounded_box((0.26, 0.06, 0.01), 0.005), (0, 0.075, -0.2)))
    trophy.add("Gold", lathe([(0, 0.14), (0.17, 0.14)], [(0.17, 0.14), (0.17, 0.17)],
                             [(0.17, 0.17), (0.12, 0.2), (0.06, 0.24)], [(0.06, 0.24), (0.04, 0.3)],
                             [(0.04, 0.3), (0.07, 0.33), (0.04, 0.36)], [(0.04, 0.36), (0.03, 0.4)],
                             [(0.03, 0.4), (0.1, 0.44), (0.2, 0.52), (0.26, 0.64), (0.29, 0.8), (0.3, 0.88)],
                             [(0.3, 0.88), (0.31, 0.9), (0.28, 0.9)],
                             [(0.28, 0.9), (0.275, 0.8), (0.245, 0.65), (0.18, 0.54), (0.0, 0.48)], seg=32))
    trophy.add("DarkGold", place(torus(0.295, 0.012, 32, 6), (0, 0.8, 0)))
    for side in (-1, 1):
        trophy.add("Gold", sweep(bezier((side * 0.27, 0.8, 0), (side * 0.46, 0.84, 0), (side * 0.44, 0.58, 0),
                                        (side * 0.2, 0.55, 0), 14), 0.028, 8))
    trophy.add("Red", place(prism(star_outline(5, 0.1, 0.045), 0.04), (0, 0.68, -0.272), (-14, 0, 0)))
    for k, at in enumerate(((-0.2, 0.86, -0.26), (0.24, 0.7, -0.26), (0.05, 0.94, -0.1))):
        sparkle(m, "Sparkle%d" % k, at)
    for k in range(3):
        gift.twinkle("Model/Sparkle%d" % k, 0.4 + k * 0.9, 1.0)
    gift.breath(amount=0.012)
    return gift


def royal_crown():
    gift = Gift("RoyalCrown", 3.4)
    m = gift.model
    cushion = m.child("Cushion")
    cushion.add("Velvet", place(rounded_box((0.8, 0.18, 0.6), 0.08), (0, 0.09, 0)))
    for x in (-0.37, 0.37):
        for z in (-0.27, 0.27):
            cushion.add("Gold", place(sphere(0.035, 12, 8), (x, 0.1, z)))
            cushion.add("Gold", place(cone(0.03, 0.08, 10), (x, 0.02, z)))
    crown = m.child("Crown", (0, 0.17, 0))
    crown.add("DeepRed", lathe([(0.27 * math.cos(math.pi / 2 * k / 8), 0.02 + 0.38 * math.sin(math.pi / 2 * k / 8))
                                for k in range(9)], seg=28))
    crown.add("Gold", lathe([(0.27, 0.0), (0.3, 0.0)], [(0.3, 0.0), (0.315, 0.12), (0.3, 0.24)],
                            [(0.3, 0.24), (0.28, 0.24)], [(0.28, 0.24), (0.27, 0.0)], seg=36))
    crown.add("DarkGold", place(torus(0.305, 0.015, 36, 6), (0, 0.025, 0)))
    crown.add("DarkGold", place(torus(0.3, 0.013, 36, 6), (0, 0.23, 0)))
    gems = ("DeepRed", "Blue", "Green")
    for k in range(8):
        a = 2 * math.pi * (k + 0.5) / 8 - math.pi / 2
        direction = (math.cos(a), 0, math.sin(a))
        spike_at = (0.29 * math.cos(a), 0.23, 0.29 * math.sin(a))
        crown.add("Gold", place(cone(0.06, 0.24, 4), spike_at, (0, -math.degrees(a) + 45, 0)))
        crown.add("White", place(sphere(0.032, 12, 8), add(spike_at, (0, 0.255, 0))))
        crown.add(gems[k % 3], patch((0, 0.12, 0), 0.315, direction, (0.04, 0.04), 0.022, 0.004))
    crown.add("Gold", place(sphere(0.055, 14, 10), (0, 0.45, 0)))
    crown.add("Gold", place(box((0.035, 0.16, 0.035)), (0, 0.56, 0)))
    crown.add("Gold", place(box((0.11, 0.035, 0.035)), (0, 0.58, 0)))
    sparkle(m, "Sparkle0", (-0.2, 0.72, -0.3))
    sparkle(m, "Sparkle1", (0.24, 0.56, -0.32))
    gift.wave("Model/Crown", "localPosition.y", 0.17, 0.015, 1)
    gift.wave("Model/Crown", "localEulerAngles.y", 0, 12, 1, 0.25)
    gift.twinkle("Model/Sparkle0", 0.5, 1.0)
    gift.twinkle("Model/Sparkle1", 1.9, 0.8)
    return gift


def diamond_ring():
    gift = Gift("DiamondRing", 3.0)
    m = gift.model
    case = m.child("Case")
    case.add("DeepRed", place(rounded_box((0.56, 0.24, 0.46), 0.06), (0, 0.12, 0)))
    case.add("Gold", place(rounded_box((0.57, 0.02, 0.47), 0.01), (0, 0.23, 0)))
    case.add("Cream", place(rounded_box((0.46, 0.06, 0.36), 0.03), (0, 0.24, 0)))
    case.add("Black", place(box((0.3, 0.01, 0.03)), (0, 0.27, -0.02)))
    lid = m.child("Lid", (0, 0.24, 0.23), (105, 0, 0))
    lid.add("DeepRed", place(rounded_box((0.56, 0.12, 0.46), 0.05), (0, 0.06, -0.23)))
    lid.add("Cream", place(rounded_box((0.46, 0.01, 0.36), 0.005), (0, -0.001, -0.23)))
    ring = m.child("Ring", (0, 0.38, -0.02))
    ring.add("Gold", place(torus(0.13, 0.024, 32, 10), (0, 0, 0), (90, 0, 0)))
    for k in range(4):
        a = math.radians(45 + 90 * k)
        ring.add("Gold", sweep([(0.02 * math.cos(a), 0.14, 0.02 * math.sin(a)),
                                (0.07 * math.cos(a), 0.22, 0.07 * math.sin(a))], 0.009, 5))
    ring.add("Gold", cylinder(0.04, 0.03, 12).transformed((0, 0.13, 0)))
    gem = lathe([(0.0, 0.0), (0.095, 0.075)], [(0.095, 0.075), (0.095, 0.09)], [(0.095, 0.09), (0.06, 0.125)],
                [(0.06, 0.125), (0.0, 0.125)], seg=10, facets=True)
    ring.add("Diamond", place(gem, (0, 0.14, 0)))
    for k, at in enumerate(((-0.12, 0.68, -0.1), (0.13, 0.58, -0.12), (0.02, 0.78, -0.05))):
        sparkle(m, "Sparkle%d" % k, at)
    gift.wave("Model/Ring", "localEulerAngles.y", 0, 20, 1)
    for k in range(3):
        gift.twinkle("Model/Sparkle%d" % k, 0.3 + 0.85 * k, 0.9)
    return gift


def unicorn():
    gift = Gift("Unicorn", 3.2)
    m = gift.model
    R = 1.0
    rock = m.child("Rocking", (0, R, 0))
    toy = rock.child("Toy", (0, -R, 0))
    for z in (-0.12, 0.12):
        toy.add("Pink", sweep(arc_points((0, R, z), R - 0.03, 270 - 34, 270 + 34, 20, "xy"), 0.03, 8))
    for x in (-0.42, 0.42):
        toy.add("HotPink", place(cylinder(0.022, 0.24, 8), (x, 0.11, -0.12), (90, 0, 0)))
    for x in (-0.2, 0.2):
        for z in (-0.11, 0.11):
            toy.add("White", place(cylinder(0.045, 0.34, 12), (x, 0.08, z)))
            toy.add("Gold", place(cylinder(0.05, 0.05, 12), (x, 0.05, z)))
    toy.add("White", place(ellipsoid((0.32, 0.16, 0.16), 24, 14), (0, 0.48, 0)))
    toy.add("Lavender", place(rounded_box((0.2, 0.04, 0.3), 0.02), (0.02, 0.625, 0), (0, 0, 3)))
    toy.add("White", place(ellipsoid((0.09, 0.17, 0.1)), (-0.26, 0.62, 0), (0, 0, -35)))
    head = toy.child("Head", (-0.36, 0.76, 0), (0, 0, 20))
    head.add("White", place(ellipsoid((0.16, 0.1, 0.1), 20, 12), (-0.04, 0, 0)))
    head.add("LightPink", place(ellipsoid((0.07, 0.075, 0.085)), (-0.16, -0.02, 0)))
    head.add("Black", place(ellipsoid((0.008, 0.008, 0.004)), (-0.215, -0.0, -0.03)))
    head.add("Black", place(ellipsoid((0.008, 0.008, 0.004)), (-0.215, -0.0, 0.03)))
    for z in (-0.075, 0.075):
        head.add("Black", place(sphere(0.022, 10, 8), (-0.05, 0.04, z)))
        head.add("Highlight", place(sphere(0.007, 6, 4), (-0.062, 0.05, z * 1.28)))
        head.add("White", place(cone(0.03, 0.09, 10), (0.04, 0.07, z * 0.7), (z * 150, 0, -10)))
        head.add("Pink", place(cone(0.016, 0.06, 8), (0.036, 0.075, z * 0.75), (z * 150, 0, -10)))
    horn = cone(0.032, 0.17, 12)
    horn.extend(sweep([(0.034 * (1 - t / 16) * math.cos(t * 1.3), 0.17 * t / 16,
                        0.034 * (1 - t / 16) * math.sin(t * 1.3)) for t in range(17)], 0.006, 5))
    head.add("Gold", place(horn, (-0.02, 0.08, 0), (0, 0, 15)))
    rainbow = ("HotPink", "Orange", "Yellow", "Mint", "SkyBlue", "Purple")
    for k, colour in enumerate(rainbow):
        toy.add(colour, place(sphere(0.055 - 0.003 * k, 14, 10), (-0.3 + 0.05 * k, 0.83 - 0.05 * k, 0)))
        t = k / (len(rainbow) - 1)
        toy.add(colour, place(sphere(0.05 - 0.004 * k, 14, 10), (0.33 + 0.06 * t, 0.55 - 0.25 * t, 0.0)))
    gift.wave("Model/Rocking", "localEulerAngles.z", 0, 8, 1)
    gift.wave("Model/Rocking/Toy/Head", "localEulerAngles.z", 20, 4, 2)
    return gift


GIFT_BUILDERS = {
    "TeddyBear": teddy_bear, "RubberDuck": rubber_duck, "MusicBox": music_box, "ToyTrain": toy_train,
    "SnowGlobe": snow_globe, "ToyRobot": toy_robot, "LuckyCat": lucky_cat, "DeskGlobe": desk_globe,
    "PocketWatch": pocket_watch, "PerfumeBottle": perfume_bottle, "GoldenTrophy": golden_trophy,
    "RoyalCrown": royal_crown, "DiamondRing": diamond_ring, "Unicorn": unicorn,
}


# ---------------------------------------------------------------- sizes and fit
def model_points(node, q=(0, 0, 0, 1), at=(0, 0, 0), scale=1.0):
    """Every vertex of `node`'s subtree, `node` itself placed by q, at and scale (rest pose)."""
    for piece in node.shapes.values():
        for p in piece.pos:
            yield add(rotate(q, mul(p, scale)), at)
    for child in node.children:
        yield from model_points(child, qmul(q, euler(child.rot)), add(at, rotate(q, mul(child.at, scale))),
                                scale * child.scale)


def extent(points):
    lo = [min(p[k] for p in points) for k in range(3)]
    hi = [max(p[k] for p in points) for k in range(3)]
    return lo, hi


def read_json(relative):
    with open(os.path.join(CONTENT, relative), encoding="utf-8") as f:
        return json.load(f)


def voxel_box():
    """The inside of the smallest cuttable model up to its lid: (x/z half width, lid top)."""
    layout = read_json(LAYOUT_FILE)["data"]
    scale = min(row["Scale"] for row in read_json(MODEL_TABLE))
    body = [c for c in layout if c["layer"] < VOXEL_LID_LAYER]
    lid = [c for c in layout if c["layer"] == VOXEL_LID_LAYER]
    half_cube = lambda c: c["brickScale"]["x"]  # a 2-unit mesh: the half edge is the scale
    half_width = min(max(abs(c["brickPos"][k]) + half_cube(c) for c in body) for k in ("x", "z"))
    top = max(c["brickPos"]["y"] + half_cube(c) for c in lid)
    return half_width * scale, top * scale, scale


def check_fit(gifts, placements):
    half_width, top, scale = voxel_box()
    problems = []
    print("smallest model (Scale %.2f): inside |x|, |z| < %.3f, y < %.3f" % (scale, half_width, top))
    print("%-14s %6s %6s %6s   %s" % ("gift", "width", "depth", "height", "at cuttingPos"))
    for gift in gifts:
        points = list(model_points(gift.model))
        lo, hi = extent(points)
        width, depth, height = hi[0] - lo[0], hi[2] - lo[2], hi[1] - lo[1]
        where = placements.get(gift.name)
        note = "no GiftInfo"
        if where is not None:
            q = euler(tuple(where["giftEularAngle"][k] for k in "xyz"))
            origin = tuple(where["cuttingPos"][k] for k in "xyz")
            placed = [add(rotate(q, add(p, (0, -GIFT_BASE, 0))), origin) for p in points]
            plo, phi = extent(placed)
            reach = max(abs(plo[0]), abs(phi[0]), abs(plo[2]), abs(phi[2]))
            note = "y %.3f..%.3f, |x|,|z| <= %.3f" % (plo[1], phi[1], reach)
            if plo[1] < 0 or phi[1] > top or reach > half_width:
                problems.append("%s sticks out of the smallest model at its cuttingPos (%s)" % (gift.name, note))
        else:
            problems.append("%s has no placement in %s" % (gift.name, GIFT_FILE))
        if height > MAX_HEIGHT or height < BOOTH_MIN_HEIGHT:
            problems.append("%s is %.2f tall; a gift is %.2f to %.2f" % (gift.name, height, BOOTH_MIN_HEIGHT,
                                                                         MAX_HEIGHT))
        if max(width, depth) > MAX_WIDTH:
            problems.append("%s is %.2f wide; booths take %.2f" % (gift.name, max(width, depth), MAX_WIDTH))
        if abs(lo[1]) > 0.005:
            problems.append("%s does not stand on y = 0 of its model (bottom at %.3f)" % (gift.name, lo[1]))
        print("%-14s %6.2f %6.2f %6.2f   %s" % (gift.name, width, depth, height, note))
    return problems


# ---------------------------------------------------------------- writing
NUMBER_LIST = re.compile(r"\[\s*(-?[0-9.e+-]+(?:,\s*-?[0-9.e+-]+)*)\s*\]")


def write_json(relative, data, compact=False):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if compact:
        text = json.dumps(data, separators=(",", ":"))
    else:
        # Indented, with lists of numbers (positions, keys) kept on one line.
        text = json.dumps(data, ensure_ascii=False, indent=2)
        text = NUMBER_LIST.sub(lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")


def remove_stale(folder, pattern, wanted):
    for path in glob.glob(os.path.join(CONTENT, folder, pattern)):
        if os.path.relpath(path, CONTENT).replace(os.sep, "/") not in wanted:
            os.remove(path)


def main():
    names = [gift["name"] for gift in read_json(GIFT_FILE)["allGiftInfo"]]
    award_models = read_json(AWARD_MODEL_FILE)
    if len(names) != len(award_models):
        sys.exit("%s names %d gifts but %s has %d rows" % (GIFT_FILE, len(names), AWARD_MODEL_FILE,
                                                            len(award_models)))
    missing = [name for name in names if name not in GIFT_BUILDERS]
    if missing:
        sys.exit("no model is built here for " + ", ".join(missing))
    gifts = [GIFT_BUILDERS[name]() for name in names]
    placements = {gift["name"]: gift for gift in read_json(GIFT_FILE)["allGiftInfo"]}
    problems = check_fit(gifts, placements)
    for problem in problems:
        print("problem:", problem)
    if "--check" in sys.argv[1:]:
        sys.exit(1 if problems else 0)

    written = set()
    for name, (colour, shader) in PALETTE.items():
        relative = material_path(name) + ".json"
        write_json(relative, {"shader": shader, "color": colour})
        written.add(relative)
    meshes = {}
    for index, gift in enumerate(gifts):
        relative = "%s/%02d_%s.json" % (TEMPLATE_FOLDER, index, gift.name)
        write_json(relative, gift_template(gift, meshes))
        written.add(relative)
        clip = "%s/%s.json" % (CLIP_FOLDER, gift.name)
        write_json(clip, gift.clip())
        written.add(clip)
    for resource, mesh in meshes.items():
        write_json(resource + ".json", mesh, compact=True)
        written.add(resource + ".json")
    remove_stale(TEMPLATE_FOLDER, "*.json", written)
    remove_stale(CLIP_FOLDER, "*.json", written)
    remove_stale(MATERIAL_FOLDER, "*.json", written)
    remove_stale(MESH_FOLDER, "*/*.json", written)
    size = sum(os.path.getsize(os.path.join(CONTENT, r + ".json")) for r in meshes)
    vertices = sum(len(m["positions"]) // 3 for m in meshes.values())
    print("wrote %d gift templates, %d clips, %d meshes (%d vertices, %.0f KB), %d materials"
          % (len(gifts), len(gifts), len(meshes), vertices, size / 1024, len(PALETTE)))
    if problems:
        sys.exit(1)


if __name__ == "__main__":
    main()
