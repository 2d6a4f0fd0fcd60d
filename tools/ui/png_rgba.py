"""Writes an RGBA PNG from a pixel function, for the interface picture generators in this folder."""
import struct
import zlib


def write_png(path, width, height, pixel):
    """pixel(x, y) gives (r, g, b, a) in 0..1 at the pixel's centre (x + 0.5, y + 0.5)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(int(max(0, min(1, c)) * 255 + 0.5) for c in pixel(x + 0.5, y + 0.5))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))
