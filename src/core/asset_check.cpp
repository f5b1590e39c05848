#include "core/asset_check.h"

#include "platform/fatal_message.h"
#include "platform/regular_file.h"

#include <allegro5/allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The whole file, up to a size far beyond any asset of the game.
constexpr long maxAssetBytes = 64L * 1024 * 1024;

struct FileBytes {
  std::vector<unsigned char> buffer;
  const unsigned char *data = nullptr;
  long size = 0;
};

uint32_t bigEndian32(const unsigned char *p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint16_t bigEndian16(const unsigned char *p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Starts with the start-of-image marker and ends with end-of-image (a little
// padding after it is tolerated).
bool jpegLooksWhole(const FileBytes &b) {
  if (b.size < 4 || b.data[0] != 0xFF || b.data[1] != 0xD8) {
    return false;
  }
  for (long i = b.size - 2; i >= 2 && i >= b.size - 64; --i) {
    if (b.data[i] == 0xFF && b.data[i + 1] == 0xD9) {
      return true;
    }
  }
  return false;
}

// Every page is complete and the last one ends the stream.
bool oggLooksWhole(const FileBytes &b) {
  long at = 0;
  bool ended = false;
  while (at < b.size) {
    constexpr long headerSize = 27;
    if (b.size - at < headerSize || std::memcmp(b.data + at, "OggS", 4) != 0) {
      return false;
    }
    const unsigned char flags = b.data[at + 5];
    const int segments = b.data[at + 26];
    if (b.size - at < headerSize + segments) {
      return false;
    }
    long body = 0;
    for (int s = 0; s < segments; ++s) {
      body += b.data[at + headerSize + s];
    }
    at += headerSize + segments + body;
    if (at > b.size) {
      return false;
    }
    ended = (flags & 0x04) != 0;
  }
  return ended;
}

// The table directory fits in the file, and so does every table it lists.
bool fontLooksWhole(const FileBytes &b) {
  if (b.size < 12) {
    return false;
  }
  const uint32_t version = bigEndian32(b.data);
  if (version != 0x00010000u && version != 0x4F54544Fu && version != 0x74727565u) {
    return false; // neither TrueType ('\0\1\0\0', 'true') nor OpenType ('OTTO')
  }
  const long tables = bigEndian16(b.data + 4);
  if (tables == 0 || 12 + 16 * tables > b.size) {
    return false;
  }
  for (long t = 0; t < tables; ++t) {
    const unsigned char *record = b.data + 12 + 16 * t;
    const uint64_t offset = bigEndian32(record + 8);
    const uint64_t length = bigEndian32(record + 12);
    if (offset + length > static_cast<uint64_t>(b.size)) {
      return false;
    }
  }
  return true;
}

bool endsWith(const char *text, const char *suffix) {
  const size_t n = std::strlen(text);
  const size_t m = std::strlen(suffix);
  return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

} // namespace

AssetCheck checkAsset(const char *fileName) {
  FileBytes bytes;
  const FileReadOutcome read = readRegularFile(fileName, maxAssetBytes, bytes.buffer);
  switch (read.result) {
  case fileMissing:
    return {assetMissing, 0};
  case fileNotRegular:
    return {assetNotRegular, 0};
  case fileUnreadable:
    return {assetUnreadable, read.error};
  case fileTooLarge:
    return {assetDamaged, 0};
  case fileRead:
    break;
  }
  bytes.data = bytes.buffer.data();
  bytes.size = static_cast<long>(bytes.buffer.size());
  const bool jpeg = endsWith(fileName, ".jpg");
  const bool ogg = endsWith(fileName, ".ogg");
  const bool font = endsWith(fileName, ".ttf");
  const bool whole = jpeg   ? jpegLooksWhole(bytes)
                     : ogg  ? oggLooksWhole(bytes)
                     : font ? fontLooksWhole(bytes)
                            : true;
  return {whole ? assetWhole : assetDamaged, 0};
}

bool assetLooksWhole(const char *fileName) { return checkAsset(fileName).verdict == assetWhole; }

// Looks at the file again to say what is wrong: a loader may also fail on a
// file the check found whole, or for want of a free descriptor.
void reportAssetFailure(const char *fileName) {
  const AssetCheck check = checkAsset(fileName);
  char *folder = al_get_current_directory();
  const char *where = folder != nullptr ? folder : "the working directory";
  switch (check.verdict) {
  case assetMissing:
    reportFatal("asset \"%s\" is missing in %s", fileName, where);
    break;
  case assetNotRegular:
    reportFatal("asset \"%s\" is not a regular file in %s", fileName, where);
    break;
  case assetUnreadable:
    reportFatal("asset \"%s\" cannot be read in %s: %s", fileName, where,
                std::strerror(check.error));
    break;
  case assetWhole:
  case assetDamaged:
    reportFatal("asset \"%s\" cannot be read or decoded in %s", fileName, where);
    break;
  }
  al_free(folder);
}
