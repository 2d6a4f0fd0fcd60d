#!/usr/bin/env python3
"""Draws the tile themes and writes their list (assets/themes/): the tile shape pictures (a full
tile, a half and a quarter frame piece per shape), the surface atlases, the immovable hatching and
tile_themes.json, which names every entry of the nine theme lists and of the faces and
tile-materials lists in the order the saved choices index them; and the tile fonts (assets/fonts/,
tile_fonts.py), whose "-" is drawn as wide and as heavy as their "+".

The shape pictures are white with their light and shade baked in: the game tints them with the
row's (or the frame's) colour, so the face stays near white and the colours stay bright. Surfaces
are light and dark marks on transparency; each tile shows one cell of the atlas.

The pictures need the standard library only, the fonts fontTools (installed when missing). The same
run gives the same bytes. Re-run after a change:
    tools/tile_themes/tile_themes.py
Check that every font the theme list names has a "-" as wide and as heavy as its "+" (standard
library only; exit status 1 when one falls short):
    tools/tile_themes/tile_themes.py --check
"""
import json
import math
import os
import struct
import sys
import zlib

import tile_fonts

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "themes")


# ---------------------------------------------------------------- pictures

def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), floats 0..1; x, y are pixel centres."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            for c in pixel(x + 0.5, y + 0.5):
                rows.append(int(max(0.0, min(1.0, c)) * 255 + 0.5))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def clamp01(v):
    return max(0.0, min(1.0, v))


def smoothstep(a, b, v):
    t = clamp01((v - a) / (b - a)) if b != a else (1.0 if v >= b else 0.0)
    return t * t * (3 - 2 * t)


# Signed distance to a rounded rectangle centred at the origin (negative inside).
def rounded_box(px, py, hw, hh, r):
    qx, qy = abs(px) - (hw - r), abs(py) - (hh - r)
    ox, oy = max(qx, 0.0), max(qy, 0.0)
    return math.hypot(ox, oy) + min(max(qx, qy), 0.0) - r


# Signed distance to a box with cut (chamfered) corners.
def chamfer_box(px, py, hw, hh, c):
    ax, ay = abs(px), abs(py)
    d_box = max(ax - hw, ay - hh)
    d_cut = (ax + ay - (hw + hh - c)) / math.sqrt(2.0)
    return max(d_box, d_cut)


# A white tintable body. light(nx, ny, depth) gives the shade, where nx, ny are -1..1 across the
# piece (y down) and depth is how far inside the edge the pixel lies, in pixels.
def body(width, height, distance, light):
    hw, hh = width / 2.0, height / 2.0

    def pixel(x, y):
        px, py = x - hw, y - hh
        d = distance(px, py, hw - 1.0, hh - 1.0)
        cover = clamp01(0.5 - d)
        if cover <= 0:
            return (1, 1, 1, 0)
        v = light(px / hw, py / hh, -d)
        return (v, v, v, cover)

    return pixel


SHAPES = [
    # name, distance(px, py, hw, hh, size), light(nx, ny, depth, size)
    ("Square", "square",
     lambda px, py, hw, hh, s: rounded_box(px, py, hw, hh, 0.07 * s),
     lambda nx, ny, depth, s: 0.80 + 0.20 * smoothstep(0.0, 0.05 * s, depth) - 0.04 * max(ny, 0.0)),
    ("Pebble", "pebble",
     lambda px, py, hw, hh, s: rounded_box(px, py, hw, hh, 0.44 * s),
     lambda nx, ny, depth, s: 0.78 + 0.22 * smoothstep(0.0, 0.22 * s, depth) + 0.04 * smoothstep(0.2, -0.8, ny)),
    ("Bevel", "bevel",
     lambda px, py, hw, hh, s: chamfer_box(px, py, hw, hh, 0.30 * s),
     lambda nx, ny, depth, s: (1.0 if depth > 0.09 * s else (0.98 if (nx + ny) < 0 else 0.74))),
    ("Rounded", "rounded",
     lambda px, py, hw, hh, s: rounded_box(px, py, hw, hh, 0.22 * s),
     lambda nx, ny, depth, s: (0.82 + 0.18 * smoothstep(0.0, 0.07 * s, depth + 0.05 * s * min(ny, 0.0)))
     - 0.10 * smoothstep(0.55, 1.0, ny) + 0.03 * smoothstep(0.0, -0.9, ny)),
]

