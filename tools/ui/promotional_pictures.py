#!/usr/bin/env python3
"""Draws the promotional board's pictures (assets/ui/promotional/*.png): two per promoted game,
320 x 320 with rounded corners. Re-run after changing a picture: python3 tools/ui/promotional_pictures.py"""
import math
import os

from png_rgba import write_png

SIZE = 320
RADIUS = 36
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui", "promotional")


def png(path, pixel):
    def rounded(x, y):
        r, g, b, a = pixel(x, y)
        return r, g, b, a * corner_alpha(x, y)

    write_png(path, SIZE, SIZE, rounded)


def corner_alpha(x, y):
    cx = min(max(x, RADIUS), SIZE - RADIUS)
    cy = min(max(y, RADIUS), SIZE - RADIUS)
    d = math.hypot(x - cx, y - cy)
    return max(0.0, min(1.0, RADIUS + 0.5 - d))


def mix(p, q, t):
    return tuple(a + (b - a) * t for a, b in zip(p, q))


def hexc(s, a=1.0):
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


def cobrantle_stripes(x, y):
    base = mix(hexc("0f5132"), hexc("1f9d63"), y / SIZE)
    if ((x + y) // 40) % 2 == 0:
        base = mix(base, hexc("2fd483"), 0.35)
    if abs(x - 160) + abs(y - 160) < 70:
        return hexc("ffd23f")
    return base


def cobrantle_grid(x, y):
    cell = (int(x) // 64 + int(y) // 64) % 2
    base = hexc("13734a") if cell else hexc("0c3f2a")
    dx, dy = (x % 64) - 32, (y % 64) - 32
    if abs(dx) < 10 and abs(dy) < 10:
        return hexc("ffd23f")
    return base


def ostrelle_sky(x, y):
    base = mix(hexc("0b1d51"), hexc("3a1c71"), y / SIZE)
    for sx, sy, s in ((70, 80, 18), (220, 60, 12), (250, 210, 22), (110, 230, 14), (170, 150, 9)):
        if abs(x - sx) * abs(y - sy) < s * 4 and abs(x - sx) + abs(y - sy) < s * 1.6:
            return hexc("fff3b0")
    return base


def ostrelle_waves(x, y):
    band = math.sin(x / 28.0) * 18 + (y % 80)
    t = (band % 80) / 80
    return mix(hexc("1b3a8c"), hexc("6f86ff"), t)


def brisquet_bricks(x, y):
    row = int(y) // 40
    off = 40 if row % 2 else 0
    bx = (int(x) + off) % 80
    by = int(y) % 40
    if bx < 4 or by < 4:
        return hexc("f7e1c1")
    shade = 0.15 * ((row * 7 + (int(x) + off) // 80 * 3) % 4) / 3
    return mix(hexc("d9582b"), hexc("8c2f12"), shade)


def brisquet_slices(x, y):
    ang = math.atan2(y - 160, x - 160)
    sector = int((ang + math.pi) / (math.pi / 4)) % 2
    base = hexc("ffb347") if sector else hexc("ff7b39")
    if math.hypot(x - 160, y - 160) < 40:
        return hexc("fff4e0")
    return base


def pennyfold_triangles(x, y):
    cx, cy = x % 80, y % 80
    upper = cx + cy < 80
    base = hexc("f25f9a") if upper else hexc("b8336a")
    if (int(x) // 80 + int(y) // 80) % 2:
        base = mix(base, hexc("ffd1e3"), 0.3)
    return base


def pennyfold_fold(x, y):
    if y < x:
        return mix(hexc("ff9cc2"), hexc("f25f9a"), y / SIZE)
    return mix(hexc("7d1f4a"), hexc("b8336a"), x / SIZE)


PICTURES = {
    "cobrantle_stripes.png": cobrantle_stripes,
    "cobrantle_grid.png": cobrantle_grid,
    "ostrelle_sky.png": ostrelle_sky,
    "ostrelle_waves.png": ostrelle_waves,
    "brisquet_bricks.png": brisquet_bricks,
    "brisquet_slices.png": brisquet_slices,
    "pennyfold_triangles.png": pennyfold_triangles,
    "pennyfold_fold.png": pennyfold_fold,
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, pixel in PICTURES.items():
        png(os.path.join(OUT, name), pixel)
        print(name)
