#!/usr/bin/env python3
"""Writes the glyphs the game can draw, from a GNU Unifont .hex file, in the compact form the
font loader reads: every character of code page 932 (ASCII, the half-width kana, the double
bytes) whose glyph the font has, so that no character the screen may show is left out.

    glyph_file.py UNIFONT.hex OUTPUT

The form: the line "VELK glyphs 1", then per glyph its code point (3 bytes, high first), its
width in pixels (1 byte: 8 or 16) and its 16 rows from the top, each of width / 8 bytes with
the leftmost pixel in the high bit.
"""
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from cp932_iconv import characters  # noqa: E402


def main():
    hex_file, output = sys.argv[1:3]
    glyphs = {}
    with open(hex_file) as f:
        for line in f:
            code, _, bits = line.strip().partition(':')
            if len(bits) in (32, 64):
                glyphs[int(code, 16)] = bytes.fromhex(bits)
    drawn = sorted({point for _, point in characters() if point in glyphs})
    if not drawn:
        sys.exit(f'glyph_file.py: no glyph of code page 932 in {hex_file}')
    with open(output, 'wb') as f:
        f.write(b'VELK glyphs 1\n')
        for point in drawn:
            rows = glyphs[point]
            f.write(point.to_bytes(3, 'big') + bytes([len(rows) // 2]) + rows)


main()