PIECES = [("full", 180, 180), ("half", 180, 90), ("quarter", 90, 90)]


def draw_shapes():
    entries = []
    for name, key, distance, light in SHAPES:
        entry = {"name": name}
        for piece, w, h in PIECES:
            size = min(w, h) if piece != "half" else h * 1.4
            file = "themes/shapes/%s_%s.png" % (key, piece)
            write_png(os.path.join(ROOT, "assets", file), w, h,
                      body(w, h, lambda px, py, hw, hh, s=size: distance(px, py, hw, hh, s),
                           lambda nx, ny, depth, s=size: clamp01(light(nx, ny, depth, s))))
            entry[piece] = file
        entries.append(entry)
    return entries


# Value noise with a fixed hash: the same numbers on every machine.
def hash01(ix, iy, seed):
    n = (ix * 374761393 + iy * 668265263 + seed * 144269504) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFFFF) / float(0xFFFFFF)


def value_noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash01(ix, iy, seed), hash01(ix + 1, iy, seed)
    c, d = hash01(ix, iy + 1, seed), hash01(ix + 1, iy + 1, seed)
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy


def fractal(x, y, seed, octaves=4):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amplitude * value_noise(x, y, seed + o * 31)
        norm += amplitude
        amplitude *= 0.5
        x, y = x * 2.03, y * 2.03
    return total / norm


# A mark of a surface: (lightness 0 dark .. 1 light, strength 0..1) at u, v in 0..1 of a cell.
def wood(u, v, seed):
    warp = fractal(u * 3, v * 0.8, seed) * 6.0
    ring = math.sin((v * 9.0 + warp) * math.pi)
    grain = fractal(u * 40, v * 3, seed + 7)
    strength = 0.4 * smoothstep(0.2, 1.0, ring) + 0.2 * grain
    return (0.0, strength)


def marble(u, v, seed):
    t = fractal(u * 2.5, v * 2.5, seed, 5)
    vein = abs(math.sin((u * 1.7 + v * 2.3 + t * 3.5) * math.pi))
    dark = 1.0 - smoothstep(0.0, 0.10, vein)
    cloud = fractal(u * 4, v * 4, seed + 3)
    if dark > 0.05:
        return (0.05, 0.85 * dark)
    return (1.0, 0.35 * smoothstep(0.45, 0.8, cloud))


def linen(u, v, seed):
    threads = 26.0
    wu = math.sin(u * threads * 2 * math.pi + fractal(u * 8, v * 8, seed) * 2.0)
    wv = math.sin(v * threads * 2 * math.pi + fractal(u * 8, v * 8, seed + 5) * 2.0)
    slub = fractal(u * 3, v * 20, seed + 9)
    w = (wu * wv) * 0.5 + 0.5
    return (w, 0.22 + 0.25 * abs(wu * wv) + 0.15 * slub)


def terrazzo(u, v, seed):
    cells = 7.0
    best, best_id = 9.0, 0
    cx, cy = math.floor(u * cells), math.floor(v * cells)
    for oy in (-1, 0, 1):
        for ox in (-1, 0, 1):
            gx, gy = cx + ox, cy + oy
            jx = (gx + 0.2 + 0.6 * hash01(gx, gy, seed)) / cells
            jy = (gy + 0.2 + 0.6 * hash01(gx, gy, seed + 1)) / cells
            r = (0.025 + 0.04 * hash01(gx, gy, seed + 2))
            d = math.hypot(u - jx, v - jy) - r
            if d < best:
                best, best_id = d, hash01(gx, gy, seed + 3)
    chip = clamp01(0.5 - best * 192.0)
    if chip > 0:
        return (0.0 if best_id < 0.5 else 1.0, chip * (0.35 if best_id < 0.5 else 0.5))
    speck = fractal(u * 30, v * 30, seed + 4)
    return (1.0, 0.25 * smoothstep(0.6, 0.85, speck))


def brushed(u, v, seed):
    streak = fractal(u * 1.5, v * 60, seed, 3)
    fine = value_noise(u * 4, v * 240, seed + 11)
    light = 1.0 if streak > 0.5 else 0.0
    return (light, 0.15 + 0.45 * abs(streak - 0.5) * 2 * (0.6 + 0.4 * fine))


