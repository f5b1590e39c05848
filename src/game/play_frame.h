// The play stage: run on every pass once the game has started.
#pragma once

#include "game/game_state.h"

// What runs on every pass (the music, the start gate, the rival's food-column
// penalty), then the frame when one is due and the event queue has been emptied.
void runPlayStage(GameState &state);

// One play frame, in its fixed order.
void runPlayFrame(GameState &state);

// The cells just below the start where the controls open again.
void applyStartGate(GameState &state);
