#!/usr/bin/env python3
"""Gives the members of a Debian package (an ar archive) the mode 0644.

cpack writes each member's mode as the umask left it when it made the file,
so packages built under different umasks would differ in those bytes alone.
dpkg-deb writes 0644 whatever the umask; so does this.

    deb_member_modes.py PACKAGE.deb...
"""
import sys

MAGIC = b"!<arch>\n"
HEADER = 60
MODE = slice(40, 48)
SIZE = slice(48, 58)
MODE_0644 = b"100644".ljust(8)


def fix(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    if not data.startswith(MAGIC):
        sys.exit(f"{path}: not an ar archive")
    at = len(MAGIC)
    while at < len(data):
        header = data[at : at + HEADER]
        if len(header) < HEADER or header[58:60] != b"`\n":
            sys.exit(f"{path}: damaged member header at byte {at}")
        data[at + MODE.start : at + MODE.stop] = MODE_0644
        size = int(header[SIZE].decode("ascii").strip())
        at += HEADER + size + (size % 2)  # members start on even bytes
    with open(path, "wb") as f:
        f.write(data)


for deb in sys.argv[1:]:
    fix(deb)
