// Sanity checks of the asset files before they are handed to the library's
// loaders, which accept some damaged files without a word (a cut-off JPEG
// decodes with a grey lower part, a cut-off Ogg stream as a shorter sound)
// and would block for ever opening a named pipe.
#pragma once

enum AssetVerdict {
  assetWhole,      // a regular file that looks whole for its kind
  assetMissing,    // no file under the name
  assetNotRegular, // a named pipe, a device, a directory, after following links
  assetUnreadable, // the system refused it: see `error`
  assetDamaged,    // read, but empty, cut off or of another kind
};

struct AssetCheck {
  AssetVerdict verdict;
  int error; // the system's errno for assetUnreadable, else 0
};

// Judges one file without ever blocking. Its contents are judged by its
// extension: a JPEG from its start-of-image to its end-of-image marker, an Ogg
// stream page by page up to its end-of-stream page, a TrueType font by its
// table directory; a file of another kind needs only to be a readable regular
// file.
AssetCheck checkAsset(const char *fileName);

// Whether checkAsset finds the file whole.
bool assetLooksWhole(const char *fileName);

// Says in one line on stderr what is wrong with the asset (missing, not a
// regular file, refused by the system with its reason, or there but not
// readable or decodable) and in which folder it was looked for.
void reportAssetFailure(const char *fileName);
