#!/usr/bin/env python3
"""Writes the cuttable model's assets under content/:

- Configs/SpliteModelPositionJson/Splite_0.json: the voxel layout every model uses;
- Prefabs/SpliteController/SpliteModelMesh/Splite_0/mesh<ID>.json: one mesh per cube;
- Prefabs/SpliteController/SpliteModelMaterials/Materials/Splite_<n>.json: one material
  per row of Configs/SpliteModelJson.json;
- Prefabs/SpliteController/Cube.json: the cube template the cube pool copies.

    python3 content/tools/generate_model_assets.py            # write everything
    python3 content/tools/generate_model_assets.py --preview  # print the layers, write nothing

The model is a wrapped gift box: a 9 x 9 box (layers 0-3) under an 11 x 11 lid
(layer 4) with a bow on top (layers 5-6). A ribbon crosses the box: its cubes
stand out a little from the faces. The knife cuts one layer at a time from the
top down, so the bow goes first and the box bottom (layer 0, the base) stays.
The gifts of Configs/_giftTest.json wait at y 0.35-0.65, inside layers 1-2.

Every cube names its own meshID: the game loads one mesh per id and reports an id
that appears twice. All meshes are the same cube, 2 units across with whole-number
corners: the game reads all of them in one loading frame, and whole numbers parse
fastest. Each cube's scale brings it to 96 % of its grid cell; the seam that leaves
between neighbours makes the block read as voxels and keeps the colliders of
standing cubes from touching. Standard library only.
"""

import glob
import json
import os
import sys

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LAYOUT_FILE = os.path.join(CONTENT, "Configs", "SpliteModelPositionJson", "Splite_0.json")
MESH_FOLDER = os.path.join(CONTENT, "Prefabs", "SpliteController", "SpliteModelMesh", "Splite_0")
MATERIAL_FOLDER = os.path.join(CONTENT, "Prefabs", "SpliteController", "SpliteModelMaterials", "Materials")
TEMPLATE_FILE = os.path.join(CONTENT, "Prefabs", "SpliteController", "Cube.json")
MODEL_TABLE = os.path.join(CONTENT, "Configs", "SpliteModelJson.json")

# ---------------------------------------------------------------- sizes
CUBE = 0.25          # the grid: one cell of the model, before the model's Scale
SEAM = 0.04          # the share of a cell left open between two cubes
RELIEF = 0.02        # how far a ribbon or bow cube stands out of its face
MESH_HALF = 1        # half edge of the mesh, a whole number
CUBE_SCALE = CUBE * (1 - SEAM) / (2 * MESH_HALF)   # 0.12: a 0.24 cube in a 0.25 cell
MAX_CUBES = 1350     # the loading sequence fills the cube pool with this many

BODY_HALF = 4        # the box is 9 x 9 cells: -4 .. 4
LID_HALF = 5         # the lid overhangs it by one cell: 11 x 11
BODY_LAYERS = range(0, 4)
LID_LAYER = 4

# ---------------------------------------------------------------- look
# One colour per cuttable model (row of SpliteModelJson.json), like wrapping paper.
MODEL_COLOURS = [
    "E8475C",  # 0 cherry red
    "3D7DD8",  # 1 royal blue
    "34B67A",  # 2 emerald
    "9B5DE5",  # 3 violet
    "F2B134",  # 4 gold
]

# Cube template: a heavy, weightless, fully frozen body that stands still until
# the cutting game sets it up. It gets its box collider with its first mesh.
TEMPLATE_LAYER = 10      # Config::Layers::Model
FREEZE_ALL = 126         # engine::RigidbodyConstraints::FreezeAll
STANDING_MASS = 10000


def square(half):
    return {(i, k) for i in range(-half, half + 1) for k in range(-half, half + 1)}


def ring(i_range, k_range):
    """The cells on the border of a rectangle of cells (a bow loop seen from above)."""
    cells = set()
    for i in i_range:
        for k in k_range:
            if i in (i_range[0], i_range[-1]) or k in (k_range[0], k_range[-1]):
                cells.add((i, k))
    return cells


def mirrored(cells):
    return cells | {(-i, k) for i, k in cells}


def bow_layers():
    knot = {(i, k) for i in (-1, 0, 1) for k in (-1, 0, 1)}
    low_loops = mirrored(ring(range(-4, -1), range(-1, 2)))            # 3 x 3 rings beside the knot
    tails = mirrored({(-1, -2), (-2, -3), (-2, -4)})                     # two tails run to the front
    high_loops = mirrored(ring(range(-5, -1), range(-1, 2)))           # wider rings lean outwards
    return {5: knot | low_loops | tails, 6: high_loops | {(0, 0)}}


def layer_cells():
    layers = {layer: square(BODY_HALF) for layer in BODY_LAYERS}
    layers[LID_LAYER] = square(LID_HALF)
    layers.update(bow_layers())
    return layers


