#!/usr/bin/env python3
"""Checks a PNG written by the game: prints "WIDTH HEIGHT" and, with --colour R,G,B,A,
fails unless every pixel has that colour (each channel within --tolerance)."""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if zlib.crc32(data[pos + 4:pos + 8 + length]) != struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]:
            sys.exit("bad CRC in " + kind.decode())
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour != 6:
        sys.exit("expected 8-bit RGBA")
    raw = zlib.decompress(idat)
    row = width * 4
    pixels = bytearray()
    for y in range(height):
        line = raw[y * (row + 1):(y + 1) * (row + 1)]
        if line[0] != 0:
            sys.exit("unexpected row filter")
        pixels += line[1:]
    return width, height, pixels


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("png")
    parser.add_argument("--colour")
    parser.add_argument("--tolerance", type=int, default=0)
    args = parser.parse_args()
    width, height, pixels = read_png(args.png)
    if args.colour:
        want = [int(v) for v in args.colour.split(",")]
        if bytes(pixels) == bytes(want) * (width * height):
            print(width, height)
            return
        for i in range(0, len(pixels), 4):
            got = pixels[i:i + 4]
            if any(abs(g - w) > args.tolerance for g, w in zip(got, want)):
                p = i // 4
                sys.exit(f"pixel ({p % width}, {p // width}) is {list(got)}, expected {want}")
    print(width, height)


if __name__ == "__main__":
    main()
