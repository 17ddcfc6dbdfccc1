#!/usr/bin/env python3
"""Draws the pictures of the main HUD and the cutting HUD into content/UI/HUD/.

The UI images have no nine-slice scaling, so every rounded shape is drawn at
the size the panel shows it (1080x1920 reference). Run after changing a size
in content/Prefabs/UI/UIMainPanel.json or UICuttingPanel.json:

    python3 content/tools/generate_hud_sprites.py

Python 3 standard library only: shapes are signed distance functions, covered
with one pixel of anti-aliasing and composited "over" into RGBA.
"""

import math
import os
import struct
import zlib

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "UI", "HUD"))


# ---------------------------------------------------------------- canvas
class Canvas:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # premultiplied

    def fill(self, sdf, color, box=None, alpha_at=None):
        """Composites `color` (r, g, b, a in 0..1) where sdf(x, y) < 0.
        `box` limits the work to (x0, y0, x1, y1); `alpha_at(x, y)` scales the alpha."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        for y in range(y0, y1):
            row = y * self.w
            for x in range(x0, x1):
                cx, cy = x + 0.5, y + 0.5
                cover = 0.5 - sdf(cx, cy)
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                c = color(cx, cy) if callable(color) else color
                a = c[3] * cover * (alpha_at(cx, cy) if alpha_at else 1.0)
                if a <= 0.0:
                    continue
                p = self.px[row + x]
                keep = 1.0 - a
                p[0] = c[0] * a + p[0] * keep
                p[1] = c[1] * a + p[1] * keep
                p[2] = c[2] * a + p[2] * keep
                p[3] = a + p[3] * keep

    def save(self, name):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            # PNG rows run top to bottom, as the canvas does.
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 0.0:
                    r, g, b = r / a, g / a, b / a
                raw += bytes(int(max(0.0, min(1.0, v)) * 255.0 + 0.5) for v in (r, g, b, a))
        os.makedirs(OUT, exist_ok=True)
        path = os.path.join(OUT, name + ".png")

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)
        print("wrote", os.path.relpath(path))


# ---------------------------------------------------------------- shapes
def round_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2.0


def ellipse(cx, cy, rx, ry):
    # Good enough for soft shapes: the distance in the scaled space, scaled back.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def polygon(points):
    n = len(points)

    def sdf(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d

    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def bounds_of(points, pad=0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def shade(color, factor):
    return tuple(min(1.0, c * factor) for c in color[:3]) + (color[3],)


def vertical(top, bottom, y0, y1):
    def color(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))

    return color


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return corners


# ---------------------------------------------------------------- pieces
LIP = 14  # the darker lower edge that makes a button look pressable


def button_face(c, base, radius=46, cost_band=False):
    w, h = c.w, c.h
    outline = shade(base, 0.55)
    c.fill(round_rect(0, LIP, w, h, radius), outline, (0, LIP, w, h))
    c.fill(round_rect(3, LIP + 3, w - 3, h - 3, radius - 3), shade(base, 0.72), (0, LIP, w, h))
    face = round_rect(3, 3, w - 3, h - LIP - 3, radius - 3)
    c.fill(face, vertical(shade(base, 1.18), shade(base, 0.95), 0, h - LIP), (0, 0, w, h - LIP))
    # Gloss on the upper half.
    gloss = round_rect(14, 10, w - 14, (h - LIP) * 0.46, radius - 14)
    c.fill(gloss, vertical((1, 1, 1, 0.30), (1, 1, 1, 0.04), 10, (h - LIP) * 0.46), (0, 0, w, h / 2))
    if cost_band:
        band = round_rect(20, h - LIP - 96, w - 20, h - LIP - 18, 39)
        c.fill(band, (0.18, 0.05, 0.02, 0.30), (0, h - LIP - 100, w, h - LIP - 14))


def gift_box_icon(c, cx, cy, s):
    body = round_rect(cx - 56 * s, cy - 18 * s, cx + 56 * s, cy + 52 * s, 8 * s)
    lid = round_rect(cx - 66 * s, cy - 42 * s, cx + 66 * s, cy - 12 * s, 8 * s)
    box = (cx - 80 * s, cy - 100 * s, cx + 80 * s, cy + 60 * s)
    c.fill(body, (0.35, 0.05, 0.12, 0.35), box, None)  # shadow pass below via offset
    c.fill(round_rect(cx - 56 * s, cy - 14 * s, cx + 56 * s, cy + 56 * s, 8 * s), (0.25, 0.04, 0.08, 0.30), box)
    c.fill(body, vertical(hex_color("FFF6E8"), hex_color("FFD9C2"), cy - 18 * s, cy + 52 * s), box)
    c.fill(lid, vertical(hex_color("FFFFFF"), hex_color("FFE6D2"), cy - 42 * s, cy - 12 * s), box)
    ribbon = hex_color("FFC21A")
    c.fill(round_rect(cx - 12 * s, cy - 42 * s, cx + 12 * s, cy + 52 * s, 3 * s), ribbon, box)
    bow_l = ellipse(cx - 26 * s, cy - 58 * s, 26 * s, 16 * s)
    bow_r = ellipse(cx + 26 * s, cy - 58 * s, 26 * s, 16 * s)
    hole_l = ellipse(cx - 26 * s, cy - 58 * s, 12 * s, 6 * s)
    hole_r = ellipse(cx + 26 * s, cy - 58 * s, 12 * s, 6 * s)
    c.fill(subtract(union(bow_l, bow_r), union(hole_l, hole_r)), ribbon, box)
    c.fill(circle(cx, cy - 52 * s, 11 * s), shade(ribbon, 0.9), box)
    # The "value up" arrow.
    arrow = [(cx + 50 * s, cy - 70 * s), (cx + 84 * s, cy - 34 * s), (cx + 62 * s, cy - 34 * s),
             (cx + 62 * s, cy + 4 * s), (cx + 38 * s, cy + 4 * s), (cx + 38 * s, cy - 34 * s),
             (cx + 16 * s, cy - 34 * s)]
    c.fill(polygon(arrow), hex_color("3DDC84"), bounds_of(arrow, 2))
    c.fill(polygon(arrow), (1, 1, 1, 0.25), bounds_of(arrow, 2),
           lambda x, y: 1.0 if y < cy - 40 * s else 0.0)


def knife_icon(c, cx, cy, s):
    # A chef's knife lying diagonally, blade up to the right.
    angle = -math.radians(35)
    ca, sa = math.cos(angle), math.sin(angle)

    def rot(points):
        return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in points]

    blade = rot([(-20 * s, -20 * s), (92 * s, -20 * s), (112 * s, -6 * s), (92 * s, 18 * s), (-20 * s, 18 * s)])
    edge = rot([(-20 * s, 8 * s), (92 * s, 8 * s), (104 * s, 12 * s), (92 * s, 18 * s), (-20 * s, 18 * s)])
    guard = rot([(-30 * s, -26 * s), (-18 * s, -26 * s), (-18 * s, 24 * s), (-30 * s, 24 * s)])
    handle = rot([(-104 * s, -14 * s), (-30 * s, -16 * s), (-30 * s, 16 * s), (-104 * s, 14 * s)])
    rivets = [rot([(-50 * s, 0)])[0], rot([(-80 * s, 0)])[0]]
    box = bounds_of(blade + handle + guard, 4)
    shadow = [(x + 5 * s, y + 7 * s) for x, y in blade + handle]
    c.fill(polygon([(x + 5 * s, y + 7 * s) for x, y in blade]), (0.2, 0.05, 0, 0.25), bounds_of(shadow, 4))
    c.fill(polygon([(x + 5 * s, y + 7 * s) for x, y in handle]), (0.2, 0.05, 0, 0.25), bounds_of(shadow, 4))
    c.fill(polygon(blade), vertical(hex_color("FFFFFF"), hex_color("C9D3DD"), box[1], box[3]), box)
    c.fill(polygon(edge), hex_color("9FB0C0"), box)
    c.fill(polygon(handle), hex_color("7A3E1C"), box)
    c.fill(polygon(guard), hex_color("5A2A10"), box)
    for rx, ry in rivets:
        c.fill(circle(rx, ry, 5 * s), hex_color("F3D27A"), (rx - 8, ry - 8, rx + 8, ry + 8))
    # Sparkles where it cuts.
    for sx, sy, size in ((cx + 70 * s, cy - 78 * s, 16 * s), (cx + 98 * s, cy - 40 * s, 10 * s)):
        pts = star(sx, sy, size, size * 0.3, 4, 0)
        c.fill(polygon(pts), (1, 1, 0.85, 1), bounds_of(pts, 2))


def booth_icon(c, cx, cy, s):
    box = (cx - 90 * s, cy - 90 * s, cx + 90 * s, cy + 70 * s)
    c.fill(round_rect(cx - 70 * s, cy + 40 * s, cx + 70 * s, cy + 62 * s, 8 * s), (0.15, 0.02, 0.2, 0.3), box)
    c.fill(round_rect(cx - 66 * s, cy + 30 * s, cx + 66 * s, cy + 54 * s, 8 * s), hex_color("FFE3A6"), box)
    c.fill(round_rect(cx - 30 * s, cy - 6 * s, cx + 30 * s, cy + 34 * s, 4 * s),
           vertical(hex_color("FFFFFF"), hex_color("F1D9FF"), cy - 6 * s, cy + 34 * s), box)
    c.fill(round_rect(cx - 52 * s, cy - 22 * s, cx + 52 * s, cy - 2 * s, 6 * s), hex_color("FFE3A6"), box)
    # A little gift on the stand.
    c.fill(round_rect(cx - 24 * s, cy - 62 * s, cx + 24 * s, cy - 22 * s, 5 * s), hex_color("FF6F91"), box)
    c.fill(round_rect(cx - 5 * s, cy - 62 * s, cx + 5 * s, cy - 22 * s, 2 * s), hex_color("FFC21A"), box)
    # The "+" badge.
    bx, by = cx + 58 * s, cy - 56 * s
    c.fill(circle(bx, by + 3 * s, 28 * s), (0.15, 0.02, 0.2, 0.3), (bx - 34 * s, by - 34 * s, bx + 34 * s, by + 36 * s))
    c.fill(circle(bx, by, 28 * s), hex_color("3DDC84"), (bx - 34 * s, by - 34 * s, bx + 34 * s, by + 34 * s))
    plus = union(round_rect(bx - 16 * s, by - 5 * s, bx + 16 * s, by + 5 * s, 3 * s),
                 round_rect(bx - 5 * s, by - 16 * s, bx + 5 * s, by + 16 * s, 3 * s))
    c.fill(plus, (1, 1, 1, 1), (bx - 20 * s, by - 20 * s, bx + 20 * s, by + 20 * s))


def album_icon(c, cx, cy, s):
    """An open book with a gift on its pages: the gift album."""
    box = (cx - 60 * s, cy - 50 * s, cx + 60 * s, cy + 50 * s)
    c.fill(round_rect(cx - 48 * s, cy - 26 * s, cx + 48 * s, cy + 40 * s, 6 * s), (0.1, 0.05, 0.2, 0.3), box)
    c.fill(round_rect(cx - 46 * s, cy - 32 * s, cx - 2 * s, cy + 32 * s, 6 * s), hex_color("FFF6E8"), box)
    c.fill(round_rect(cx + 2 * s, cy - 32 * s, cx + 46 * s, cy + 32 * s, 6 * s), hex_color("FFE9D2"), box)
    c.fill(round_rect(cx - 3 * s, cy - 34 * s, cx + 3 * s, cy + 34 * s, 2 * s), hex_color("7A3E1C"), box)
    for i in range(3):
        y = cy - 16 * s + i * 14 * s
        c.fill(round_rect(cx - 38 * s, y, cx - 12 * s, y + 4 * s, 2 * s), hex_color("D9B99A"), box)
    c.fill(round_rect(cx + 12 * s, cy - 14 * s, cx + 36 * s, cy + 12 * s, 3 * s), hex_color("FF6F91"), box)
    c.fill(round_rect(cx + 21 * s, cy - 14 * s, cx + 27 * s, cy + 12 * s, 1 * s), hex_color("FFC21A"), box)


def coin(c, cx, cy, r):
    box = (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2)
    c.fill(circle(cx, cy + r * 0.06, r), hex_color("B86200"), box)
    c.fill(circle(cx, cy, r * 0.97), hex_color("E58A00"), box)
    c.fill(circle(cx, cy - r * 0.04, r * 0.90), vertical(hex_color("FFE066"), hex_color("FFB01F"), cy - r, cy + r), box)
    c.fill(ring(cx, cy, r * 0.70, r * 0.07), hex_color("E89A10"), box)
    pts = star(cx, cy + r * 0.02, r * 0.46, r * 0.20)
    c.fill(polygon(pts), hex_color("E08A00"), bounds_of(pts, 2))
    pts = star(cx, cy - r * 0.03, r * 0.44, r * 0.19)
    c.fill(polygon(pts), hex_color("FFF3B0"), bounds_of(pts, 2))
    c.fill(ellipse(cx - r * 0.38, cy - r * 0.45, r * 0.22, r * 0.12), (1, 1, 1, 0.55), box)


def glow(c, cx, cy, r, color):
    def alpha(x, y):
        d = math.hypot(x - cx, y - cy) / r
        return min(1.0, 1.5 * max(0.0, 1.0 - d) ** 1.3)

    c.fill(circle(cx, cy, r), color, (cx - r, cy - r, cx + r, cy + r), alpha)


def pill(c, color, border=None, border_width=4):
    w, h = c.w, c.h
    r = h / 2.0
    if border:
        c.fill(round_rect(0, 0, w, h, r), border)
        c.fill(round_rect(border_width, border_width, w - border_width, h - border_width, r - border_width), color)
    else:
        c.fill(round_rect(0, 0, w, h, r), color)


# ---------------------------------------------------------------- sprites
def main():
    # Upgrade buttons: 320 x 300; the cut button: 360 x 340.
    c = Canvas(320, 300)
    button_face(c, hex_color("F0507A"), cost_band=True)
    gift_box_icon(c, 150, 132, 0.7)
    c.save("btn_gift_value")

    c = Canvas(320, 300)
    button_face(c, hex_color("9B5BE0"), cost_band=True)
    booth_icon(c, 156, 130, 0.72)
    c.save("btn_booth")

    c = Canvas(360, 340)
    button_face(c, hex_color("FF8C1A"), radius=54)
    knife_icon(c, 176, 118, 0.95)
    c.save("btn_cut")

    c = Canvas(128, 128)
    coin(c, 64, 62, 58)
    c.save("coin")

    c = Canvas(64, 64)
    glow(c, 32, 32, 32, hex_color("FFE680"))
    c.save("glow")

    # Money bar 720 x 132, income pill 420 x 68.
    c = Canvas(720, 132)
    pill(c, hex_color("4A230E", 0.82), border=hex_color("FFCF5A", 0.95), border_width=5)
    c.fill(round_rect(24, 12, 696, 56, 22), (1, 1, 1, 0.08))
    c.save("money_bar")

    c = Canvas(420, 68)
    pill(c, hex_color("3A1A08", 0.62))
    c.save("income_pill")

    # The album button 132 x 132 (the HUD's top corner), the album's window and its rows.
    c = Canvas(132, 132)
    button_face(c, hex_color("2FB8A6"), radius=40)
    album_icon(c, 66, 56, 0.95)
    c.save("btn_album")

    c = Canvas(960, 1480)
    c.fill(round_rect(0, 8, 960, 1480, 56), hex_color("7A3E1C"))
    c.fill(round_rect(6, 6, 954, 1466, 52), vertical(hex_color("FFF3DF"), hex_color("FFE2C0"), 0, 1480))
    c.fill(round_rect(40, 30, 920, 150, 40), hex_color("F0507A"))
    c.save("album_window")

    c = Canvas(860, 170)
    c.fill(round_rect(0, 4, 860, 170, 34), (0.48, 0.24, 0.1, 0.25))
    c.fill(round_rect(0, 0, 860, 164, 34), hex_color("FFFFFF", 0.92))
    c.save("album_row")

    # Cutting HUD: title plate 820 x 130, progress bar 760 x 48.
    c = Canvas(820, 130)
    pill(c, hex_color("4A230E", 0.70), border=hex_color("FFCF5A", 0.85), border_width=4)
    c.save("title_plate")

    c = Canvas(760, 48)
    pill(c, hex_color("3A1A08", 0.60), border=hex_color("FFFFFF", 0.75), border_width=4)
    c.save("progress_back")


if __name__ == "__main__":
    main()
