// The game-over frame's black field and its two lines of text, drawn by the
// outcome itself and again whenever a compared frame shows game over.
#pragma once

#include "game/game_state.h"

void drawGameOverText(const GameState &state);