def ribbon_offset(layer, i, k):
    """How a cube is moved out of its face: ribbon cubes on the outside, the bow above the lid."""
    half = BODY_HALF if layer in BODY_LAYERS else LID_HALF
    dx = dy = dz = 0.0
    if layer > LID_LAYER:
        return 0.0, RELIEF, 0.0
    on_ribbon_x = i == 0   # the band that runs front to back
    on_ribbon_z = k == 0   # the band that runs left to right
    if on_ribbon_z and abs(i) == half:
        dx = RELIEF if i > 0 else -RELIEF
    if on_ribbon_x and abs(k) == half:
        dz = RELIEF if k > 0 else -RELIEF
    if layer == LID_LAYER and (on_ribbon_x or on_ribbon_z):
        dy = RELIEF
    return dx, dy, dz


def vector(x, y, z):
    return {"x": round(x, 4), "y": round(y, 4), "z": round(z, 4)}


def build_layout():
    cubes = []
    for layer, cells in sorted(layer_cells().items()):
        # Front row first, left to right: the first cube of a layer (where the
        # knife takes its height from) is a plain corner cube.
        for i, k in sorted(cells, key=lambda cell: (cell[1], cell[0])):
            dx, dy, dz = ribbon_offset(layer, i, k)
            cubes.append({
                "meshID": len(cubes),
                "layer": layer,
                "brickPos": vector(i * CUBE + dx, (layer + 0.5) * CUBE + dy, k * CUBE + dz),
                "brickQua": vector(0, 0, 0),
                "brickScale": vector(CUBE_SCALE, CUBE_SCALE, CUBE_SCALE),
            })
    assert len(cubes) <= MAX_CUBES, "the layout needs more cubes than the pool holds"
    return {"data": cubes}


def cube_mesh(name):
    """The engine's cube layout (flat faces, clockwise from outside), MESH_HALF from the centre.

    No normals: the engine computes them (each face's own), and leaving them out
    is fewer numbers to parse in the loading frame that reads every mesh.
    """
    faces = [  # normal, right, up: right x up points into the cube
        ((1, 0, 0), (0, 0, 1), (0, 1, 0)), ((-1, 0, 0), (0, 0, -1), (0, 1, 0)),
        ((0, 1, 0), (1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, -1)),
        ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0)),
    ]
    positions, indices = [], []
    for normal, right, up in faces:
        first = len(positions) // 3
        for sr, su in ((-1, -1), (-1, 1), (1, 1), (1, -1)):
            for axis in range(3):
                positions.append((normal[axis] + sr * right[axis] + su * up[axis]) * MESH_HALF)
        indices.extend([first, first + 1, first + 2, first, first + 2, first + 3])
    return {"name": name, "positions": positions, "indices": indices}


def material(colour):
    return {"shader": "Standard", "color": colour}


def cube_template():
    return {
        "name": "Cube",
        "active": True,
        "layer": TEMPLATE_LAYER,
        "position": [0, 0, 0],
        "rotation": [0, 0, 0],
        "scale": [1, 1, 1],
        "components": [
            {"type": "Rigidbody", "mass": STANDING_MASS, "useGravity": False, "constraints": FREEZE_ALL},
            {"type": "MeshRenderer"},
            {"type": "Cube"},
        ],
    }


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, ensure_ascii=False, indent=2)
        f.write("\n")


def write_meshes(layout):
    wanted = {"mesh%d.json" % cube["meshID"] for cube in layout["data"]}
    for stale in glob.glob(os.path.join(MESH_FOLDER, "mesh*.json")):
        if os.path.basename(stale) not in wanted:
            os.remove(stale)
    for cube in layout["data"]:
        name = "mesh%d" % cube["meshID"]
        write_json(os.path.join(MESH_FOLDER, name + ".json"), cube_mesh(name), compact=True)


def write_materials():
    with open(MODEL_TABLE, encoding="utf-8") as f:
        models = json.load(f)
    if len(models) > len(MODEL_COLOURS):
        sys.exit("SpliteModelJson.json has %d models but only %d colours are defined here"
                 % (len(models), len(MODEL_COLOURS)))
    for index in range(len(models)):
        write_json(os.path.join(MATERIAL_FOLDER, "Splite_%d.json" % index), material(MODEL_COLOURS[index]))


def preview(layout):
    by_layer = {}
    for cube in layout["data"]:
        by_layer.setdefault(cube["layer"], []).append(cube)
    for layer in sorted(by_layer, reverse=True):
        cubes = by_layer[layer]
        cells = {(round(c["brickPos"]["x"] / CUBE), round(c["brickPos"]["z"] / CUBE)) for c in cubes}
        print("layer %d: %d cubes (seen from above, front row at the bottom)" % (layer, len(cubes)))
        for k in range(LID_HALF, -LID_HALF - 1, -1):
            print("   " + " ".join("#" if (i, k) in cells else "." for i in range(-LID_HALF, LID_HALF + 1)))
    print("%d cubes in all" % len(layout["data"]))


def main():
    layout = build_layout()
    if "--preview" in sys.argv[1:]:
        preview(layout)
        return
    write_json(LAYOUT_FILE, layout)
    write_meshes(layout)
    write_materials()
    write_json(TEMPLATE_FILE, cube_template())
    print("wrote %s (%d cubes), %d meshes, the materials and the cube template"
          % (os.path.relpath(LAYOUT_FILE, CONTENT), len(layout["data"]), len(layout["data"])))


if __name__ == "__main__":
    main()
