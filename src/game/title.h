// The title screen: its music, its fades and its plain frame.
#pragma once

#include "game/game_state.h"

// Four frames of a white veil thinning over the picture.
void fadeTitleIn(GameState &state);

// The confirmation sound, then twenty frames of the picture sinking into a very
// dark blue, never quite covered.
void fadeTitleOut(GameState &state);

// One pass on the title screen.
void runTitleStage(GameState &state);
