#!/usr/bin/env python3
"""Draws the parcel picture of the main window's side panel (src/app/parcel.png)."""
import struct
import sys
import zlib

W, H = 192, 176


def pixel(x, y):
    background = (244, 247, 252)
    # Box front and top, with a tape stripe and a label.
    if 40 <= x < 152 and 62 <= y < 150:
        if 88 <= x < 104:
            return (214, 176, 110)
        if 112 <= x < 144 and 122 <= y < 142:
            return (255, 255, 255) if not (116 <= x < 140 and y in (127, 132, 137)) else (90, 90, 90)
        return (196, 140, 72)
    if 52 <= y < 62 and 40 + (62 - y) <= x < 152 + (62 - y) // 2:
        return (222, 170, 100)
    # Two speed lines to the left.
    if y in (84, 100, 116) and 12 <= x < 32:
        return (120, 150, 200)
    return background


def png(width, height):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "src/app/parcel.png", "wb") as out:
        out.write(png(W, H))
