#!/usr/bin/env python3
"""The texts of an NSIS installer's header, one a line, for the Windows
tests: nsis_strings.py SETUP.exe.

The header (pages, language strings such as the branding line, the script's
own texts) follows the installer's stub, compressed with the installer's
data in one solid LZMA stream; a Unicode installer keeps its texts in
UTF-16.
"""
import lzma
import re
import struct
import sys

SIGNATURE = b"\xef\xbe\xad\xdeNullsoftInst"


def header(path):
    data = open(path, "rb").read()
    at = data.find(SIGNATURE)
    if at < 4:
        sys.exit(f"nsis_strings.py: {path} is not an NSIS installer")
    header_size = struct.unpack_from("<I", data, at + len(SIGNATURE))[0]
    stream = data[at + len(SIGNATURE) + 8:]
    props, dict_size = stream[0], struct.unpack_from("<I", stream, 1)[0]
    lc, rest = props % 9, props // 9
    filters = [{"id": lzma.FILTER_LZMA1, "dict_size": dict_size, "lc": lc, "lp": rest % 5,
                "pb": rest // 5}]
    decoder = lzma.LZMADecompressor(format=lzma.FORMAT_RAW, filters=filters)
    # A solid stream starts with the header's size, then the header.
    plain = decoder.decompress(stream[5:], max_length=4 + header_size)
    if len(plain) < 4 + header_size:
        sys.exit(f"nsis_strings.py: {path}: the header is cut short")
    return plain[4:4 + header_size]


def main(path):
    for text in re.findall(rb"(?:[\x20-\x7e]\x00){4,}", header(path)):
        print(text.decode("utf-16-le"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
