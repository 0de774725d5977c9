#!/usr/bin/env python3
"""Writes code page 932 as the C library's iconv converts it, for C libraries without it:
every character's bytes with its code point, and every code point of the Basic Multilingual
Plane that converts with the bytes it converts to.

    cp932_table.py OUTPUT.inc
"""
import ctypes
import ctypes.util
import sys

libc = ctypes.CDLL(ctypes.util.find_library('c'), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]


def converter(to, source):
    cd = libc.iconv_open(to.encode(), source.encode())
    if cd == ctypes.c_void_p(-1).value:
        sys.exit(f'cp932_table.py: no iconv conversion from {source} to {to}')

    def convert(data):
        """The whole of data converted, or None when any of it does not convert."""
        libc.iconv(cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
        outptr = ctypes.c_char_p(ctypes.addressof(outbuf))
        inleft = ctypes.c_size_t(len(data))
        outleft = ctypes.c_size_t(64)
        result = libc.iconv(cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr),
                            ctypes.byref(outleft))
        if result == ctypes.c_size_t(-1).value or inleft.value != 0:
            return None
        return outbuf.raw[:64 - outleft.value]

    return convert


def main():
    to_unicode = converter('UTF-32LE', 'CP932')
    from_unicode = converter('CP932', 'UTF-32LE')
    lead_bytes = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
    codes = [bytes([b]) for b in range(0x100)]
    codes += [bytes([lead, trail]) for lead in lead_bytes for trail in range(0x40, 0xFD) if trail != 0x7F]
    decoded = []
    for code in codes:
        out = to_unicode(code)
        if out is not None and len(out) == 4:
            decoded.append((int.from_bytes(code, 'big'), int.from_bytes(out, 'little')))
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
