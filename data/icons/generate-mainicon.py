#!/usr/bin/env python3
"""Draws the window's own icon, MAINICON: a pocket calculator with a display and a grid of keys.

Writes MAINICON.png (32 by 32 pixels, an indexed PNG of 16 colours, drawn pixel by pixel)
next to this script; the program carries it as its resource ":/MAINICON". The file is
committed; run this again only when the design changes. Needs nothing beyond Python's
standard library. The icons that desktops show come from org.twonumbers.Calculator.svg.
"""

import pathlib
import struct
import zlib

SIZE = 32

# The palette; index 0 is the transparent background.
PALETTE = [
    None,
    "#2e3436",  # outline, display frame and digits
    "#555753",  # body
    "#888a85",  # body's lit top edge
    "#c4e3a0",  # display
    "#eeeeec",  # number key
    "#babdb6",  # number key's shadow
    "#f57900",  # operator key
    "#ce5c00",  # operator key's shadow
]

# 3 by 5 pixel digits for the display.
DIGITS = {
    "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"],
}


def design():
    """The icon as (x, y, width, height, palette index) rectangles, painted in order."""
    rects = [
        (4, 1, 24, 30, 1),
        (5, 2, 22, 28, 2),
        (5, 2, 22, 1, 3),
        (7, 4, 18, 7, 1),
        (8, 5, 16, 5, 4),
    ]
    for place, digit in enumerate("12"):
        left = 16 + 4 * place
        for row, bits in enumerate(DIGITS[digit]):
            rects += [(left + col, 5 + row, 1, 1, 1) for col, bit in enumerate(bits) if bit == "1"]
    # Four rows of four keys; the right-hand column holds the operators.
    for row in range(4):
        for col in range(4):
            face, shadow = (7, 8) if col == 3 else (5, 6)
            x, y = 7 + 5 * col, 13 + 4 * row
            rects += [(x, y, 3, 2, face), (x, y + 2, 3, 1, shadow)]
    return rects


def raster(rects):
    pixels = [[0] * SIZE for _ in range(SIZE)]
    for x, y, w, h, colour in rects:
        for row in range(y, y + h):
            for col in range(x, x + w):
                pixels[row][col] = colour
    return pixels


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(pixels):
    """An indexed PNG with 4 bits per pixel and a transparent index 0."""
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0)
    palette = b"".join(bytes.fromhex((c or "#000000")[1:]) for c in PALETTE)
    alpha = bytes(0 if c is None else 255 for c in PALETTE)
    scanlines = b"".join(
        b"\0" + bytes((row[i] << 4) | row[i + 1] for i in range(0, SIZE, 2)) for row in pixels
    )
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"PLTE", palette)
        + chunk(b"tRNS", alpha)
        + chunk(b"IDAT", zlib.compress(scanlines, 9))
        + chunk(b"IEND", b"")
    )


def main():
    here = pathlib.Path(__file__).resolve().parent
    (here / "MAINICON.png").write_bytes(png(raster(design())))


if __name__ == "__main__":
    main()
