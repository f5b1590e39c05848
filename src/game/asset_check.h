// Sanity checks of the asset files before they are handed to the library's
// loaders, which accept some damaged files without a word: a cut-off JPEG
// decodes with a grey lower part, a cut-off Ogg stream as a shorter sound.
#pragma once

// Whether the file looks whole for its kind, judged by its extension: a JPEG
// from its start-of-image to its end-of-image marker, an Ogg stream page by
// page up to its end-of-stream page, a TrueType font by its table directory.
// Files of other kinds pass.
bool assetLooksWhole(const char *fileName);

// Says in one line on stderr that the asset is missing, or there but not
// readable or decodable, and in which folder it was looked for.
void reportAssetFailure(const char *fileName);
