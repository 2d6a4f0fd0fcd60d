#!/usr/bin/env python3
"""Draws the settings window's pictures (assets/ui/settings/*.png): the on and off switch of the
music, sound and reminder buttons (each also pressed), and the pictures of the faces and
tile-material choices, named after their list and entry ("faces_0.png", "tile_materials_1.png").
Re-run after changing a picture: python3 tools/ui/settings_pictures.py"""
import math
import os

from png_rgba import write_png

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui", "settings")

# The windows' palette: the teal of the confirming buttons, the blue-grey of the others.
TEAL = (0.13, 0.58, 0.52)
SLATE = (0.20, 0.26, 0.38)
KNOB_ON = (1.0, 1.0, 1.0)
KNOB_OFF = (0.62, 0.66, 0.74)
TILE = (0.96, 0.90, 0.78)
TILE_EDGE = (0.78, 0.68, 0.52)
INK = (0.23, 0.17, 0.12)


def coverage(distance):
    """Alpha of a shape edge at a signed distance (negative inside), one pixel wide."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box(x, y, left, top, right, bottom, radius):
    """Signed distance to a rounded rectangle."""
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    inside = left + radius <= x <= right - radius and top + radius <= y <= bottom - radius
    if inside:
        return -min(x - left, right - x, y - top, bottom - y)
    return math.hypot(x - cx, y - cy) - radius


def over(top, alpha, under):
    """Colour top with alpha laid over an opaque-or-not (r, g, b, a) under."""
    r, g, b, a = under
    out_a = alpha + a * (1 - alpha)
    if out_a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    mixed = [(t * alpha + u * a * (1 - alpha)) / out_a for t, u in zip(top, (r, g, b))]
    return (*mixed, out_a)


def shade(color, factor):
    return tuple(c * factor for c in color)


def switch(is_on, is_pressed):
    width, height = 220, 120
    track = TEAL if is_on else SLATE
    if is_pressed:
        track = shade(track, 0.8)
    knob_x = width - 60 if is_on else 60

    def pixel(x, y):
        color = (0.0, 0.0, 0.0, 0.0)
        color = over(track, coverage(rounded_box(x, y, 4, 8, width - 4, height - 8, 52)), color)
        # A soft shadow under the knob, then the knob.
        color = over((0, 0, 0), 0.25 * coverage(math.hypot(x - knob_x, y - 64) - 44), color)
        color = over(KNOB_ON if is_on else KNOB_OFF, coverage(math.hypot(x - knob_x, y - 60) - 42), color)
        return color

    return width, height, pixel


def tile(face, highlight):
    """A tile seen from above: face(x, y) gives the ink's alpha; highlight(x, y) a gloss in 0..1."""
    size = 128

    def pixel(x, y):
        color = (0.0, 0.0, 0.0, 0.0)
        color = over(TILE_EDGE, coverage(rounded_box(x, y, 6, 6, size - 6, size - 6, 22)), color)
        body = coverage(rounded_box(x, y, 12, 10, size - 12, size - 16, 18))
        color = over(TILE, body, color)
        color = over((1, 1, 1), body * highlight(x, y), color)
        color = over(INK, face(x, y), color)
        return color

    return size, size, pixel


def plus_and_equals(x, y):
    """A "+" on the left and an "=" on the right, as a face of numbers and operators shows them."""
    plus = min(coverage(abs(x - 40) - 5) * coverage(abs(y - 58) - 18),
               1.0) + coverage(abs(y - 58) - 5) * coverage(abs(x - 40) - 18)
    equals = coverage(abs(x - 88) - 16) * (coverage(abs(y - 50) - 4.5) + coverage(abs(y - 67) - 4.5))
    return min(1.0, plus + equals)


def no_face(x, y):
    return 0.0


def no_gloss(x, y):
    return 0.0


def gloss(x, y):
    """A bright band across the upper left, as on a varnished tile."""
    band = coverage(abs((x + y) - 70) - 16)
    return 0.55 * band * max(0.0, 1.0 - (x + y) / 180)


PICTURES = {
    "switch_on.png": switch(True, False),
    "switch_on_pressed.png": switch(True, True),
    "switch_off.png": switch(False, False),
    "switch_off_pressed.png": switch(False, True),
    "faces_0.png": tile(plus_and_equals, no_gloss),
    "tile_materials_0.png": tile(no_face, no_gloss),
    "tile_materials_1.png": tile(no_face, gloss),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, (width, height, pixel) in PICTURES.items():
        write_png(os.path.join(OUT, name), width, height, pixel)
        print(name)
