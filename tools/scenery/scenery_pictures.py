#!/usr/bin/env python3
"""Draws the scenery pictures (assets/pictures/scenery/**.png) from SVG drawings made here.

    python3 tools/scenery/scenery_pictures.py

Writes every drawing to tools/scenery/svg/ (kept beside the pictures as their source) and renders it
with rsvg-convert (Debian's librsvg2-bin, installed when missing). The same script gives the same
drawings: every random choice comes from a generator seeded per picture.

What it draws:
- particles/: the spark of a touch, the puff of smoke where a tile comes to rest, a confetti piece;
  white, the effects colour them.
- backgrounds/: three landscape compositions (sky, top gradient, stars or clouds, sun or moon, and
  landscape bands). The bands and stars are light grey on transparent and tile seamlessly across
  1024 pixels (20.48 units at 50 pixels a unit): the game tints them with one hue per level.
- game/: the in-game pictures under the board (rooftops, pines, a harbour, an orchard), dark and
  still, each ending at the bottom in the plain colour that extends it down; the two extension
  pieces (a fade and a plain block), white for the colour they take.
- commercial/: two backgrounds and two characters of the commercial break.
- hand.png (the demonstration hand) and bubble.png (the speech bubble).
"""
import math
import os
import random
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SVG_DIR = os.path.join(HERE, "svg")
OUT = os.path.join(HERE, "..", "..", "assets", "pictures", "scenery")

TILE_W = 1024  # one scrolling picture: 20.48 units at 50 pixels a unit


def ensure_rsvg():
    if shutil.which("rsvg-convert"):
        return
    print("scenery_pictures: installing librsvg2-bin for rsvg-convert")
    prefix = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(prefix + ["apt-get", "install", "-y", "-qq", "--no-install-recommends", "librsvg2-bin"],
                   check=True, env=env)


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def write(name, width, height, body, defs=""):
    path_svg = os.path.join(SVG_DIR, name + ".svg")
    path_png = os.path.join(OUT, name + ".png")
    os.makedirs(os.path.dirname(path_svg), exist_ok=True)
    os.makedirs(os.path.dirname(path_png), exist_ok=True)
    with open(path_svg, "w") as f:
        f.write(svg(width, height, body, defs))
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", path_png, path_svg], check=True)


def f(v):
    return f"{v:.1f}"


