// The game's four fonts, with the sizes every picture of the game is drawn at.
#pragma once

#include "game/game_state.h"

// A font file and the characters the game cannot draw without: the lives are
// the letter v of the symbol font.
struct FontFile {
  const char *fileName;
  const char *neededCharacters;
};

// The three font files, as checked before the window opens.
constexpr FontFile fontFiles[] = {{"5cent.ttf", ""}, {"font.ttf", ""}, {"val.ttf", "v"}};

// Loads the head-up labels, the numbers, the hearts and the banner into
// `state` from the working directory, in that order. At the first font file
// that is missing or damaged it says which on stderr and returns false; the
// fonts loaded before it stay for the caller to release.
bool loadFonts(GameState &state);

// Releases whichever of the four fonts are loaded.
void destroyFonts(GameState &state);
