#!/usr/bin/env python3
"""Draws the pictures of the gift reveal panel and its burst into content/UI/Reveal/.

Sizes are the ones content/Prefabs/UI/UIShowGiftPanel.json and
Prticle_boom.json show them at (1080x1920 reference). Run after changing one:

    python3 content/tools/generate_reveal_sprites.py

The shapes and the PNG writer are the HUD generator's (generate_hud_sprites.py).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_hud_sprites as hud  # noqa: E402

hud.OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "UI", "Reveal"))

from generate_hud_sprites import (  # noqa: E402
    Canvas, bounds_of, button_face, circle, hex_color, pill, polygon, round_rect, shade, star, vertical)


def ribbon(c, base):
    """A banner with folded tails: the gift's name sits on it."""
    w, h = c.w, c.h
    tail, fold, top, bottom = 110, 34, 26, h - 10
    dark = shade(base, 0.6)
    for side in (-1, 1):
        # The tails hang lower than the band, notched at the ends.
        x_out = 0 if side < 0 else w
        x_in = tail + 30 if side < 0 else w - tail - 30
        pts = [(x_out, top + fold), (x_in, top + fold), (x_in, bottom), (x_out, bottom),
               (x_out + side * -46, (top + fold + bottom) / 2)]
        c.fill(polygon(pts), shade(base, 0.78), bounds_of(pts, 2))
        # The fold where the tail goes behind the band.
        knot = [(x_in, bottom), (x_in - side * 30, bottom - fold), (x_in, bottom - fold)]
        c.fill(polygon(knot), dark, bounds_of(knot, 2))
    band = round_rect(tail, top, w - tail, bottom - fold, 14)
    c.fill(band, vertical(shade(base, 1.2), shade(base, 0.92), top, bottom - fold), (tail, top, w - tail, bottom))
    c.fill(round_rect(tail + 10, top + 8, w - tail - 10, top + 30, 10), (1, 1, 1, 0.22), (tail, top, w - tail, top + 40))
    # Stitching along the edges.
    for y in (top + 12, bottom - fold - 12):
        for x in range(tail + 24, w - tail - 20, 26):
            c.fill(round_rect(x, y - 2, x + 13, y + 2, 2), (1, 0.95, 0.8, 0.55), (x, y - 3, x + 14, y + 3))


def burst(c, beams):
    """Beams of light around a bright core, fading outwards (UI quads do not turn, so the picture holds them all)."""
    cx, cy, reach = c.w / 2, c.h / 2, c.w / 2
    fade = lambda x, y: max(0.0, 1.0 - math.hypot(x - cx, y - cy) / reach) ** 1.4
    for i in range(beams):
        a = 2 * math.pi * i / beams
        half = math.pi / beams * 0.45
        pts = [(cx, cy)] + [(cx + reach * math.cos(a + d), cy + reach * math.sin(a + d)) for d in (-half, half)]
        c.fill(polygon(pts), hex_color("FFE070", 0.95), bounds_of(pts, 2), fade)
    c.fill(circle(cx, cy, reach * 0.22), hex_color("FFFFFF"), (0, 0, c.w, c.h),
           lambda x, y: max(0.0, 1.0 - math.hypot(x - cx, y - cy) / (reach * 0.22)))


def sparkle(c):
    cx, cy = c.w / 2, c.h / 2
    pts = star(cx, cy, c.w * 0.48, c.w * 0.1, 4, 0)
    c.fill(polygon(pts), (1, 1, 0.9, 1), bounds_of(pts, 2))
    c.fill(circle(cx, cy, c.w * 0.12), (1, 1, 1, 1), (0, 0, c.w, c.h))


def main():
    c = Canvas(880, 170)
    ribbon(c, hex_color("F0507A"))
    c.save("ribbon")

    c = Canvas(560, 84)
    pill(c, hex_color("2B1406", 0.72), border=hex_color("FFFFFF", 0.55), border_width=3)
    c.save("rarity_pill")

    c = Canvas(720, 200)
    c.fill(round_rect(0, 0, 720, 200, 44), hex_color("FFCF5A", 0.95))
    c.fill(round_rect(6, 6, 714, 194, 38), vertical(hex_color("5A2C10", 0.9), hex_color("3E1C08", 0.9), 6, 194))
    c.fill(round_rect(22, 14, 698, 70, 26), (1, 1, 1, 0.07))
    c.save("value_plate")

    c = Canvas(520, 170)
    button_face(c, hex_color("35C46A"), radius=56)
    c.save("btn_put_away")

    c = Canvas(512, 512)
    burst(c, 14)
    c.save("burst")

    c = Canvas(96, 96)
    sparkle(c)
    c.save("sparkle")


if __name__ == "__main__":
    main()