def vertical_gradient(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


def radial_gradient(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">{s}</radialGradient>'


# Particles ------------------------------------------------------------------------------------------

def particles():
    write("particles/spark", 32, 32, '<circle cx="16" cy="16" r="16" fill="url(#g)"/>',
          radial_gradient("g", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.9), (1, "#ffffff", 0)]))
    write("particles/puff", 64, 64, '<circle cx="32" cy="32" r="32" fill="url(#g)"/>',
          radial_gradient("g", [(0, "#ffffff", 0.8), (0.5, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    write("particles/confetti", 24, 12, '<rect x="1" y="1" width="22" height="10" rx="3" fill="#ffffff"/>')


# Seamless bands -------------------------------------------------------------------------------------

def periodic(rng, terms):
    """f(x) over one tile width as a sum of sines with whole cycles: f(0) == f(TILE_W)."""
    waves = [(cycles, amplitude, rng.uniform(0, 2 * math.pi)) for cycles, amplitude in terms]
    return lambda x: sum(a * math.sin(2 * math.pi * c * x / TILE_W + p) for c, a, p in waves)


def band_path(height, top):
    points = " ".join(f"L{f(x)},{f(top(x))}" for x in range(0, TILE_W + 1, 4))
    return f"M0,{height} {points} L{TILE_W},{height} Z"


def peaks_profile(rng, count, low, high, jitter):
    """Piecewise-linear ridge through peaks and saddles, wrapping round the tile width."""
    xs = sorted(rng.uniform(0, TILE_W) for _ in range(count * 2))
    ys = [rng.uniform(low, low + (high - low) * 0.35) if i % 2 == 0 else rng.uniform(high * 0.7 + low * 0.3, high)
          for i in range(len(xs))]
    xs = [xs[-1] - TILE_W] + xs + [xs[0] + TILE_W]
    ys = [ys[-1]] + ys + [ys[0]]
    noise = periodic(rng, [(23, jitter), (41, jitter * 0.6), (67, jitter * 0.35)])

    def top(x):
        for i in range(len(xs) - 1):
            if xs[i] <= x <= xs[i + 1]:
                t = (x - xs[i]) / (xs[i + 1] - xs[i])
                return ys[i] + (ys[i + 1] - ys[i]) * t + noise(x)
        return ys[0]
    return top


def wrapped(x, draw):
    """A shape at x and its copies one tile away, so shapes crossing an edge tile seamlessly."""
    return "".join(draw(x + k * TILE_W) for k in (-1, 0, 1))


def band_fill(grey, opacity, bottom_opacity):
    """Light grey that thins out downwards (to nothing for a band that ends above the screen's
    bottom), so no band shows a bottom edge."""
    return vertical_gradient("fill", [(0, grey, opacity), (0.35, grey, opacity), (1, grey, bottom_opacity)])


def cropped(name, height, highest, body, defs):
    """Writes a band without the empty rows above its highest point (they would only cost drawing
    time); the game places bands by their bottom edge."""
    crop = max(0, int(highest) - 6)
    write(name, TILE_W, height - crop, f'<g transform="translate(0,{-crop})">{body}</g>', defs)


def band(name, height, top, grey, opacity, bottom_opacity=0.0):
    """A landscape band: light grey below a seamless top edge, with a lighter ridge line."""
    body = f'<path d="{band_path(height, top)}" fill="url(#fill)"/>'
    line = " ".join(f"{'M' if x == 0 else 'L'}{f(x)},{f(top(x) + 1.5)}" for x in range(0, TILE_W + 1, 4))
    body += f'<path d="{line}" fill="none" stroke="#ffffff" stroke-opacity="{opacity * 0.5:.2f}" stroke-width="2"/>'
    cropped(name, height, min(top(x) for x in range(0, TILE_W + 1, 4)), body, band_fill(grey, opacity, bottom_opacity))


def pine_band(name, height, rng, grey, opacity):
    ground = periodic(rng, [(2, 6), (5, 3)])
    base = height * 0.55
    body = f'<path d="{band_path(height, lambda x: base + ground(x))}" fill="url(#fill)"/>'
    trees = []
    highest = height
    x = 0.0
    while x < TILE_W:
        h = rng.uniform(height * 0.35, height * 0.55)
        highest = min(highest, base - 10 - h)
        w = h * rng.uniform(0.32, 0.4)

        def tree(cx, h=h, w=w):
            y0 = base + ground(cx % TILE_W) + 4
            tiers = []
            for k in range(3):
                top = y0 - h + k * h * 0.22
                bottom = y0 - h * (0.45 - 0.17 * k)
                half = w * (0.28 + 0.22 * k)
                tiers.append(f"M{f(cx)},{f(top)} L{f(cx + half)},{f(bottom)} L{f(cx - half)},{f(bottom)} Z")
            tiers.append(f"M{f(cx - w * 0.06)},{f(y0 - h * 0.3)} h{f(w * 0.12)} V{f(y0)} h{f(-w * 0.12)} Z")
            return f'<path d="{" ".join(tiers)}" fill="{grey}" fill-opacity="{opacity}"/>'
        trees.append(wrapped(x, tree))
        x += w * rng.uniform(0.55, 1.1)
    cropped(name, height, highest, body + "".join(trees),
            vertical_gradient("fill", [(0, grey, opacity), (0.55, grey, opacity), (1, grey, opacity * 0.8)]))


def stars(name, height, rng, count):
    dots = []
    for _ in range(count):
        x, y = rng.uniform(0, TILE_W), rng.uniform(0, height) ** 1.15 / height ** 0.15
        r = rng.choice([0.8, 1.0, 1.2, 1.5, 2.0])
        a = rng.uniform(0.35, 0.9)
        dots.append(wrapped(x, lambda cx, y=y, r=r, a=a: f'<circle cx="{f(cx)}" cy="{f(y)}" r="{r}" fill="#ffffff" fill-opacity="{a:.2f}"/>'))
    write(name, TILE_W, height, "".join(dots))


def clouds(name, height, rng, count):
    shapes = []
    for _ in range(count):
        x, y = rng.uniform(0, TILE_W), rng.uniform(height * 0.15, height * 0.85)
        w, h = rng.uniform(120, 260), rng.uniform(10, 22)
        a = rng.uniform(0.12, 0.22)
        shapes.append(wrapped(x, lambda cx, y=y, w=w, h=h, a=a:
                              f'<ellipse cx="{f(cx)}" cy="{f(y)}" rx="{f(w / 2)}" ry="{f(h / 2)}" fill="#ffffff" fill-opacity="{a:.2f}"/>'))
    defs = '<filter id="soft" x="-0.5" y="-2" width="2" height="5"><feGaussianBlur stdDeviation="6"/></filter>'
    write(name, TILE_W, height, f'<g filter="url(#soft)">{"".join(shapes)}</g>', defs)


def hex_mix(p, q, t):
    a = [int(p[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(q[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


# The sky spans 24 units (y 12 down to -12); the top gradient 7 units from y 11 down to y 4.
SKY_AT_TOP_GRADIENT = ((12 - 11) / 24, (12 - 4) / 24)


def sky(name, top, bottom):
    write(name, 16, 512, '<rect width="16" height="512" fill="url(#g)"/>',
          vertical_gradient("g", [(0, top, 1), (1, bottom, 1)]))


def top_gradient(name, colour, opacity, sky_top, sky_bottom):
    """Darkens the top of the sky: opaque (cheap to draw), so it ends in the sky's own colour."""
    upper, lower = (hex_mix(sky_top, sky_bottom, t) for t in SKY_AT_TOP_GRADIENT)
    write(name, 16, 256, '<rect width="16" height="256" fill="url(#g)"/>',
          vertical_gradient("g", [(0, hex_mix(upper, colour, opacity), 1), (1, lower, 1)]))


def moon(name, colour):
    body = ('<circle cx="128" cy="128" r="120" fill="url(#halo)"/>'
            f'<circle cx="128" cy="128" r="46" fill="{colour}"/>'
            '<circle cx="112" cy="116" r="9" fill="#000000" fill-opacity="0.07"/>'
            '<circle cx="144" cy="146" r="6" fill="#000000" fill-opacity="0.06"/>'
            '<circle cx="138" cy="104" r="4" fill="#000000" fill-opacity="0.06"/>')
    write(name, 256, 256, body, radial_gradient("halo", [(0, colour, 0.35), (0.4, colour, 0.12), (1, colour, 0)]))


def sun(name, colour):
    body = ('<circle cx="128" cy="128" r="124" fill="url(#halo)"/>'
            f'<circle cx="128" cy="128" r="44" fill="{colour}" fill-opacity="0.6"/>')
    write(name, 256, 256, body, radial_gradient("halo", [(0, colour, 0.45), (0.45, colour, 0.15), (1, colour, 0)]))


def backgrounds():
    rng = random.Random(2101)
    # Night hills: stars, a moon, three rolling bands.
    sky("backgrounds/night_sky", "#080c1a", "#1b2140")
    top_gradient("backgrounds/night_top", "#03050c", 0.85, "#080c1a", "#1b2140")
    stars("backgrounds/night_stars", 512, rng, 220)
    moon("backgrounds/night_moon", "#ece6cf")
    band("backgrounds/night_hills_far", 256, lambda x, p=periodic(rng, [(2, 22), (3, 14), (7, 6)]): 96 + p(x),
         "#d8dce4", 0.12)
    band("backgrounds/night_hills_middle", 256, lambda x, p=periodic(rng, [(1, 18), (3, 16), (5, 8)]): 110 + p(x),
         "#d8dce4", 0.14)
    band("backgrounds/night_hills_near", 384, lambda x, p=periodic(rng, [(2, 20), (4, 12), (9, 4)]): 120 + p(x),
         "#d8dce4", 0.17, 0.12)
    # Dusk dunes: clouds, a low sun, two long dunes.
    sky("backgrounds/dusk_sky", "#10142c", "#3a2c48")
    top_gradient("backgrounds/dusk_top", "#070a18", 0.8, "#10142c", "#3a2c48")
    clouds("backgrounds/dusk_clouds", 384, rng, 26)
    sun("backgrounds/dusk_sun", "#e6b07c")
    band("backgrounds/dusk_dunes_far", 256, lambda x, p=periodic(rng, [(1, 26), (2, 18), (3, 6)]): 104 + p(x),
         "#e0dcd8", 0.12)
    band("backgrounds/dusk_dunes_near", 384, lambda x, p=periodic(rng, [(1, 30), (2, 14), (4, 5)]): 118 + p(x),
         "#e0dcd8", 0.16, 0.11)
    # Mountain lake: stars, a small moon, two ridges of peaks and a band of pines.
    sky("backgrounds/mountain_sky", "#08111c", "#1a2b38")
    top_gradient("backgrounds/mountain_top", "#02060b", 0.8, "#08111c", "#1a2b38")
    stars("backgrounds/mountain_stars", 512, rng, 160)
    moon("backgrounds/mountain_moon", "#dfe6ea")
    band("backgrounds/mountain_peaks_far", 320, peaks_profile(rng, 7, 230, 70, 4), "#d6dee4", 0.11)
    band("backgrounds/mountain_peaks_middle", 320, peaks_profile(rng, 5, 250, 120, 3), "#d6dee4", 0.14)
    pine_band("backgrounds/mountain_pines_near", 384, rng, "#d6dee4", 0.16)


# In-game pictures -----------------------------------------------------------------------------------

GAME_W, GAME_H = 1400, 400  # 14 x 4 units at 100 pixels a unit


def game_picture(name, ground, body):
    """A still picture under the board: its bottom rows are the ground colour that extends it."""
    ground_rect = f'<rect x="0" y="{GAME_H - 60}" width="{GAME_W}" height="60" fill="{ground}"/>'
    write(name, GAME_W, GAME_H, body + ground_rect)


def rooftops(rng):
    ground = "#121624"
    shapes, x = [], -20
    while x < GAME_W:
        w = rng.uniform(110, 190)
        h = rng.uniform(120, 220)
        top = GAME_H - 60 - h
        wall = rng.choice(["#1b2134", "#1d2338", "#191e30"])
        roof = "#151a2a"
        shapes.append(f'<rect x="{f(x)}" y="{f(top)}" width="{f(w)}" height="{f(h + 1)}" fill="{wall}"/>')
        peak = rng.uniform(40, 70)
        shapes.append(f'<path d="M{f(x - 8)},{f(top)} L{f(x + w / 2)},{f(top - peak)} L{f(x + w + 8)},{f(top)} Z" fill="{roof}"/>')
        if rng.random() < 0.5:
            cx = x + w * rng.uniform(0.2, 0.7)
            shapes.append(f'<rect x="{f(cx)}" y="{f(top - peak * 0.8)}" width="14" height="{f(peak * 0.6)}" fill="{roof}"/>')
        for row in range(int(h // 55)):
            for col in range(int(w // 48)):
                if rng.random() < 0.28:
                    wx, wy = x + 18 + col * 48, top + 22 + row * 55
                    shapes.append(f'<rect x="{f(wx)}" y="{f(wy)}" width="16" height="22" rx="2" fill="#d9a95e" fill-opacity="{rng.uniform(0.35, 0.6):.2f}"/>')
        x += w + rng.uniform(6, 24)
    game_picture("game/rooftops", ground, "".join(shapes))
    return ground


def pines(rng):
    ground = "#0f1a1f"
    shapes = []
    for layer, (colour, scale) in enumerate([("#15242a", 0.8), ("#122025", 1.0)]):
        x = -30
        while x < GAME_W + 30:
            h = rng.uniform(150, 260) * scale
            w = h * rng.uniform(0.34, 0.42)
            y0 = GAME_H - 56
            tiers = []
            for k in range(3):
                top = y0 - h + k * h * 0.22
                bottom = y0 - h * (0.45 - 0.17 * k)
                half = w * (0.28 + 0.22 * k)
                tiers.append(f"M{f(x)},{f(top)} L{f(x + half)},{f(bottom)} L{f(x - half)},{f(bottom)} Z")
            shapes.append(f'<path d="{" ".join(tiers)}" fill="{colour}"/>')
            x += w * rng.uniform(0.5, 0.9)
    game_picture("game/pines", ground, "".join(shapes))
    return ground


def harbour(rng):
    water = "#0f1829"
    shapes = [f'<rect x="0" y="{GAME_H - 130}" width="{GAME_W}" height="130" fill="{water}"/>']
    for _ in range(40):
        x, y = rng.uniform(0, GAME_W), rng.uniform(GAME_H - 120, GAME_H - 70)
        shapes.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(rng.uniform(20, 70))}" height="2" fill="#9fb4d0" fill-opacity="{rng.uniform(0.12, 0.25):.2f}"/>')
    deck = GAME_H - 150
    shapes.append(f'<rect x="780" y="{deck}" width="620" height="14" fill="#1a2030"/>')
    for px in range(800, GAME_W, 70):
        shapes.append(f'<rect x="{px}" y="{deck}" width="10" height="90" fill="#161b29"/>')
    shapes.append(f'<rect x="1180" y="{deck - 120}" width="8" height="120" fill="#1a2030"/>')
    shapes.append(f'<circle cx="1184" cy="{deck - 126}" r="26" fill="url(#lamp)"/>')
    shapes.append(f'<circle cx="1184" cy="{deck - 126}" r="6" fill="#f0c27a"/>')
    for bx, bw in ((180, 240), (500, 170)):
        hull = (f"M{bx},{GAME_H - 132} L{bx + bw},{GAME_H - 132} L{bx + bw - 30},{GAME_H - 100} "
                f"L{bx + 24},{GAME_H - 100} Z")
        shapes.append(f'<path d="{hull}" fill="#1b2132"/>')
        mast = bx + bw * 0.45
        shapes.append(f'<rect x="{f(mast)}" y="{GAME_H - 300}" width="6" height="170" fill="#1b2132"/>')
        shapes.append(f'<path d="M{f(mast + 8)},{GAME_H - 290} L{f(mast + 8)},{GAME_H - 150} L{f(mast + bw * 0.45)},{GAME_H - 150} Z" fill="#1e2538"/>')
    defs = radial_gradient("lamp", [(0, "#f0c27a", 0.55), (1, "#f0c27a", 0)])
    write("game/harbour", GAME_W, GAME_H, "".join(shapes) + f'<rect x="0" y="{GAME_H - 60}" width="{GAME_W}" height="60" fill="{water}"/>', defs)
    return water


def orchard(rng):
    ground = "#121e1b"
    shapes = [f'<path d="M0,{GAME_H - 90} Q{GAME_W / 2},{GAME_H - 130} {GAME_W},{GAME_H - 95} V{GAME_H} H0 Z" fill="#14221e"/>']
    x = 40
    while x < GAME_W:
        r = rng.uniform(55, 85)
        trunk_top = GAME_H - 150 - r * 0.3
        shapes.append(f'<rect x="{f(x - 6)}" y="{f(trunk_top)}" width="12" height="{f(GAME_H - 90 - trunk_top)}" fill="#17231f"/>')
        shapes.append(f'<circle cx="{f(x)}" cy="{f(trunk_top - r * 0.6)}" r="{f(r)}" fill="#1a2b26"/>')
        for _ in range(5):
            ax, ay = x + rng.uniform(-r * 0.6, r * 0.6), trunk_top - r * 0.6 + rng.uniform(-r * 0.6, r * 0.6)
            shapes.append(f'<circle cx="{f(ax)}" cy="{f(ay)}" r="5" fill="#b8744e" fill-opacity="0.5"/>')
        x += rng.uniform(170, 240)
    for px in range(0, GAME_W + 1, 60):
        shapes.append(f'<rect x="{px}" y="{GAME_H - 118}" width="8" height="58" fill="#1c2723"/>')
    shapes.append(f'<rect x="0" y="{GAME_H - 104}" width="{GAME_W}" height="6" fill="#1c2723"/>')
    game_picture("game/orchard", ground, "".join(shapes))
    return ground


def extensions():
    write("game/extension_fade", 8, 64, '<rect width="8" height="64" fill="url(#g)"/>',
          vertical_gradient("g", [(0, "#ffffff", 0), (1, "#ffffff", 1)]))
    write("game/extension_plain", 8, 8, '<rect width="8" height="8" fill="#ffffff"/>')


# Commercial break -----------------------------------------------------------------------------------

CB_W, CB_H = 540, 960


def commercial_market(rng):
    stripes = "".join(f'<rect x="{x}" y="150" width="30" height="70" fill="{c}"/>'
                      for x, c in zip(range(0, CB_W, 30), ["#5a2f35", "#c9b8a0"] * 10))
    body = [f'<rect width="{CB_W}" height="{CB_H}" fill="url(#night)"/>',
            f'<path d="M-10,60 Q{CB_W / 2},120 {CB_W + 10},60" fill="none" stroke="#3a3448" stroke-width="2"/>']
    for i in range(9):
        t = (i + 0.5) / 9
        x = -10 + t * (CB_W + 20)
        y = 60 + 4 * 60 * t * (1 - t)
        body.append(f'<circle cx="{f(x)}" cy="{f(y + 10)}" r="18" fill="url(#lantern)"/>')
        body.append(f'<circle cx="{f(x)}" cy="{f(y + 10)}" r="6" fill="{rng.choice(["#e9b46a", "#e38d6a", "#f0d08a"])}"/>')
    body.append(f'<g opacity="0.75">{stripes}'
                f'<path d="M0,220 ' + " ".join(f"Q{x + 15},238 {x + 30},220" for x in range(0, CB_W, 30)) +
                f' V220 Z" fill="#5a2f35"/></g>')
    body.append(f'<rect x="0" y="236" width="{CB_W}" height="{CB_H - 236}" fill="#141826"/>')
    body.append(f'<rect x="0" y="236" width="{CB_W}" height="300" fill="url(#shade)"/>')
    for i in range(7):
        x = 20 + i * 75
        body.append(f'<rect x="{x}" y="{CB_H - 250}" width="58" height="46" rx="6" fill="{rng.choice(["#4a3a2e", "#3f3a4e", "#2f4140"])}"/>')
        body.append(f'<circle cx="{x + 18}" cy="{CB_H - 256}" r="12" fill="{rng.choice(["#9a5a3a", "#8a7a3a", "#6a8a4a"])}" fill-opacity="0.8"/>')
        body.append(f'<circle cx="{x + 38}" cy="{CB_H - 258}" r="11" fill="{rng.choice(["#9a5a3a", "#8a7a3a", "#6a8a4a"])}" fill-opacity="0.8"/>')
    body.append(f'<rect x="0" y="{CB_H - 204}" width="{CB_W}" height="204" fill="#2a2230"/>')
    body.append(f'<rect x="0" y="{CB_H - 204}" width="{CB_W}" height="8" fill="#3a3040"/>')
    defs = (vertical_gradient("night", [(0, "#070914", 1), (1, "#1a1a2e", 1)]) +
            radial_gradient("lantern", [(0, "#f0c27a", 0.5), (1, "#f0c27a", 0)]) +
            vertical_gradient("shade", [(0, "#000000", 0.45), (1, "#000000", 0)]))
    write("commercial/market", CB_W, CB_H, "".join(body), defs)


def commercial_shelves(rng):
    body = [f'<rect width="{CB_W}" height="{CB_H}" fill="#161a26"/>']
    for shelf_y in (170, 330, 700, 860):
        body.append(f'<rect x="0" y="{shelf_y}" width="{CB_W}" height="12" fill="#3a2e28"/>')
        x = 10
        while x < CB_W - 20:
            kind = rng.random()
            w = rng.uniform(30, 60)
            colour = rng.choice(["#3a4a5a", "#5a3a3a", "#4a4a32", "#2f4a44", "#4a3a52"])
            if kind < 0.4:
                h = rng.uniform(50, 100)
                body.append(f'<rect x="{f(x)}" y="{f(shelf_y - h)}" width="{f(w)}" height="{f(h)}" rx="3" fill="{colour}"/>')
            elif kind < 0.75:
                h = rng.uniform(60, 90)
                body.append(f'<rect x="{f(x)}" y="{f(shelf_y - h)}" width="{f(w)}" height="{f(h)}" rx="10" fill="{colour}"/>')
                body.append(f'<rect x="{f(x + 4)}" y="{f(shelf_y - h - 10)}" width="{f(w - 8)}" height="12" rx="3" fill="#6a5a48"/>')
            else:
                r = w / 2
                body.append(f'<circle cx="{f(x + r)}" cy="{f(shelf_y - r)}" r="{f(r)}" fill="{colour}"/>')
            x += w + rng.uniform(6, 16)
    body.append(f'<rect width="{CB_W}" height="{CB_H}" fill="url(#vignette)"/>')
    defs = radial_gradient("vignette", [(0, "#000000", 0.6), (0.6, "#000000", 0.35), (1, "#000000", 0.1)])
    write("commercial/shelves", CB_W, CB_H, "".join(body), defs)


CH_W, CH_H = 420, 560


def character(name, coat, accent, hair, prop):
    skin = "#c99a7a"
    body = [
        f'<ellipse cx="210" cy="548" rx="150" ry="10" fill="#000000" fill-opacity="0.25"/>',
        f'<path d="M120,300 Q210,250 300,300 L320,540 L100,540 Z" fill="{coat}"/>',
        f'<rect x="190" y="240" width="40" height="50" fill="{skin}"/>',
        f'<circle cx="210" cy="190" r="70" fill="{skin}"/>',
        f'<path d="M140,185 Q145,110 210,112 Q275,110 280,185 Q265,140 210,142 Q155,140 140,185 Z" fill="{hair}"/>',
        '<circle cx="186" cy="196" r="7" fill="#2a2026"/>',
        '<circle cx="234" cy="196" r="7" fill="#2a2026"/>',
        '<path d="M188,228 Q210,244 232,228" fill="none" stroke="#2a2026" stroke-width="5" stroke-linecap="round"/>',
        '<circle cx="170" cy="220" r="10" fill="#d98a7a" fill-opacity="0.5"/>',
        '<circle cx="250" cy="220" r="10" fill="#d98a7a" fill-opacity="0.5"/>',
        prop.format(accent=accent, skin=skin),
    ]
    write(name, CH_W, CH_H, "".join(body))


def commercial_characters():
    shopkeeper = ('<path d="M160,320 L260,320 L280,540 L140,540 Z" fill="{accent}"/>'
                  '<rect x="270" y="360" width="90" height="110" rx="8" fill="#b08a5a"/>'
                  '<path d="M285,360 Q315,320 345,360" fill="none" stroke="#8a6a40" stroke-width="6"/>'
                  '<circle cx="290" cy="420" r="16" fill="{skin}"/>')
    traveller = ('<path d="M150,112 L270,112 L262,96 L158,96 Z" fill="#2e3a4e"/>'
                 '<rect x="136" y="108" width="148" height="14" rx="6" fill="#2e3a4e"/>'
                 '<rect x="40" y="420" width="110" height="120" rx="12" fill="{accent}"/>'
                 '<rect x="80" y="400" width="30" height="24" rx="6" fill="none" stroke="#6a4a30" stroke-width="6"/>'
                 '<rect x="40" y="470" width="110" height="8" fill="#6a4a30"/>'
                 '<circle cx="130" cy="410" r="16" fill="{skin}"/>')
    character("commercial/shopkeeper", "#3d5a6c", "#e3d6bf", "#4a3020", shopkeeper)
    character("commercial/traveller", "#6a4a4a", "#9a6a40", "#2a2030", traveller)


# Hand and bubble ------------------------------------------------------------------------------------

def hand():
    # A gloved hand pointing up, outlined dark so that it reads over the cream tiles; the fingertip
    # sits at (112, 16) of the 256 x 256 picture.
    glove, line, cuff = "#f7f3ea", "#2a2433", "#cfc7b8"
    parts = ('<path d="M62,150 Q44,160 52,182 L84,214 L104,190 Z"/>'  # thumb
             '<path d="M90,118 L88,206 Q96,226 150,226 Q210,226 214,186 L222,150 L186,120 Z"/>'  # palm
             '<rect x="186" y="128" width="38" height="50" rx="19"/>'
             '<rect x="158" y="114" width="38" height="54" rx="19"/>'
             '<rect x="130" y="104" width="38" height="58" rx="19"/>'
             '<rect x="92" y="16" width="40" height="134" rx="20"/>')  # the pointing finger
    body = (f'<g transform="translate(6,8)" fill="#000000" fill-opacity="0.3" filter="url(#blur)">{parts}</g>'
            f'<g fill="{glove}" stroke="{line}" stroke-width="7" stroke-linejoin="round">{parts}'
            f'<rect x="96" y="214" width="112" height="30" rx="8" fill="{cuff}"/></g>')
    defs = '<filter id="blur" x="-0.2" y="-0.2" width="1.4" height="1.4"><feGaussianBlur stdDeviation="4"/></filter>'
    write("hand", 256, 256, body, defs)


def bubble():
    body = ('<path d="M40,12 H472 Q500,12 500,40 V176 Q500,204 472,204 H150 L84,246 L98,204 H40 '
            'Q12,204 12,176 V40 Q12,12 40,12 Z" fill="#ffffff" stroke="#c9c4bc" stroke-width="6"/>')
    write("bubble", 512, 256, body)


def main():
    ensure_rsvg()
    particles()
    backgrounds()
    rng = random.Random(2102)
    grounds = {"rooftops": rooftops(rng), "pines": pines(rng), "harbour": harbour(rng), "orchard": orchard(rng)}
    extensions()
    commercial_market(random.Random(2103))
    commercial_shelves(random.Random(2104))
    commercial_characters()
    hand()
    bubble()
    print("scenery_pictures: wrote", OUT, "; ground colours:", grounds)


if __name__ == "__main__":
    sys.exit(main())
