#!/usr/bin/env python3
"""Writes code page 932 as the C library's iconv converts it, for C libraries without it:
every character's bytes with its code point, and every code point of the Basic Multilingual
Plane that converts with the bytes it converts to.

    cp932_table.py OUTPUT.inc
"""
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from cp932_iconv import characters, converter  # noqa: E402


def main():
    decoded = characters()
    from_unicode = converter('CP932', 'UTF-32LE')
    encoded = []
    for point in range(0x10000):
        if 0xD800 <= point <= 0xDFFF:
            continue
        out = from_unicode(point.to_bytes(4, 'little'))
        if out is not None and 1 <= len(out) <= 2:
            encoded.append((point, int.from_bytes(out, 'big')))
    with open(sys.argv[1], 'w') as f:
        f.write('// Made by cp932_table.py from the C library\'s iconv.\n')
        f.write('constexpr CodePair cp932ToUnicode[] = {\n')
        f.writelines(f'    {{0x{c:04X}, 0x{u:04X}}},\n' for c, u in decoded)
        f.write('};\nconstexpr CodePair unicodeToCp932[] = {\n')
        f.writelines(f'    {{0x{u:04X}, 0x{c:04X}}},\n' for u, c in encoded)
        f.write('};\n')


main()