def paper(u, v, seed):
    mottle = fractal(u * 3, v * 3, seed, 4)
    fibre = fractal(u * 36, v * 9, seed + 13, 2)
    if fibre > 0.72:
        return (0.0, 0.35 * smoothstep(0.72, 0.9, fibre))
    return (1.0 if mottle > 0.5 else 0.0, 0.28 * abs(mottle - 0.5) * 2 + 0.06)


CELL = 96
COLUMNS, ROWS = 4, 2

SURFACES = [
    # name, file key, mark, blend colour (alpha: the surface's strength)
    ("Plain", None, None, None),
    ("Wood grain", "wood", wood, [0.36, 0.22, 0.12, 0.45]),
    ("Marble", "marble", marble, [1.0, 1.0, 1.0, 0.7]),
    ("Linen", "linen", linen, [1.0, 1.0, 1.0, 0.7]),
    ("Terrazzo", "terrazzo", terrazzo, [1.0, 1.0, 1.0, 0.55]),
    ("Brushed", "brushed", brushed, [1.0, 1.0, 1.0, 0.55]),
    ("Paper", "paper", paper, [1.0, 1.0, 1.0, 0.4]),
]


def draw_surfaces():
    entries = []
    for index, (name, key, mark, blend) in enumerate(SURFACES):
        if key is None:
            entries.append({"name": name})
            continue
        file = "themes/surfaces/%s.png" % key

        def pixel(x, y, mark=mark, index=index):
            cx, cy = int(x // CELL), int(y // CELL)
            u, v = (x % CELL) / CELL, (y % CELL) / CELL
            light, strength = mark(u + cx * 1.37, v + cy * 2.11, 101 + index * 17 + cx * 5 + cy * 3)
            return (light, light, light, clamp01(strength))

        write_png(os.path.join(ROOT, "assets", file), CELL * COLUMNS, CELL * ROWS, pixel)
        entries.append({"name": name, "atlas": file, "columns": COLUMNS, "rows": ROWS, "blend": blend})
    return entries


def draw_hatching():
    # Seamless: stripes along x + y = k * period, the period dividing the size.
    size, period, width = 180, 30, 6.0
    file = "themes/immovable_hatching.png"

    def pixel(x, y):
        t = (x + y) % period
        d = min(t, period - t)
        return (1, 1, 1, clamp01(width / 2 - d + 0.5) * 0.75)

    write_png(os.path.join(ROOT, "assets", file), size, size, pixel)
    return file


# ---------------------------------------------------------------- lists

def rgb(r, g, b):
    return [round(r / 255.0, 4), round(g / 255.0, 4), round(b / 255.0, 4), 1.0]


def lighter(c, t):
    return [round(c[0] + (1 - c[0]) * t, 4), round(c[1] + (1 - c[1]) * t, 4), round(c[2] + (1 - c[2]) * t, 4), 1.0]


TILE_COLOURS = [  # the frame and every tile outside the solution's rows
    ("Slate", rgb(72, 80, 96)), ("Sand", rgb(190, 158, 112)), ("Forest", rgb(50, 84, 62)),
    ("Plum", rgb(92, 58, 90)), ("Ocean", rgb(38, 76, 112)), ("Graphite", rgb(54, 55, 60)),
    ("Terracotta", rgb(148, 80, 58)), ("Walnut", rgb(112, 76, 52)),
]

# Dark, every one: the rows' colours are bright (value 0.85 and above), so light text would fade.
TEXT_COLOURS = [("Plum", [0.34, 0.07, 0.30, 1.0]), ("Navy", [0.06, 0.12, 0.40, 1.0]),
                ("Cocoa", [0.30, 0.16, 0.09, 1.0]), ("Ink", [0.12, 0.10, 0.09, 1.0])]

DOT_COLOURS = ["Ivory", "Onyx", "Ruby", "Coral", "Amber", "Gold", "Lime", "Jade", "Mint", "Teal", "Sky",
               "Azure", "Cobalt", "Indigo", "Violet", "Orchid", "Rose", "Copper", "Bronze", "Silver", "Steel",
               "Smoke", "Pearl"]
DOT_BLOOM = [0.0, 0.0, 0.6, 0.5, 0.7, 0.9, 0.6, 0.4, 0.3, 0.4, 0.5, 0.6, 0.8, 0.9, 1.0, 0.7, 0.5, 0.6, 0.4,
             0.2, 0.1, 0.0, 0.3]
DICE_COLOURS = ["Chalk", "Charcoal", "Crimson", "Tangerine", "Honey", "Olive", "Emerald", "Lagoon", "Denim",
                "Royal", "Amethyst", "Blush", "Ebony"]
DICE_BLOOM = [0.0, 0.0, 0.8, 0.7, 0.6, 0.3, 0.7, 0.8, 0.5, 1.0, 1.2, 0.4, 0.35]
DOT_RGB = [(240, 236, 224), (30, 30, 34), (190, 30, 50), (240, 120, 100), (250, 180, 40), (230, 190, 60),
           (170, 220, 60), (40, 150, 100), (150, 230, 200), (30, 140, 150), (120, 190, 240), (40, 120, 220),
           (30, 60, 170), (70, 50, 150), (140, 70, 200), (210, 120, 210), (240, 150, 170), (190, 110, 60),
           (170, 120, 60), (200, 200, 205), (120, 130, 140), (90, 90, 95), (235, 230, 220)]
DICE_RGB = [(245, 243, 236), (48, 48, 52), (170, 20, 40), (245, 130, 40), (240, 190, 80), (120, 130, 50),
            (30, 150, 90), (30, 150, 170), (60, 90, 140), (40, 60, 170), (130, 70, 180), (240, 180, 190),
            (25, 22, 24)]


def glow_word(bloom):
    if bloom <= 0:
        return "no glow"
    if bloom < 0.3:
        return "faint glow"
    if bloom < 0.7:
        return "soft glow"
    if bloom < 1.1:
        return "glow"
    return "bright glow"


def check():
    with open(os.path.join(OUT, "tile_themes.json")) as f:
        fonts = [os.path.join("assets", entry["file"]) for entry in json.load(f)["fonts"]]
    os.chdir(ROOT)
    found = tile_fonts.problems(fonts)
    for line in found:
        print("tile_themes:", line)
    if not found:
        print("tile_themes: the \"-\" of all %d tile fonts has at least %d%% of the width and %d%% of the bar of "
              "their \"+\"" % (len(fonts), tile_fonts.WIDTH_SHARE * 100, tile_fonts.STROKE_SHARE * 100))
    return 1 if found else 0


def main():
    fonts = tile_fonts.make()
    for folder in ("shapes", "surfaces"):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    assert len(DOT_COLOURS) == len(DOT_BLOOM) == len(DOT_RGB) == 23
    assert len(DICE_COLOURS) == len(DICE_BLOOM) == len(DICE_RGB) == 13
    themes = {
        "immovable_mark": draw_hatching(),
        "tile_shapes": draw_shapes(),
        "tile_colors": [{"name": n, "regular": lighter(c, 0.08), "border": c} for n, c in TILE_COLOURS],
        "dice_shapes": [{"name": "Classic"}],
        "dice_dots_colors": [{"name": "%s, %s" % (n, glow_word(b)), "color": rgb(*c), "bloom": b}
                             for n, b, c in zip(DOT_COLOURS, DOT_BLOOM, DOT_RGB)],
        "text_colors": [{"name": n, "color": c} for n, c in TEXT_COLOURS],
        "fonts": [{"name": entry[0], "file": f} for entry, f in zip(tile_fonts.TILE_FONTS, fonts)],
        "group_styles": [{"name": "Plain"}],
        "surfaces": draw_surfaces(),
        "dice_colors": [{"name": "%s, %s" % (n, glow_word(b)), "color": rgb(*c), "bloom": b}
                        for n, b, c in zip(DICE_COLOURS, DICE_BLOOM, DICE_RGB)],
        "faces": [{"name": "Numbers"}],
        "tile_materials": [{"name": "Plain"}, {"name": "Gloss"}],
    }
    with open(os.path.join(OUT, "tile_themes.json"), "w") as f:
        json.dump(themes, f, indent=1)
        f.write("\n")
    print("tile_themes: wrote", OUT)


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    if sys.argv[1:]:
        sys.exit("usage: tile_themes.py [--check]")
    main()
