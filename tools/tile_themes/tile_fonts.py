"""The tile fonts: DejaVu bold faces whose hyphen is redrawn as the font's own minus sign, so that a
"-" tile is as wide and as heavy as a "+" tile. A modified font carries a new name (the Bitstream
Vera licence asks for it); see assets/fonts/TILE-FONTS.txt.

make() needs fontTools (Debian's python3-fonttools, installed when missing); measure() and
problems() read the glyph outlines with the standard library alone, so the check runs anywhere.
"""
import copy
import os
import shutil
import struct
import subprocess
import sys

FONTS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "fonts")

# theme name, source (the DejaVu copy beside it), tile font written, family name of the tile font
TILE_FONTS = [
    ("Serif", "DejaVuSerif-Bold.ttf", "OmbrevaneTileSerif-Bold.ttf", "Ombrevane Tile Serif"),
    ("Sans", "DejaVuSans-Bold.ttf", "OmbrevaneTileSans-Bold.ttf", "Ombrevane Tile Sans"),
    ("Mono", "DejaVuSansMono-Bold.ttf", "OmbrevaneTileMono-Bold.ttf", "Ombrevane Tile Mono"),
]

# The "-" must reach these shares of the "+": its width, and the height of its bar.
WIDTH_SHARE = 0.9
STROKE_SHARE = 0.9

HYPHEN, PLUS, MINUS_SIGN = 0x2D, 0x2B, 0x2212


def import_fonttools():
    """fontTools' TTFont, installing python3-fonttools when missing. Debian's module lives with
    Debian's Python: when another python3 runs this script, start it again under /usr/bin/python3."""
    try:
        from fontTools.ttLib import TTFont
        return TTFont
    except ImportError:
        pass
    if not os.path.exists("/usr/lib/python3/dist-packages/fontTools"):
        print("tile_themes: installing python3-fonttools")
        prefix = [] if os.geteuid() == 0 else ["sudo"]
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(prefix + ["apt-get", "install", "-y", "-qq", "--no-install-recommends", "python3-fonttools"],
                       check=True, env=env)
    debian_python = shutil.which("python3", path="/usr/bin")
    if debian_python and os.path.realpath(sys.executable) != os.path.realpath(debian_python):
        os.execv(debian_python, [debian_python, os.path.abspath(sys.argv[0])] + sys.argv[1:])
    from fontTools.ttLib import TTFont
    return TTFont


def rename(font, family):
    """The names a font is known by, for every platform the name table holds."""
    style = "Bold"
    names = {1: family, 3: "%s %s" % (family, style), 4: "%s %s" % (family, style),
             6: "%s-%s" % (family.replace(" ", ""), style), 16: family}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID, record.platEncID, record.langID)


def make():
    """Writes the tile fonts; the same sources give the same bytes (the head table keeps its date)."""
    TTFont = import_fonttools()
    for _, source, target, family in TILE_FONTS:
        font = TTFont(os.path.join(FONTS_DIR, source), recalcTimestamp=False)
        cmap = font.getBestCmap()
        hyphen, minus = cmap[HYPHEN], cmap[MINUS_SIGN]
        font["glyf"][hyphen] = copy.deepcopy(font["glyf"][minus])
        font["hmtx"][hyphen] = font["hmtx"][minus]
        rename(font, family)
        font.save(os.path.join(FONTS_DIR, target))
    return ["fonts/" + target for _, _, target, _ in TILE_FONTS]


# ---------------------------------------------------------------- reading outlines, standard library

def _tables(data):
    count, = struct.unpack_from(">H", data, 4)
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag.decode("latin-1")] = (offset, length)
    return tables


def _glyph_index(data, tables, code):
    """The glyph of a character through the Unicode cmap subtable of format 4."""
    base = tables["cmap"][0]
    _, count = struct.unpack_from(">HH", data, base)
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", data, base + 4 + 8 * i)
        start = base + offset
        if (platform, encoding) not in ((3, 1), (0, 3)) or struct.unpack_from(">H", data, start)[0] != 4:
            continue
        seg2, = struct.unpack_from(">H", data, start + 6)
        ends = start + 14
        starts, deltas, ranges = ends + seg2 + 2, ends + 2 * seg2 + 2, ends + 3 * seg2 + 2
        for s in range(0, seg2, 2):
            end, = struct.unpack_from(">H", data, ends + s)
            if code > end:
                continue
            first, = struct.unpack_from(">H", data, starts + s)
            if code < first:
                return 0
            delta, = struct.unpack_from(">H", data, deltas + s)
            range_offset, = struct.unpack_from(">H", data, ranges + s)
            if range_offset == 0:
                return (code + delta) & 0xFFFF
            glyph, = struct.unpack_from(">H", data, ranges + s + range_offset + 2 * (code - first))
            return (glyph + delta) & 0xFFFF if glyph else 0
    return 0


def _outline(data, tables, glyph):
    """(x_min, x_max, points) of a simple glyph; points are (x, y) in font units."""
    long_offsets = struct.unpack_from(">h", data, tables["head"][0] + 50)[0] == 1
    loca = tables["loca"][0]
    if long_offsets:
        start, = struct.unpack_from(">I", data, loca + 4 * glyph)
    else:
        start = 2 * struct.unpack_from(">H", data, loca + 2 * glyph)[0]
    p = tables["glyf"][0] + start
    contours, x_min, _, x_max, _ = struct.unpack_from(">hhhhh", data, p)
    if contours <= 0:
        raise ValueError("glyph %d is empty or composite" % glyph)
    p += 10
    count = struct.unpack_from(">%dH" % contours, data, p)[-1] + 1
    p += 2 * contours
    p += 2 + struct.unpack_from(">H", data, p)[0]
    flags = []
    while len(flags) < count:
        flag = data[p]
        p += 1
        flags.append(flag)
        if flag & 8:
            flags.extend([flag] * data[p])
            p += 1

    def coordinates(short, same):
        nonlocal p
        value, out = 0, []
        for flag in flags[:count]:
            if flag & short:
                value += data[p] if flag & same else -data[p]
                p += 1
            elif not flag & same:
                value += struct.unpack_from(">h", data, p)[0]
                p += 2
            out.append(value)
        return out

    xs = coordinates(2, 16)
    ys = coordinates(4, 32)
    return x_min, x_max, list(zip(xs, ys))


def measure(path, code):
    """(width, stroke) of a character: the outline's width, and the height of the outline at its
    left edge, which is the horizontal bar of a "+" or a "-"."""
    with open(path, "rb") as f:
        data = f.read()
    tables = _tables(data)
    x_min, x_max, points = _outline(data, tables, _glyph_index(data, tables, code))
    left = [y for x, y in points if x == x_min]
    return x_max - x_min, max(left) - min(left)


def problems(paths):
    """One line for each font whose "-" falls short of its "+"."""
    found = []
    for path in paths:
        try:
            (hyphen_width, hyphen_stroke), (plus_width, plus_stroke) = measure(path, HYPHEN), measure(path, PLUS)
        except (OSError, KeyError, ValueError, struct.error, IndexError) as error:
            found.append("%s: cannot read the hyphen and plus outlines (%s)" % (path, error))
            continue
        if hyphen_width < WIDTH_SHARE * plus_width or hyphen_stroke < STROKE_SHARE * plus_stroke:
            found.append("%s: \"-\" is %d wide with a bar of %d, \"+\" %d with a bar of %d; the \"-\" needs "
                         "%d%% of the width and %d%% of the bar" % (path, hyphen_width, hyphen_stroke, plus_width,
                                                                plus_stroke, WIDTH_SHARE * 100, STROKE_SHARE * 100))
    return found
