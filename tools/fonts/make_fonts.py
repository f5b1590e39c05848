#!/usr/bin/python3
"""Builds the game's three fonts from DejaVu fonts and writes their licence.

usage: make_fonts.py DEJAVU_DIR COPYRIGHT_FILE OUTDIR FILE...

Writes the named files (the build names them from the game's asset list) and
refuses a name it has no recipe for:

5cent.ttf  display face for labels, from DejaVuSans-Bold, narrowed to 3/4
font.ttf   face with clear digits for numbers, from DejaVuSansMono-Bold,
           narrowed to 0.62 of its width, its digits and minus sign set on
           one tighter common advance
val.ttf    a heart on "v" (and "V") for the lives row, from DejaVuSans-Bold,
           shrunk to 3/4
FONTS-LICENSE.txt  the DejaVu licence, with a note of what was changed

The head-up bar puts each label and number at a fixed place, so the labels
must be narrow enough to end before the next item starts ("LEVEL:" in 55
pixels at size 18, five hearts in 80 pixels at size 22, "GAME OVER" inside
the window at size 90 from x 110), and so must the numbers with their
one-pixel shadow (a two-digit level from x 185 and a three-digit kill count
from x 320, each 3 pixels clear of the label 30 pixels on, and a seven-digit
score, negative too, from x 610 inside the 700-pixel window): hence the
narrowed faces.

The DejaVu licence allows changed fonts only under new names, so each one is
renamed; the copyright and trademark notices are kept.
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ASCII = [c for c in range(0x20, 0x7F)]

FONTS = [
    # file, source, family, subfamily, characters, heart on v, scale x, scale y
    ("5cent.ttf", "DejaVuSans-Bold.ttf", "Rival Snake Display", "Bold", ASCII, False, 0.75, 1.0),
    ("font.ttf", "DejaVuSansMono-Bold.ttf", "Rival Snake Digits", "Bold", ASCII, False, 0.62, 1.0),
    ("val.ttf", "DejaVuSans-Bold.ttf", "Rival Snake Hearts", "Bold", [0x20, 0x2665], True, 0.75,
     0.75),
]

HEART = 0x2665
LICENCE = "FONTS-LICENSE.txt"

# The number face's digits and minus sign share one advance: the widest of
# their outlines plus this much room on each side, in font units (of 2048),
# so numbers stay aligned like a mono face's but sit closer together.
NUMBER_FONT = "font.ttf"
NUMBER_BEARING = 48


def subset_font(font, codepoints):
    opts = subset.Options()
    # Allegro's FreeType renderer reads the old kern table but no OpenType
    # layout, so keep the one and drop the others.
    opts.legacy_kern = True
    opts.drop_tables += ["GSUB", "GPOS", "GDEF", "FFTM"]
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.glyph_names = False
    sub = subset.Subsetter(options=opts)
    sub.populate(unicodes=codepoints)
    sub.subset(font)


def scale_glyphs(font, sx, sy):
    """Scales every outline, advance and kerning pair; drops the hinting,
    which no longer fits the changed outlines."""
    if sx == 1.0 and sy == 1.0:
        return
    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.isComposite():
            for component in glyph.components:
                component.x = round(component.x * sx)
                component.y = round(component.y * sy)
        elif glyph.numberOfContours > 0:
            glyph.coordinates.scale((sx, sy))
            glyph.coordinates.toInt()
        if hasattr(glyph, "program"):
            glyph.program.fromBytecode(b"")
    for name in font.getGlyphOrder():
        glyf[name].recalcBounds(glyf)
    hmtx = font["hmtx"]
    for name, (advance, lsb) in list(hmtx.metrics.items()):
        glyph = glyf[name]
        new_lsb = glyph.xMin if glyph.numberOfContours != 0 else round(lsb * sx)
        hmtx.metrics[name] = (round(advance * sx), new_lsb)
    if "kern" in font:
        for table in font["kern"].kernTables:
            for pair in table.kernTable:
                table.kernTable[pair] = round(table.kernTable[pair] * sx)
    for tag in ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX"):
        if tag in font:
            del font[tag]


def tighten_numbers(font, bearing):
    """Sets the digits and the minus sign on one common advance, the widest
    outline plus `bearing` on each side, each outline centred on it."""
    cmap = font.getBestCmap()
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    names = [cmap[ord(c)] for c in "0123456789-"]
    widest = max(glyf[n].xMax - glyf[n].xMin for n in names)
    advance = widest + 2 * bearing
    for name in names:
        glyph = glyf[name]
        lsb = (advance - (glyph.xMax - glyph.xMin)) // 2
        glyph.coordinates.translate((lsb - glyph.xMin, 0))
        glyph.recalcBounds(glyf)
        hmtx.metrics[name] = (advance, glyph.xMin)
    hhea = font["hhea"]
    hhea.advanceWidthMax = max(a for a, _ in hmtx.metrics.values())


def put_heart_on_v(font):
    # Every Unicode cmap sends "v" and "V" to the heart glyph.
    for table in font["cmap"].tables:
        if not table.isUnicode():
            continue
        heart = table.cmap.get(HEART)
        if heart is None:
            raise SystemExit("make_fonts: no heart glyph in the source font")
        table.cmap[ord("v")] = heart
        table.cmap[ord("V")] = heart


def rename(font, family, subfamily):
    full = family + " " + subfamily
    postscript = family.replace(" ", "") + "-" + subfamily
    names = font["name"]
    new = {
        1: family,
        2: subfamily,
        3: postscript + ";1.0",
        4: full,
        6: postscript,
        16: family,
        17: subfamily,
    }
    # Drop every other naming record that could still carry the old family
    # name; the copyright (0), version (5), trademark (7), maker (8, 11) and
    # licence (13, 14) records stay.
    keep = {0, 5, 7, 8, 11, 13, 14}
    names.names = [n for n in names.names if n.nameID in keep]
    for name_id, text in new.items():
        names.setName(text, name_id, 3, 1, 0x409)
    font["head"].fontRevision = 1.0


def licence_section(copyright_file):
    """The Files: * stanza of a Debian copyright file, as plain text."""
    with open(copyright_file, encoding="utf-8") as f:
        stanzas = f.read().split("\n\n")
    for stanza in stanzas:
        if stanza.startswith("Files: *"):
            break
    else:
        raise SystemExit("make_fonts: no 'Files: *' stanza in " + copyright_file)
    out = []
    for line in stanza.splitlines():
        if line.startswith("Files:"):
            continue
        if line.startswith("Copyright:"):
            out.append(line[len("Copyright:"):].strip())
        elif line.startswith("License:"):
            out.append("")
            out.append("License: " + line[len("License:"):].strip())
            out.append("")
        elif line.strip() == ".":
            out.append("")
        else:
            out.append(line[1:] if line.startswith(" ") else line)
    return "\n".join(out).strip() + "\n"


def write_licence(path, copyright_file):
    lines = [
        "Fonts of Rival Snake",
        "====================",
        "",
        "The game's fonts are changed copies of the DejaVu fonts (version 2.37,",
        "Debian package fonts-dejavu-core):",
        "",
    ]
    for out_name, source, family, subfamily, _, heart, _, _ in FONTS:
        what = "the heart U+2665 also mapped to 'v' and 'V'" if heart else "printable ASCII kept"
        lines.append("  %-10s %s %s, from %s: %s." % (out_name, family, subfamily, source, what))
    lines += [
        "",
        "Changes: the fonts were cut down to the characters the game draws, their",
        "names were changed as the licence below requires, 5cent.ttf was narrowed",
        "to three quarters of its width, font.ttf to 0.62 of its width with its",
        "digits and minus sign set closer, and val.ttf shrunk to three quarters of",
        "its size (their hinting dropped), and in val.ttf the letters 'v' and 'V'",
        "show a heart. The copyright and trademark notices inside the fonts are",
        "kept.",
        "",
        "The DejaVu changes are in the public domain. The licence of the fonts,",
        "as given by Debian's copyright file of fonts-dejavu-core:",
        "",
        "-" * 72,
        "",
        licence_section(copyright_file),
    ]
    write_atomically(path, lambda tmp: open(tmp, "w", encoding="utf-8").write("\n".join(lines)))


def write_atomically(path, write):
    tmp = path + ".part"
    try:
        write(tmp)
        os.replace(tmp, path)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    dejavu_dir, copyright_file, out_dir = sys.argv[1:4]
    wanted = sys.argv[4:]
    recipes = {entry[0]: entry for entry in FONTS}
    for name in wanted:
        if name != LICENCE and name not in recipes:
            raise SystemExit("make_fonts.py: no recipe for " + name)
    for name in wanted:
        if name == LICENCE:
            write_licence(os.path.join(out_dir, LICENCE), copyright_file)
            continue
        out_name, source, family, subfamily, codepoints, heart, sx, sy = recipes[name]
        font = TTFont(os.path.join(dejavu_dir, source), recalcTimestamp=False)
        subset_font(font, codepoints)
        scale_glyphs(font, sx, sy)
        if out_name == NUMBER_FONT:
            tighten_numbers(font, NUMBER_BEARING)
        if heart:
            put_heart_on_v(font)
        rename(font, family, subfamily)
        write_atomically(os.path.join(out_dir, out_name), font.save)


if __name__ == "__main__":
    main()
