// Whether a TrueType or OpenType font file is whole, by its own marks, and
// has the glyphs the game draws with it.
#pragma once

enum FontVerdict {
  fontWhole,
  fontDamaged,    // cut off, a table's checksum wrong, a needed table missing
  fontLacksGlyph, // whole, but a character in `neededCharacters` maps to no glyph
};

// Judges a font file from its table directory: every table inside the file
// and matching the checksum the directory gives it, and the tables a font
// cannot be drawn without present. Then each of `neededCharacters` (plain
// ASCII) must have a glyph in a Unicode character map. Any whole font passes,
// whoever made it.
FontVerdict checkFontTables(const unsigned char *data, long size, const char *neededCharacters);
