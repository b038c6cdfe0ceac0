#!/usr/bin/env python3
"""Writes the tiny test pictures under Pictures/ (run from this folder; output is committed)."""
import struct
import zlib

RED, GREEN, BLUE, YELLOW, WHITE = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), \
    (255, 255, 0, 255), (255, 255, 255, 255)


def write_png(name, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(f"Pictures/{name}.png", "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# Quadrants tell every turn and mirror apart: red top left, blue top right, green bottom left,
# yellow bottom right.
# Sixteen pixels wide, so that the software renderer's texture mapping of turned pictures, which
# may be a pixel off, cannot move a quadrant's edge far.
write_png("quadrants", [[RED] * 8 + [BLUE] * 8] * 8 + [[GREEN] * 8 + [YELLOW] * 8] * 8)
# One column per colour: a scroll of a quarter tile moves every column by one.
write_png("stripes", [[RED, GREEN, BLUE, WHITE]] * 2)
write_png("frame_a", [[RED] * 2] * 2)
write_png("frame_b", [[BLUE] * 2] * 2)
# A soft-edged coin: see-through corners.
write_png("coin", [[YELLOW if (x - 7.5) ** 2 + (y - 7.5) ** 2 < 49 else (0, 0, 0, 0)
                    for x in range(16)] for y in range(16)])
