#!/usr/bin/env python3
"""Writes the picture files of the settings fixtures (run from this folder).

Every pixel of the two wallpapers differs from its neighbours, so a picture cut from the wrong
place or of the wrong size shows in the tests.
"""
import struct
import zlib
import os


def bmp(path, width, height, pixel):
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom row first
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


os.makedirs("bitmaps", exist_ok=True)
os.makedirs("support", exist_ok=True)
png("bitmaps/wallpaper.png", 100, 80, lambda x, y: (x, y, (x * 7 + y * 3) & 255))
bmp("bitmaps/seeall.bmp", 100, 80, lambda x, y: (255 - x, 100 + y // 2, (x * 5 + y * 11) & 255))
for name in ["texton", "textoff", "stop", "play", "fwd", "rew", "norm", "slow", "seeall-btn",
             "sa-slow", "sa-norm", "print", "next", "prev", "back", "pointer"]:
    bmp("bitmaps/%s.bmp" % name, 2, 2, lambda x, y: (x * 100, y * 100, 50))
for name in ["hand", "box0", "box1", "button"]:
    bmp("support/%s.bmp" % name, 4, 4, lambda x, y: (x * 60, y * 60, 0))
