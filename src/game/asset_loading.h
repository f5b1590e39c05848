// Loading the assets at start-up, in the game's fixed order, or with what
// the title does not need left until the title is on the screen.
#pragma once

#include "core/state.h"

// Loads the title picture, reserves the effects' playback slots (when the
// audio is installed; `soundPlays` tells whether that worked), loads the
// sounds with their music loops and the fonts. With `restLater` every sound
// file is still checked now, but only the title's music is loaded: the other
// sounds, the longest step of start-up, and the window's icons wait for
// loadWhatTheTitleLeft. False, with the reason told in one line, when an
// asset fails.
bool loadAssets(GameState &state, bool audioInstalled, bool restLater, bool &soundPlays);

// Once the title is on the screen, or ENTER comes first: loads what
// loadAssets left, if it left anything, and sets the window's icons; nothing
// after the first call. If a sound fails it is told in one line and the game
// is asked to quit.
void loadWhatTheTitleLeft(GameState &state);

// Whether loadWhatTheTitleLeft failed, so the run ends as a failed start.
bool laterLoadingFailed();
