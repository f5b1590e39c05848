/*
 * Checks a font held in memory in two passes. The first walks the table directory, testing each
 * table's bounds and checksum and noting the tables that matter in a Font; the second looks up
 * each needed character through the cmap subtables. The order matters: the lookups read through
 * Table views whose bounds the first pass has already tested against the file, and they test each
 * further offset against the table itself.
 */
#include "core/font_check.h"

#include <cstdint>
#include <cstring>

namespace {

// A table of the file, its bounds checked against the file already.
struct Table {
  // Null until the directory names the table, which is how a missing cmap or maxp is told.
  const unsigned char *data = nullptr;
  int64_t size = 0;
};

// Compares with what is left after `at` instead of adding the two. With a size of 100, 4 bytes fit
// at 96 but not at 97, where 3 are left; an `at` past the end leaves a negative rest, which holds
// nothing.
bool holds(const Table &t, int64_t at, int64_t bytes) { return at >= 0 && bytes <= t.size - at; }

uint16_t read16(const unsigned char *p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not run
// into an int's sign bit.
uint32_t read32(const unsigned char *p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The sum of the table as big-endian 32-bit words, zero-padded at its end;
// the head table's whole-file adjustment (its bytes 8 to 11) counts as zero.
uint32_t tableChecksum(const Table &t, bool isHead) {
  // Unsigned, so the sum wraps modulo 2^32, as the stored checksum does.
  uint32_t sum = 0;
  for (int64_t at = 0; at < t.size; at += 4) {
    if (isHead && at == 8) {
      continue;
    }
    unsigned char word[4] = {0, 0, 0, 0};
    // The last word may be short: in a table of 10 bytes, the step at 8 copies 2 bytes and leaves
    // the other 2 zero.
    std::memcpy(word, t.data + at, t.size - at < 4 ? static_cast<size_t>(t.size - at) : 4);
    sum += read32(word);
  }
  return sum;
}

// What the directory pass gathers: views of the tables read again later, and mere presence for the
// others.
struct Font {
  Table cmap, head, maxp;
  bool hhea = false, hmtx = false, glyf = false, loca = false, cff = false;
};

// The glyph of character `c` in one character-map subtable, 0 if none.
uint32_t glyphInSubtable(const Table &cmap, int64_t at, uint32_t c) {
  if (!holds(cmap, at, 2)) {
    return 0;
  }
  const unsigned char *s = cmap.data + at;
  switch (read16(s)) {
  case 0: // a byte per code, 0 to 255
    return holds(cmap, at, 6 + 256) && c < 256 ? s[6 + c] : 0;
  case 4: { // segments of the Basic Multilingual Plane
    if (!holds(cmap, at, 14)) {
      return 0;
    }
    // The field stores twice the number of segments.
    const int64_t segments = read16(s + 6) / 2;
    // Four parallel arrays of 16-bit values, with one padding word after the first. For 2 segments
    // they begin at 14, 20, 24 and 28, and the subtable must hold 32 bytes.
    const int64_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                  offsets = deltas + 2 * segments;
    if (!holds(cmap, at, offsets + 2 * segments)) {
      return 0;
    }
    for (int64_t k = 0; k < segments; ++k) {
      const uint32_t start = read16(s + starts + 2 * k);
      // The first segment that covers the character settles the answer, even when that answer is
      // 0.
      if (read16(s + ends + 2 * k) < c || start > c) {
        continue;
      }
      const uint16_t delta = read16(s + deltas + 2 * k);
      const uint16_t offset = read16(s + offsets + 2 * k);
      if (offset == 0) {
        // The delta works modulo 65536, which lets it lower a code: 65 with a delta of 65504 gives
        // 65569, kept as 33.
        return (c + delta) & 0xFFFF;
      }
      // The offset counts from its own place in the offsets array. With that array at 28, k = 1,
      // an offset of 4 and a character 3 past the start, the glyph is read at 28 + 2 + 4 + 6 = 40.
      const int64_t where = offsets + 2 * k + offset + 2 * static_cast<int64_t>(c - start);
      if (!holds(cmap, at, where + 2)) {
        return 0;
      }
      const uint16_t glyph = read16(s + where);
      // A 0 here means no glyph, so the delta must not be added to it.
      return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
    }
    return 0;
  }
  case 6: { // a run of codes from a first one
    if (!holds(cmap, at, 10)) {
      return 0;
    }
    const uint32_t first = read16(s + 6);
    const uint32_t count = read16(s + 8);
    // Testing c >= first beforehand keeps the unsigned difference from wrapping. A first code of
    // 32 with a count of 95 covers 32 to 126.
    return c >= first && c - first < count && holds(cmap, at, 10 + 2 * count)
               ? read16(s + 10 + 2 * (c - first))
               : 0;
  }
  case 12: { // groups of 32-bit codes
    if (!holds(cmap, at, 16)) {
      return 0;
    }
    const uint32_t groups = read32(s + 12);
    // Widened to 64 bits so that a huge group count cannot wrap the product and slip past the
    // bounds test.
    if (!holds(cmap, at, 16 + 12 * static_cast<int64_t>(groups))) {
      return 0;
    }
    for (uint32_t g = 0; g < groups; ++g) {
      const unsigned char *group = s + 16 + 12 * g;
      if (read32(group) <= c && c <= read32(group + 4)) {
        // Glyphs run on with the codes: in a group from 65 to 90 starting at glyph 36, code 67
        // gives 38.
        return read32(group + 8) + (c - read32(group));
      }
    }
    return 0;
  }
  default:
    return 0;
  }
}

// Whether a Unicode character map gives `c` a glyph the font has.
bool hasGlyph(const Font &font, uint32_t c) {
  const Table &cmap = font.cmap;
  if (!holds(cmap, 0, 4) || !holds(font.maxp, 0, 6)) {
    return false;
  }
  const uint32_t glyphCount = read16(font.maxp.data + 4);
  const int64_t subtables = read16(cmap.data + 2);
  for (int64_t k = 0; k < subtables && holds(cmap, 4 + 8 * k, 8); ++k) {
    const unsigned char *record = cmap.data + 4 + 8 * k;
    const uint16_t platform = read16(record);
    const uint16_t encoding = read16(record + 2);
    // Unicode, and Windows' Unicode maps (the Basic Plane and the full range).
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (!unicode) {
      continue;
    }
    const uint32_t glyph = glyphInSubtable(cmap, static_cast<int64_t>(read32(record + 4)), c);
    // A glyph number at or above maxp's count does not exist in the font, so the search goes on to
    // the next map.
    if (glyph != 0 && glyph < glyphCount) {
      return true;
    }
  }
  return false;
}

// Compares exactly four bytes, since a tag in the file has no terminator; shorter names are
// padded, as in "CFF ".
bool tag(const unsigned char *record, const char *name) {
  return std::memcmp(record, name, 4) == 0;
}

} // namespace

FontVerdict checkFontTables(const unsigned char *data, long size, const char *neededCharacters) {
  const Table file{data, size};
  if (!holds(file, 0, 12)) {
    return fontDamaged;
  }
  const uint32_t version = read32(data);
  if (version != 0x00010000u && version != 0x4F54544Fu && version != 0x74727565u) {
    return fontDamaged; // neither TrueType ('\0\1\0\0', 'true') nor OpenType ('OTTO')
  }
  const int64_t tables = read16(data + 4);
  if (tables == 0 || !holds(file, 12, 16 * tables)) {
    return fontDamaged;
  }
  Font font;
  for (int64_t t = 0; t < tables; ++t) {
    // A 16-byte record: tag, checksum, offset and length, four bytes each.
    const unsigned char *record = data + 12 + 16 * t;
    for (int k = 0; k < 4; ++k) {
      if (record[k] < 0x20 || record[k] > 0x7E) {
        return fontDamaged; // a tag is four printable characters
      }
    }
    const int64_t offset = static_cast<int64_t>(read32(record + 8));
    const int64_t length = static_cast<int64_t>(read32(record + 12));
    if (!holds(file, offset, length)) {
      return fontDamaged;
    }
    const Table table{data + offset, length};
    const bool isHead = tag(record, "head");
    // Summing reads the whole table, so it must follow the bounds test above.
    if (tableChecksum(table, isHead) != read32(record + 4)) {
      return fontDamaged;
    }
    font.cmap = tag(record, "cmap") ? table : font.cmap;
    font.head = isHead ? table : font.head;
    font.maxp = tag(record, "maxp") ? table : font.maxp;
    font.hhea = font.hhea || tag(record, "hhea");
    font.hmtx = font.hmtx || tag(record, "hmtx");
    font.glyf = font.glyf || tag(record, "glyf");
    font.loca = font.loca || tag(record, "loca");
    font.cff = font.cff || tag(record, "CFF ") || tag(record, "CFF2");
  }
  // TrueType outlines need loca to find each glyph in glyf; either CFF table is enough alone.
  const bool outlines = (font.glyf && font.loca) || font.cff;
  // The head table carries a fixed magic number.
  const bool head = holds(font.head, 12, 4) && read32(font.head.data + 12) == 0x5F0F3CF5u;
  if (font.cmap.data == nullptr || font.maxp.data == nullptr || !font.hhea || !font.hmtx ||
      !outlines || !head) {
    return fontDamaged;
  }
  // A null or empty string asks for no glyph. The cast to unsigned char keeps a byte above 127
  // from becoming a huge code.
  for (const char *c = neededCharacters; c != nullptr && *c != '\0'; ++c) {
    if (!hasGlyph(font, static_cast<unsigned char>(*c))) {
      return fontLacksGlyph;
    }
  }
  return fontWhole;
}
