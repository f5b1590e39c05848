// The main routine's life: start-up, the event loop, teardown.
#pragma once

#include "game/game_state.h"

// Brings up the library, the window and the assets, sets the initial state,
// runs the game until the player quits and releases what it made. Returns 0
// after a quit, -1 when the library, the window or an asset fails, each
// failure told in one line on stderr.
int runGame(GameState &state);

// Releases what start-up made, in its fixed order; skips what is missing.
void teardownGame(GameState &state);
