"""Code page 932 as the C library's iconv converts it, for the build's generators."""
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
        sys.exit(f'{sys.argv[0]}: no iconv conversion from {source} to {to}')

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


def characters():
    """Every character of the code page: its bytes as a number and its one code point."""
    to_unicode = converter('UTF-32LE', 'CP932')
    lead_bytes = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
    codes = [bytes([b]) for b in range(0x100)]
    codes += [bytes([lead, trail]) for lead in lead_bytes for trail in range(0x40, 0xFD) if trail != 0x7F]
    decoded = []
    for code in codes:
        out = to_unicode(code)
        if out is not None and len(out) == 4:
            decoded.append((int.from_bytes(code, 'big'), int.from_bytes(out, 'little')))
    return decoded
