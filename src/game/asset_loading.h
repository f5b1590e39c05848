// Loading the assets at start-up, in the game's fixed order, or with what
// the title does not need left until the title is on the screen.
#pragma once

#include "game/game_state.h"

// Checks every file the game loads, as the loaders will read it, and tells
// the first that is bad in one line (false). Asks nothing of the library, so
// it runs before the window opens.
bool everyAssetLooksWhole();

// Loads the title picture, reserves the effects' playback slots (when the
// audio is installed), loads the sounds with their music loops and the fonts.
// With `restLater` only the title's music is loaded: the other sounds, the
// longest step of start-up, and the window's icons wait for
// loadWhatTheTitleLeft. False, with the reason told in one line, when an
// asset fails. Once everything is loaded, says so in one line if the game is
// to play silently (no audio, or no playback slots).
bool loadAssets(GameState &state, bool audioInstalled, bool restLater);

// Once the title is on the screen, or ENTER comes first: loads what
// loadAssets left, if it left anything, sets the window's icons and says
// whether the game plays silently; nothing after the first call. If a sound
// fails it is told in one line, the only one, and the game is asked to quit.
void loadWhatTheTitleLeft(GameState &state);

// Whether loadWhatTheTitleLeft failed, so the run ends as a failed start.
bool laterLoadingFailed();
