/*
 * Walks an Ogg file page by page from its first byte, each page's computed length giving the start
 * of the next. Any page that is cut off, lacks the capture pattern or fails its CRC ends the walk
 * with false. What the pages say about themselves is gathered on the way and decides the result at
 * the end.
 */
#include "core/ogg_check.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The Ogg page CRC: polynomial 0x04C11DB7, not reflected, starting at zero.
constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t r = n << 24;
    for (int k = 0; k < 8; ++k) {
      r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
    }
    table[n] = r;
  }
  return table;
}

constexpr std::array<uint32_t, 256> crcTable = makeCrcTable();

// The fixed part of a page header; the segment table follows it, one length byte per segment.
constexpr long headerSize = 27;
constexpr long crcAt = 22;

// The CRC of one page, its own CRC field counted as zero.
uint32_t pageCrc(const unsigned char *page, long length) {
  uint32_t crc = 0;
  for (long i = 0; i < length; ++i) {
    const unsigned char byte = i >= crcAt && i < crcAt + 4 ? 0 : page[i];
    crc = (crc << 8) ^ crcTable[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

uint32_t littleEndian32(const unsigned char *p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

} // namespace

bool oggLooksWhole(const unsigned char *data, long size) {
  long at = 0;
  bool ended = false;
  bool vorbis = false;
  while (at < size) {
    const unsigned char *page = data + at;
    if (size - at < headerSize || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
      return false;
    }
    const unsigned char flags = page[5];
    const int segments = page[26];
    if (size - at < headerSize + segments) {
      return false;
    }
    // Segment lengths of 255, 255 and 10 give a body of 520 bytes, and a page of 27 + 3 + 520 =
    // 550.
    long body = 0;
    for (int s = 0; s < segments; ++s) {
      body += page[headerSize + s];
    }
    const long length = headerSize + segments + body;
    // The length is tested first, so the CRC reads only bytes the file has.
    if (length > size - at || pageCrc(page, length) != littleEndian32(page + crcAt)) {
      return false;
    }
    // A stream's first page holds its identification header, alone.
    const unsigned char *packet = page + headerSize + segments;
    if ((flags & 0x02) != 0 && body >= 7 && std::memcmp(packet, "\x01vorbis", 7) == 0) {
      vorbis = true;
    }
    at += length;
    // Overwritten by each page, so only the last page's end-of-stream flag counts.
    ended = (flags & 0x04) != 0;
  }
  // An empty file has no pages and fails here, both flags still being false.
  return ended && vorbis;
}
