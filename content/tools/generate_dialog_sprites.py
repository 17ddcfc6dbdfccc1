#!/usr/bin/env python3
"""Draws the pictures of the dialogs (gift detail, sale confirmation, offline
earnings, settings) and the HUD's settings button into content/UI/Dialog/.

Sizes are the ones the panel templates content/Prefabs/UI/UIMainShowGiftPanel.json,
UISureSellPanel.json, UIOutLinePanel.json, UISettingPanel.json and the HUD's
"Top/setting" show them at (1080x1920 reference). Run after changing one:

    python3 content/tools/generate_dialog_sprites.py

The shapes and the PNG writer are the HUD generator's (generate_hud_sprites.py).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_hud_sprites as hud  # noqa: E402

hud.OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "UI", "Dialog"))

from generate_hud_sprites import (  # noqa: E402
    Canvas, button_face, circle, hex_color, pill, polygon, bounds_of, round_rect, shade, subtract, union, vertical)


def card(c):
    """The dialogs' card: a warm cream face with a gold rim and a soft inner band at the top."""
    w, h = c.w, c.h
    c.fill(round_rect(0, 0, w, h, 56), hex_color("C98A2E"))
    c.fill(round_rect(8, 8, w - 8, h - 8, 50), vertical(hex_color("FFF6E2"), hex_color("FBE7C2"), 8, h - 8),
           (8, 8, w - 8, h - 8))
    c.fill(round_rect(26, 22, w - 26, 110, 36), (1, 1, 1, 0.45), (26, 22, w - 26, 110))


def gear(c, cx, cy, r, color):
    """A gear of eight teeth with a hole."""
    teeth = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        half = math.pi / 8 * 0.55
        pts = [(cx + r * 0.7 * math.cos(a - half * 1.4), cy + r * 0.7 * math.sin(a - half * 1.4)),
               (cx + r * math.cos(a - half), cy + r * math.sin(a - half)),
               (cx + r * math.cos(a + half), cy + r * math.sin(a + half)),
               (cx + r * 0.7 * math.cos(a + half * 1.4), cy + r * 0.7 * math.sin(a + half * 1.4))]
        teeth.append(polygon(pts))
    body = union(circle(cx, cy, r * 0.74), *teeth)
    c.fill(subtract(body, circle(cx, cy, r * 0.3)), color, (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2))


def gear_button(c):
    w, h = c.w, c.h
    c.fill(circle(w / 2, h / 2, w / 2 - 1), hex_color("FFCF5A", 0.95))
    c.fill(circle(w / 2, h / 2, w / 2 - 7), vertical(hex_color("6A3614", 0.92), hex_color("41200A", 0.92), 0, h))
    gear(c, w / 2, h / 2, w * 0.32, hex_color("FFE9A8"))


def play_icon(c, cx, cy, s):
    """A video: a rounded screen with a play triangle."""
    c.fill(round_rect(cx - s, cy - s * 0.72, cx + s, cy + s * 0.72, s * 0.22), hex_color("FFFFFF"),
           (cx - s, cy - s, cx + s, cy + s))
    tri = [(cx - s * 0.3, cy - s * 0.38), (cx - s * 0.3, cy + s * 0.38), (cx + s * 0.42, cy)]
    c.fill(polygon(tri), hex_color("2E9E55"), bounds_of(tri, 2))


def toggle(c, on):
    """A switch: green with the knob right when on, grey with the knob left when off."""
    w, h = c.w, c.h
    base = hex_color("35C46A") if on else hex_color("A69C90")
    pill(c, shade(base, 1.05), border=shade(base, 0.6), border_width=5)
    knob_x = w - h / 2 if on else h / 2
    c.fill(circle(knob_x, h / 2, h / 2 - 9), hex_color("FFFFFF"), (knob_x - h / 2, 0, knob_x + h / 2, h))


def main():
    for name, (w, h) in {"card_detail": (900, 560), "card_confirm": (860, 520), "card_offline": (900, 860),
                         "card_settings": (820, 700)}.items():
        c = Canvas(w, h)
        card(c)
        c.save(name)

    c = Canvas(400, 160)
    button_face(c, hex_color("35C46A"), radius=52)
    c.save("btn_green")

    c = Canvas(400, 160)
    button_face(c, hex_color("4C8DF0"), radius=52)
    c.save("btn_blue")

    c = Canvas(600, 170)
    button_face(c, hex_color("35C46A"), radius=56)
    play_icon(c, 92, 72, 42)
    c.save("btn_video")

    c = Canvas(120, 120)
    gear_button(c)
    c.save("btn_gear")

    for on in (True, False):
        c = Canvas(220, 100)
        toggle(c, on)
        c.save("toggle_on" if on else "toggle_off")


if __name__ == "__main__":
    main()
