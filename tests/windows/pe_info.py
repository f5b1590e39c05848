#!/usr/bin/env python3
"""What a Windows program file says about itself, for the Windows tests.

    pe_info.py version FILE    its version information, NAME=VALUE a line
    pe_info.py manifest FILE   its application manifest
    pe_info.py stripped FILE   fails, saying why, if it carries debug
                               information or a symbol table
"""
import sys

import pefile

RT_MANIFEST = 24


def load(path):
    try:
        return pefile.PE(path)
    except (OSError, pefile.PEFormatError) as e:
        sys.exit(f"pe_info.py: {path}: {e}")


def version(pe):
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        sys.exit("pe_info.py: no version information")
    fixed = pe.VS_FIXEDFILEINFO[0]
    print("FixedFileVersion=%d.%d.%d.%d" % (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                                            fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF))
    print("FixedProductVersion=%d.%d.%d.%d" % (
        fixed.ProductVersionMS >> 16, fixed.ProductVersionMS & 0xFFFF,
        fixed.ProductVersionLS >> 16, fixed.ProductVersionLS & 0xFFFF))
    for info in getattr(pe, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            for key, value in sorted(table.entries.items()):
                print(f"{key.decode()}={value.decode()}")


def manifest(pe):
    resources = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for kind in resources.entries if resources else []:
        if kind.id != RT_MANIFEST:
            continue
        for entry in kind.directory.entries:
            for lang in entry.directory.entries:
                data = lang.data.struct
                sys.stdout.write(pe.get_data(data.OffsetToData, data.Size).decode("utf-8"))
                return
    sys.exit("pe_info.py: no application manifest")


def stripped(pe, path):
    debug = [s.Name.rstrip(b"\0").decode() for s in pe.sections
             if s.Name.startswith((b".debug", b"/"))]
    if debug:
        sys.exit(f"pe_info.py: {path} has debug sections: {' '.join(debug)}")
    if pe.FILE_HEADER.PointerToSymbolTable or pe.FILE_HEADER.NumberOfSymbols:
        sys.exit(f"pe_info.py: {path} has a symbol table of "
                 f"{pe.FILE_HEADER.NumberOfSymbols} entries")


def main(argv):
    if len(argv) != 3 or argv[1] not in ("version", "manifest", "stripped"):
        sys.exit(__doc__)
    pe = load(argv[2])
    if argv[1] == "version":
        version(pe)
    elif argv[1] == "manifest":
        manifest(pe)
    else:
        stripped(pe, argv[2])


if __name__ == "__main__":
    main(sys.argv)
