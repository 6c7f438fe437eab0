#!/usr/bin/env python3
"""Draws the program's parcel picture: the side panel's src/app/parcel.png and the
icons of the installed program, packaging/icons/kuaidi.svg and kuaidi-SIZE.png.

    scripts/make-parcel-picture.py

The picture is a list of filled shapes. The PNGs are rendered from it here, each
pixel the average of 4 x 4 samples, so that the script needs nothing but Python.
"""
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent

# The side panel's frame.
W, H = 192, 176
BACKGROUND = (244, 247, 252)
# The icons show the parcel and its speed lines in a square cut of the frame.
ICON_VIEW = (4.5, 21.0, 160.0)  # left, top, side
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 4


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


# (colour, polygon) from back to front: box top, box front with its tape stripe and
# label, and two speed lines to the left.
SHAPES = [
    ((222, 170, 100), [(40, 62), (50, 52), (157, 52), (152, 62)]),
    ((196, 140, 72), rect(40, 62, 152, 150)),
    ((214, 176, 110), rect(88, 62, 104, 150)),
    ((255, 255, 255), rect(112, 122, 144, 142)),
] + [((90, 90, 90), rect(116, y, 140, y + 1)) for y in (127, 132, 137)] + [
    ((120, 150, 200), rect(12, y, 32, y + 1)) for y in (84, 100, 116)
]


def inside(polygon, x, y):
    """Even-odd rule: does a ray to the right of (x, y) cross the edges an odd number of times?"""
    crossings = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            crossings = not crossings
    return crossings


def colour_at(x, y):
    """The colour of the topmost shape at a point of the frame, None outside every shape."""
    for colour, polygon in reversed(SHAPES):
        if inside(polygon, x, y):
            return colour
    return None


def render(width, height, left, top, scale, background):
    """RGBA pixel rows of the frame from (left, top) on, each pixel scale units wide."""
    step = scale / SAMPLES
    rows = []
    for j in range(height):
        row = bytearray()
        for i in range(width):
            total = [0, 0, 0, 0]
            for sj in range(SAMPLES):
                for si in range(SAMPLES):
                    colour = colour_at(left + (i * SAMPLES + si + 0.5) * step,
                                       top + (j * SAMPLES + sj + 0.5) * step) or background
                    if colour:
                        total = [t + c for t, c in zip(total, colour + (1,))]
            covered = total[3]
            row += bytes([round(c / covered) if covered else 0 for c in total[:3]]
                         + [round(255 * covered / SAMPLES ** 2)])
        rows.append(bytes(row))
    return rows


def png(rows, width, opaque):
    """A PNG file of RGBA rows; an opaque one is written without its alpha channel."""
    if opaque:
        rows = [bytes(b for k, b in enumerate(row) if k % 4 != 3) for row in rows]
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2 if opaque else 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def svg():
    left, top, side = ICON_VIEW
    shapes = "\n".join(
        '  <polygon fill="#%02x%02x%02x" points="%s"/>'
        % (colour + (" ".join("%g,%g" % point for point in polygon),))
        for colour, polygon in SHAPES)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g">\n'
            "%s\n</svg>\n" % (side, side, left, top, side, side, shapes))


if __name__ == "__main__":
    (ROOT / "src/app/parcel.png").write_bytes(png(render(W, H, 0, 0, 1, BACKGROUND), W, True))
    icons = ROOT / "packaging/icons"
    icons.mkdir(exist_ok=True)
    (icons / "kuaidi.svg").write_text(svg())
    left, top, side = ICON_VIEW
    for size in ICON_SIZES:
        rows = render(size, size, left, top, side / size, None)
        (icons / ("kuaidi-%d.png" % size)).write_bytes(png(rows, size, False))
