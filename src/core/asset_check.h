// Sanity checks of the asset files before they are handed to the library's
// loaders, which accept some damaged files without a word (a cut-off or
// bit-flipped JPEG decodes as a garbled picture, a cut-off Ogg stream as a
// shorter sound, a damaged font draws boxes) and would block for ever opening
// a named pipe.
#pragma once

enum AssetVerdict {
  assetWhole,      // a regular file that looks whole for its kind
  assetMissing,    // no file under the name
  assetNotRegular, // a named pipe, a device, a directory, after following links
  assetUnreadable, // the system refused it: see `error`
  assetDamaged,    // read, but empty, cut off, of another kind, or its marks broken
  assetLacksGlyph, // a whole font without a glyph the game draws with it
};

struct AssetCheck {
  AssetVerdict verdict;
  int error; // the system's errno for assetUnreadable, else 0
};

// Judges one file without ever blocking, and without the library, so it can
// run before the library starts. Its contents are judged by its extension,
// each kind by its own marks: a JPEG by its end markers and its decoded data
// (core/jpeg_check.h), an Ogg stream by its pages and their CRCs
// (core/ogg_check.h), a TrueType font by its table directory and the tables'
// checksums (core/font_check.h), which must also give a glyph to each of
// `neededCharacters`; a file of another kind needs only to be a readable
// regular file.
AssetCheck checkAsset(const char *fileName, const char *neededCharacters = "");

// Whether checkAsset finds the file whole.
bool assetLooksWhole(const char *fileName, const char *neededCharacters = "");

// Says in one line on stderr what is wrong with the asset (missing, not a
// regular file, refused by the system with its reason, a font without a
// glyph it needs, or there but not readable or decodable) and in which folder
// it was looked for.
void reportAssetFailure(const char *fileName, const char *neededCharacters = "");
