#!/usr/bin/env python3
"""Packs a folder into a zip that is the same bytes whenever it is made:
make_zip.py OUT.zip FOLDER.

The members are in sorted order, each dated SOURCE_DATE_EPOCH (the time of
the sources, in UTC) and marked as plain Windows files and folders, so
neither the build's time, its umask nor its file system's order shows.
"""
import os
import sys
import time
import zipfile

# The earliest time a zip member can carry.
ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC
DIRECTORY = 0x10  # the MS-DOS attribute of a folder


def members(folder):
    base = os.path.dirname(os.path.abspath(folder))
    found = []
    for parent, dirs, files in os.walk(folder):
        rel = os.path.relpath(parent, base).replace(os.sep, "/")
        found.append((rel + "/", None))
        for name in files:
            found.append((rel + "/" + name, os.path.join(parent, name)))
    return sorted(found)


def main(out, folder):
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", ZIP_EPOCH))
    stamp = time.gmtime(max(epoch, ZIP_EPOCH))[:6]
    with zipfile.ZipFile(out, "w") as zf:
        for name, path in members(folder):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 0  # MS-DOS attributes, as Windows' own zips have
            if path is None:
                info.external_attr = DIRECTORY
                zf.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as f:
                    zf.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_zip.py OUT.zip FOLDER")
    main(sys.argv[1], sys.argv[2])
