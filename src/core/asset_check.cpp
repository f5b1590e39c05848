/*
 * Judges an asset file by reading it whole into memory and passing the bytes to the check its
 * extension calls for. A read that fails is turned straight into a verdict; only a file that was
 * read reaches the font, JPEG or Ogg check. The yes-or-no form and the failure report both go
 * through the same judgement, and the report reads the file afresh, so its message describes the
 * file as it is at that moment.
 */
#include "core/asset_check.h"

#include "core/font_check.h"
#include "core/jpeg_check.h"
#include "core/ogg_check.h"
#include "platform/fatal_message.h"
#include "platform/program_folder.h"
#include "platform/regular_file.h"

#include <cstring>
#include <vector>

namespace {

// The whole file, up to a size far beyond any asset of the game.
constexpr long maxAssetBytes = 64L * 1024 * 1024;

// Case matters. The length test comes first so that the comparison never starts before the text:
// "a.ttf" has 5 characters and ".ttf" has 4, so it compares from index 1.
bool endsWith(const char *text, const char *suffix) {
  const size_t n = std::strlen(text);
  const size_t m = std::strlen(suffix);
  return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

} // namespace

AssetCheck checkAsset(const char *fileName, const char *neededCharacters) {
  std::vector<unsigned char> bytes;
  const FileReadOutcome read = readRegularFile(fileName, maxAssetBytes, bytes);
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
  // An empty file needs no case of its own here: the font, JPEG and Ogg checks each turn down a
  // size of 0.
  const unsigned char *data = bytes.data();
  const long size = static_cast<long>(bytes.size());
  if (endsWith(fileName, ".ttf")) {
    switch (checkFontTables(data, size, neededCharacters)) {
    case fontWhole:
      return {assetWhole, 0};
    case fontLacksGlyph:
      return {assetLacksGlyph, 0};
    case fontDamaged:
      return {assetDamaged, 0};
    }
  }
  // A file with none of the three extensions counts as whole once it has been read.
  const bool whole = endsWith(fileName, ".jpg")   ? jpegLooksWhole(data, size)
                     : endsWith(fileName, ".ogg") ? oggLooksWhole(data, size)
                                                  : true;
  return {whole ? assetWhole : assetDamaged, 0};
}

bool assetLooksWhole(const char *fileName, const char *neededCharacters) {
  return checkAsset(fileName, neededCharacters).verdict == assetWhole;
}

// Looks at the file again to say what is wrong: a loader may also fail on a
// file the check found whole, or for want of a free descriptor.
void reportAssetFailure(const char *fileName, const char *neededCharacters) {
  const AssetCheck check = checkAsset(fileName, neededCharacters);
  const char *folder = workingFolder();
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
  case assetLacksGlyph:
    reportFatal("asset \"%s\" has no glyph for \"%s\", which the game draws with it, in %s",
                fileName, neededCharacters, where);
    break;
  case assetWhole:
  case assetDamaged:
    reportFatal("asset \"%s\" cannot be read or decoded in %s", fileName, where);
    break;
  }
}
