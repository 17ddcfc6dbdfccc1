#!/usr/bin/env python3
"""Draws the new-player guide's pointing hand into content/UI/Guide/finger.png.

The fingertip sits at the picture's top left, at (0.13, 0.92) of its width and
height from the bottom left: the pivot of the guide's "Finger" in
content/Prefabs/UI/UINewPlayerGuide.json, so the tip lands where the guide
points. The scene's 3D finger shows the same picture. Run after a change:

    python3 content/tools/generate_guide_sprites.py

Python 3 standard library only; the shapes and the PNG writer are those of
generate_hud_sprites.py.
"""

import math
import os

import generate_hud_sprites as hud

W, H = 220, 240


def capsule(ax, ay, bx, by, r):
    def sdf(x, y):
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        return math.hypot(wx - ex * t, wy - ey * t) - r

    return sdf


def hand():
    """The hand as one shape: the index finger up and to the left, a fist below it."""
    index = capsule(40, 34, 104, 118, 23)
    palm = hud.round_rect(92, 104, 196, 214, 40)
    knuckles = [hud.circle(96 + 24 * i, 212 - 4 * i, 19) for i in range(4)]
    thumb = capsule(104, 150, 70, 168, 20)
    return hud.union(index, palm, thumb, *knuckles)


def main():
    hud.OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "UI", "Guide"))
    c = hud.Canvas(W, H)
    shape = hand()
    outline = 7.0
    c.fill(lambda x, y: shape(x, y) - outline, hud.hex_color("3A2A1E"))
    c.fill(shape, hud.vertical(hud.hex_color("FFFFFF"), hud.hex_color("FFE2C6"), 20, 220))
    # A nail on the fingertip and a crease across the fist catch the eye at a glance.
    nail = capsule(44, 40, 58, 56, 8)
    c.fill(nail, hud.hex_color("FFD0D8"))
    c.fill(capsule(118, 170, 176, 170, 2.5), hud.hex_color("C9A68A"))
    c.save("finger")


if __name__ == "__main__":
    main()
